/*
 * Takes the radio's place for a station under test and starts no sound. Asking for a song only
 * adds its path to a list, so the test itself sets the playing flag to act out a song's start and
 * end. Volume and options live in public members that tests may write directly. The station list
 * is a stub that finds nothing and takes nothing in.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadio.h"

#include <string>
#include <vector>

// A radio that a station plays through: it notes every song asked for and
// answers the volume, the playing state and the options the test sets.
class cFakeRadio : public cJXCountedObject<cFakeRadio, eJXLastRelease::kDelete, cIHBRadio>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool OnIdle() override { return false; }
    cIHBSnd* GetRadioSound() override { return nullptr; }
    // Succeeds for any path, whether or not the file exists, and leaves mbPlaying as it was.
    bool PlaySong(const cJXString& path) override
    {
        mSongs.emplace_back(path.ToChar());
        return true;
    }
    bool PlayNextSong(bool) override { return false; }
    // Answers no and leaves the output untouched, as does the overload below.
    bool GetCurrentStation(uint32&) override { return false; }
    bool GetCurrentStation(char*) override { return false; }
    cIHBRadioStation* GetStation(uint32) override { return nullptr; }
    bool SetStation(uint32) override { return true; }
    cIHBRadioStation* GetStation(const char*) override { return nullptr; }
    bool SetStation(const char*, const FadeOptions*) override { return false; }
    uint32 GetVolume() override { return mVolume; }
    bool SetVolume(int32 volume) override
    {
        // Stored without a cap, unlike the real radio: -1 would read back as 4294967295.
        mVolume = uint32(volume);
        return true;
    }
    uint32 GetStationCount() override { return 0; }
    bool IsStationAvailable(const char*) override { return false; }
    bool AddStation(cIHBRadioStation*) override { return false; }
    bool RemoveStation(cIHBRadioStation*, bool) override { return false; }
    bool RemoveStation(const char*, bool) override { return false; }
    bool RemoveAllStations(bool) override { return true; }
    bool TurnOn(bool) override { return true; }
    bool IsOn() override { return true; }
    bool Mute(bool) override { return true; }
    // The bound is tested before the array is indexed, so an unknown option reads as off;
    // SetOption() drops it but still reports success.
    bool GetOption(RadioOption option) override { return option < 4 && mOptions[option]; }
    bool SetOption(bool on, RadioOption option) override
    {
        if (option < 4)
            mOptions[option] = on;
        return true;
    }
    bool GetRadioDirectory(cIHBString&) override { return true; }
    bool SetRadioDirectory(const cIHBString&) override { return true; }
    bool SetOnDemandState(bool) override { return true; }
    bool StopPlayback() override { return true; }
    bool GetCurrentSong(cJXString&) override { return true; }
    bool SetCurrentSong(const cJXString&) override { return true; }
    bool IsPlaying() override { return mbPlaying; }
    bool ReadSettings(RadioSettings*) override { return true; }
    bool WriteSettings(RadioSettings*) override { return true; }

    std::vector<std::string> mSongs;
    // Full volume, so a station is heard unless the test lowers it.
    uint32 mVolume = 1024;
    bool mbPlaying = false;
    // Indexed by the option's number. The third is off, and the jingle test relies on these
    // defaults.
    bool mOptions[4] = {true, true, false, true};
};
