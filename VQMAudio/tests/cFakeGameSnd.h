#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/cIHBSndCompletionFunctionObject.h"
#include "HBFrame/Sound/cIHBSndCompletionNotification.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/tests/cNeutralSnd.h"

#include <map>
#include <vector>

// A game sound as the sequencing engine makes one: a playable sound with
// registers that calls back when it ends. It counts what it is asked to do
// and plays until it is stopped, killed or finished by the test.
class cFakeGameSnd
    : public cJXCountedObject<cFakeGameSnd, eJXLastRelease::kDelete, cNeutralSnd, cIHBSndRegisterSet,
                              cIHBSndCompletionNotification, cIHBSndUpdateTarget>
{
public:
    explicit cFakeGameSnd(uint32 soundId) : mID(soundId) {}

    uint32 GetID() override { return mID; }

    // Ends playback the way the engine does: the completion call, which
    // finds the instance ID in register 52.
    void Finish()
    {
        mbPlaying = false;
        if (mpCompletion)
            mpCompletion->DoCompletionFunction(this);
    }

    int32 mPlays = 0;
    int32 mStops = 0;
    int32 mKills = 0;
    int32 mVolumeSets = 0;
    int32 mLastPlayVolume = 0;
    int32 mLastInstance = 0;
    bool mbPlaying = false;
    bool mbRefusePlay = false;
    std::map<int32, int32> mRegisters;
    // The registers stored with notice, which a track hands to its channel.
    std::vector<int32> mNoticed;
    cIHBSndCompletionFunctionObject* mpCompletion = nullptr;

    bool Play(int32 instance, int32 volume, int32, int32) override
    {
        if (mbRefusePlay)
            return false;
        ++mPlays;
        // The engine's play mode 3: instance ID and volume into registers.
        if (GetRegisterVal(16) == 3)
        {
            mRegisters[52] = instance;
            mRegisters[21] = volume;
        }
        mLastInstance = instance;
        mLastPlayVolume = volume;
        mbPlaying = true;
        return true;
    }
    bool IsPlaying() override { return mbPlaying; }
    bool Stop() override
    {
        ++mStops;
        mbPlaying = false;
        return true;
    }
    bool Kill() override
    {
        ++mKills;
        mbPlaying = false;
        return true;
    }
    int32 GetVolume() override { return mVolume; }
    bool SetVolume(int32 volume) override
    {
        ++mVolumeSets;
        mVolume = volume;
        return true;
    }

    bool SetRegisterVal(int32 id, int32 value, bool quiet) override
    {
        mRegisters[id] = value;
        if (!quiet)
            mNoticed.push_back(id);
        return true;
    }
    int32 GetRegisterVal(int32 id) const override
    {
        const auto found = mRegisters.find(id);
        return found == mRegisters.end() ? 0 : found->second;
    }
    void ClearRegisterVal(int32 id, bool) override { mRegisters.erase(id); }
    bool HasRegisterVal(int32 id) const override { return mRegisters.count(id) != 0; }
    bool SetRegisterFloat(uint32, float, bool) override { return false; }
    float GetRegisterFloat(uint32) const override { return 0.0f; }

    bool SetCompletionNotification(cIHBSndCompletionFunctionObject* callback) override
    {
        mpCompletion = callback;
        return true;
    }
    bool StopCompletionNotification() override
    {
        mpCompletion = nullptr;
        return true;
    }
    uint32 EstimateRemainingPlayTime() override { return 0; }

    bool Update(int32) override { return true; }

private:
    uint32 mID;
    int32 mVolume = 0;
};
