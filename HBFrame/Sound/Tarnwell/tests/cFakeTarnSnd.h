/*
 * Stands in for a positional sound by writing what it is told into public fields, which the
 * getters read back. Play, Stop and Kill change the playing state and the counters, while
 * FadeVolume only queues a request and FinishFade later turns the newest one into the volume.
 * Since the fields are public, a test can also set them directly, for example to make fades fail.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSnd3D.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/tests/cNeutralSnd.h"

#include <vector>

// A positional sound that keeps what it was told: its volume, frequency,
// fades and placement. A fade jumps to its end only when the test says so.
class cFakeTarnSnd : public cJXCountedObject<cFakeTarnSnd, eJXLastRelease::kDelete, cNeutralSnd, cIHBSnd3D,
                                             cIHBSndUpdateTarget>
{
public:
    // One accepted FadeVolume request, with its arguments as given. The defaulted equality lets a
    // whole request be compared at once.
    struct tFade
    {
        int32 from;
        int32 to;
        uint32 ms;
        bool operator==(const tFade&) const = default;
    };

    // The duplicate mode is ignored: a second Play while playing overwrites the volume and loop
    // flag and counts again, leaving mPlays at 2.
    bool Play(int32 volume, bool loop, SndDup) override
    {
        mVolume = volume;
        mLooped = loop;
        mPlaying = true;
        ++mPlays;
        return true;
    }
    using cNeutralSnd::Play;
    bool IsPlaying() override { return mPlaying; }
    // Goes through Kill, so mKills counts stops and kills together, even when nothing was playing.
    bool Stop() override { return Kill(); }
    bool Kill() override
    {
        mPlaying = false;
        ++mKills;
        return true;
    }
    int32 GetVolume() override { return mVolume; }
    bool SetVolume(int32 volume) override
    {
        mVolume = volume;
        return true;
    }
    bool FadeVolume(int32 from, int32 to, uint32 ms, bool) override
    {
        // A refused fade is not recorded. An accepted one leaves mVolume as it was, even where
        // from differs from it.
        if (!mCanFade)
            return false;
        mFades.push_back({from, to, ms});
        return true;
    }
    int32 GetFrequency() override { return mFrequency; }
    bool SetFrequency(int32 hz) override
    {
        mFrequency = hz;
        return true;
    }
    // Equal to the initial mFrequency and untouched by SetFrequency.
    int32 GetOriginalFrequency() override { return 22050; }
    bool GetName(cIHBString&) override { return false; }

    cIHBSnd* AsIHBSnd() override { return this; }
    void GetPosition(float* x, float* y, float* z) override
    {
        *x = mPosition[0];
        *y = mPosition[1];
        *z = mPosition[2];
    }
    bool SetPosition(float x, float y, float z) override
    {
        mPosition[0] = x;
        mPosition[1] = y;
        mPosition[2] = z;
        return true;
    }
    // Writes nothing, as does GetAll, so a caller that reads its variables afterwards must have
    // initialised them.
    void GetVelocity(float*, float*, float*) override {}
    bool SetVelocity(float, float, float) override { return true; }
    void GetAll(float*, float*, float*, float*, float*, float*) override {}
    bool SetAll(float, float, float, float, float, float) override { return true; }
    void SetPower(uint32) override {}
    void GetMinimumDistance(float* distance) override { *distance = mMinDistance; }
    bool SetMinimumDistance(float distance) override
    {
        mMinDistance = distance;
        return true;
    }
    void GetMaximumDistance(float* distance) override { *distance = mMaxDistance; }
    bool SetMaximumDistance(float distance) override
    {
        mMaxDistance = distance;
        return true;
    }
    bool SetHeadRelative(bool relative) override
    {
        mHeadRelative = relative;
        return true;
    }
    bool GetHeadRelative() override { return mHeadRelative; }

    bool Update(int32) override { return true; }

    // The running fade reaches its end.
    void FinishFade()
    {
        // Only the newest fade counts: after fades to 500 and then to 0, the volume becomes 0. The
        // list is kept, so a second call gives the same result.
        if (!mFades.empty())
            mVolume = mFades.back().to;
    }

    bool mCanFade = true;
    bool mPlaying = false;
    bool mLooped = false;
    int32 mVolume = 0;
    int32 mFrequency = 22050;
    int mPlays = 0;
    int mKills = 0;
    std::vector<tFade> mFades;
    float mPosition[3] = {};
    float mMinDistance = 0;
    float mMaxDistance = 0;
    bool mHeadRelative = false;
};
