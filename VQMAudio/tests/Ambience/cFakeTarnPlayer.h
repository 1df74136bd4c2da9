/*
 * Stands where a score player would and plays nothing. Calls that tests compare go through Note,
 * which appends their text to mCalls in order, so one vector shows both the arguments and the
 * sequence. Division settings and the key are stored as values instead, and the remaining setters
 * succeed without leaving a trace.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/Tarnwell/cITarnPlayer.h"

#include <string>
#include <vector>

// A score player that only notes what it was asked, as "Name(arguments)".
class cFakeTarnPlayer : public cJXCountedObject<cFakeTarnPlayer, eJXLastRelease::kDelete, cITarnPlayer>
{
public:
    bool Init() override { return Note("Init()"); }
    bool Init(const cHBPersistResourceKey& key) override
    {
        mKey = key;
        return Note("Init(" + Hex(key.type) + "," + Hex(key.group) + "," + Hex(key.instance) + ")");
    }
    bool LoadScore(const cIHBString&, uint32) override { return false; }
    cITarnScore* GetScore(uint32) override { return nullptr; }
    bool Shutdown() override { return Note("Shutdown()"); }
    bool Play() override { return Note("Play()"); }
    // Stays false even after Play, so a caller that polls this sees a player that has already
    // finished.
    bool IsPlaying() override { return false; }
    bool Stop() override { return Note("Stop()"); }
    bool SetVolume(int32 volume) override { return Note("SetVolume(" + std::to_string(volume) + ")"); }
    bool FadeVolume(int32 timeMs, int32 target, bool stop) override
    {
        // A fade to silence over half a second that then stops reads "FadeVolume(500,0,true)",
        // with no spaces; expected strings must match that exactly.
        return Note("FadeVolume(" + std::to_string(timeMs) + "," + std::to_string(target) + "," +
                    (stop ? "true" : "false") + ")");
    }
    bool SetYPos(int32) override { return true; }
    bool SetXPos(int32) override { return true; }
    bool SetZoom(int32) override { return true; }
    bool SetPlayPercent(int32 percent) override
    {
        return Note("SetPlayPercent(" + std::to_string(percent) + ")");
    }
    bool SetTempo(int32) override { return true; }
    int32 GetYPos() override { return 0; }
    int32 GetXPos() override { return 0; }
    int32 GetZoom() override { return 0; }
    bool SetManual(bool) override { return true; }
    int32 GetFirstSelectableRow() override { return 0; }
    int32 GetLastSelectableRow() override { return 0; }
    int32 GetFirstSelectableColumn() override { return 0; }
    int32 GetLastSelectableColumn() override { return 0; }
    cITarnCellPlayer* GetCellPlayer(uint32, uint32, uint32) override { return nullptr; }
    bool Reseed(uint32) override { return true; }
    bool SetHeadRelative(bool relative) override
    {
        return Note(std::string("SetHeadRelative(") + (relative ? "true" : "false") + ")");
    }
    bool SetMinMaxDistance(uint32 minimum, uint32 maximum) override
    {
        return Note("SetMinMaxDistance(" + std::to_string(minimum) + "," + std::to_string(maximum) + ")");
    }
    bool SetNumDivisionsX(uint32) override { return true; }
    bool SetNumDivisionsZ(uint32) override { return true; }
    bool SetDivisionEnabled(uint32 x, uint32 z, bool enabled) override
    {
        // The nine divisions lie row by row, three to a row: x 1, z 2 is index 2 * 3 + 1 = 7. Both
        // x and z must be 0 to 2, as the arrays hold nothing beyond.
        mEnabled[z * 3 + x] = enabled;
        return true;
    }
    bool SetDivision3DPosition(uint32 x, uint32 z, int32 px, int32 py, int32 pz) override
    {
        mDivisions[z * 3 + x] = {px, py, pz};
        return true;
    }
    bool SetKey(const cHBPersistResourceKey& key) override
    {
        // Unlike Init with a key, this leaves no entry in mCalls; a test sees the change through
        // mKey.
        mKey = key;
        return true;
    }
    const cHBPersistResourceKey& GetKey() override { return mKey; }
    bool SetExternalSoundSystemInterface(cIExternalSoundSystem*) override { return true; }

    struct tDivision
    {
        int32 x = 0, y = 0, z = 0;
    };
    std::vector<std::string> mCalls;
    cHBPersistResourceKey mKey;
    // All divisions start disabled, so a true entry proves that it was switched on.
    bool mEnabled[9] = {};
    tDivision mDivisions[9];

private:
    // Returns true so that a method can note its call and report success in one statement.
    bool Note(const std::string& call)
    {
        mCalls.push_back(call);
        return true;
    }
    static std::string Hex(uint32 value)
    {
        char text[16];
        // Eight upper-case digits padded with zeros, so 0x1A becomes "0000001A"; with the closing
        // null that takes 9 of the 16 characters.
        std::snprintf(text, sizeof text, "%08X", value);
        return text;
    }
};
