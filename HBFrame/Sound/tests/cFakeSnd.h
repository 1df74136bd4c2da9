#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/tests/cNeutralSnd.h"

#include <vector>

// A playable sound that is also an update target; it counts the plays,
// stops, kills and updates it is asked for, and does nothing else.
class cFakeSnd : public cJXCountedObject<cFakeSnd, eJXLastRelease::kDelete, cNeutralSnd, cIHBSndUpdateTarget>
{
public:
    explicit cFakeSnd(uint32 soundId = 0) : mID(soundId) {}

    bool Play(int32 volume, bool loop, SndDup dup) override
    {
        mPlays.push_back({volume, loop, dup});
        return true;
    }
    using cNeutralSnd::Play;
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
    uint32 GetID() override { return mID; }
    void SetID(uint32 soundId) override { mID = soundId; }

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
