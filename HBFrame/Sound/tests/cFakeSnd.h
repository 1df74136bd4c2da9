#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"

#include <vector>

// A playable sound that is also an update target; it counts what it is
// asked to do.
class cFakeSnd : public cJXCountedObject<cFakeSnd, eJXLastRelease::kDelete, cIHBSnd, cIHBSndUpdateTarget>
{
public:
    explicit cFakeSnd(uint32 soundId = 0) : mID(soundId) {}

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool Play(int32 volume, bool loop, SndDup dup) override
    {
        mPlays.push_back({volume, loop, dup});
        return true;
    }
    bool Play(int32, int32, int32, int32) override { return false; }
    bool IsPlaying() override { return !mPlays.empty() && mStops == 0; }
    bool Stop() override
    {
        ++mStops;
        return true;
    }
    bool Kill() override
    {
        ++mKills;
        return true;
    }
    bool StopAllInstances() override { return false; }
    int32 GetUseCount() override { return 0; }
    uint32 GetID() override { return mID; }
    void SetID(uint32 soundId) override { mID = soundId; }
    bool Load() override { return true; }
    bool Unload() override { return true; }
    bool IsLoaded() override { return true; }
    bool Pause(bool) override { return true; }
    bool Unpause() override { return true; }
    bool IsPaused() override { return false; }
    int32 GetVolume() override { return 0; }
    bool SetVolume(int32) override { return true; }
    bool FadeVolume(int32, int32, uint32, bool) override { return false; }
    bool IsFading() override { return false; }
    int32 GetPan() override { return 0; }
    bool SetPan(int32) override { return true; }
    int32 GetFrequency() override { return 0; }
    bool SetFrequency(int32) override { return true; }
    int32 GetOriginalFrequency() override { return 0; }
    bool SetEffectsType(int32, uint32) override { return false; }
    bool SetEffectsLevel(int32, uint32) override { return false; }
    int32 GetSoundPriority() override { return 0; }
    void SetSoundPriority(int32) override {}
    bool SetName(const cIHBString&) override { return true; }
    bool GetName(cIHBString&) override { return true; }
    bool SetSoundFile(const cIHBString&, SndStreamingType) override { return false; }
    bool SetSoundFile(const char*, uint32, SndStreamingType) override { return false; }

    bool Update(int32) override
    {
        ++mUpdates;
        return true;
    }

    struct PlayCall
    {
        int32 volume;
        bool loop;
        SndDup dup;
        bool operator==(const PlayCall&) const = default;
    };

    uint32 mID;
    std::vector<PlayCall> mPlays;
    int mStops = 0;
    int mKills = 0;
    int mUpdates = 0;
};
