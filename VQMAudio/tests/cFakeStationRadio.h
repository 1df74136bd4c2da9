/*
 * Stands in for a radio with two stations, found by index or by name, and records the calls that
 * select, fade and switch it. Selecting a station by name updates the index that GetCurrentStation
 * reports.
 */
#pragma once
#include "HBFrame/Sound/KorRadioD/tests/cFakeRadio.h"
#include "VQMAudio/tests/cFakeRadioStation.h"

#include <cstring>
#include <string>

// A radio with the city's and the region's stations that notes which one it
// was asked to select and how, and whether it is on.
class cFakeStationRadio : public cFakeRadio
{
public:
    static constexpr uint32 kCity = 0;
    static constexpr uint32 kRegion = 1;

    bool GetCurrentStation(uint32& index) override
    {
        index = mCurrent;
        return true;
    }
    cIHBRadioStation* GetStation(uint32 index) override { return index < 2 ? &mStations[index] : nullptr; }
    cIHBRadioStation* GetStation(const char* name) override
    {
        const int32 index = IndexOf(name);
        return index < 0 ? nullptr : &mStations[index];
    }
    bool SetStation(const char* name, const FadeOptions* fade) override
    {
        mSelected = name;
        mbFaded = fade != nullptr;
        // The options are copied, so they can be read after the caller's are gone. A null fade
        // resets them to the defaults, leaving nothing from an earlier call.
        mFade = fade ? *fade : FadeOptions{};
        // An unknown name is still noted in mSelected and answered with true, but the current
        // index stays as it was.
        if (IndexOf(name) >= 0)
            mCurrent = uint32(IndexOf(name));
        return true;
    }
    bool TurnOn(bool on) override
    {
        mbOn = on;
        // Counts calls, not changes: turning on a radio that is already on adds one too.
        ++mSwitches;
        return true;
    }
    bool IsOn() override { return mbOn; }
    bool SetOnDemandState(bool onDemand) override
    {
        mbOnDemand = onDemand;
        return true;
    }
    bool PlayNextSong(bool) override
    {
        ++mNextSongs;
        return true;
    }

    cFakeRadioStation mStations[2];
    // Neither station has this index, so GetStation gives null for it until a known name is
    // selected.
    uint32 mCurrent = 7;
    std::string mSelected;
    bool mbFaded = false;
    FadeOptions mFade;
    bool mbOn = false;
    bool mbOnDemand = false;
    int mSwitches = 0;
    int mNextSongs = 0;

private:
    static int32 IndexOf(const char* name)
    {
        return std::strcmp(name, "kmay") == 0 ? 0 : std::strcmp(name, "krgn") == 0 ? 1 : -1;
    }
};
