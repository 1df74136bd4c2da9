#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSnd3D.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"

#include <vector>

// A positional sound that keeps what it was told: its volume, frequency,
// fades and placement. A fade jumps to its end only when the test says so.
class cFakeTarnSnd
    : public cJXCountedObject<cFakeTarnSnd, eJXLastRelease::kDelete, cIHBSnd, cIHBSnd3D, cIHBSndUpdateTarget>
{
public:
    struct tFade
    {
        int32 from;
        int32 to;
        uint32 ms;
        bool operator==(const tFade&) const = default;
    };

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool Play(int32 volume, bool loop, SndDup) override
    {
        mVolume = volume;
        mLooped = loop;
        mPlaying = true;
        ++mPlays;
        return true;
    }
    bool Play(int32, int32, int32, int32) override { return false; }
    bool IsPlaying() override { return mPlaying; }
    bool Stop() override { return Kill(); }
    bool Kill() override
    {
        mPlaying = false;
        ++mKills;
        return true;
    }
    bool StopAllInstances() override { return false; }
    int32 GetUseCount() override { return 0; }
    uint32 GetID() override { return 0; }
    void SetID(uint32) override {}
    bool Load() override { return true; }
    bool Unload() override { return true; }
    bool IsLoaded() override { return true; }
    bool Pause(bool) override { return true; }
    bool Unpause() override { return true; }
    bool IsPaused() override { return false; }
    int32 GetVolume() override { return mVolume; }
    bool SetVolume(int32 volume) override
    {
        mVolume = volume;
        return true;
    }
    bool FadeVolume(int32 from, int32 to, uint32 ms, bool) override
    {
        if (!mCanFade)
            return false;
        mFades.push_back({from, to, ms});
        return true;
    }
    bool IsFading() override { return false; }
    int32 GetPan() override { return 0; }
    bool SetPan(int32) override { return true; }
    int32 GetFrequency() override { return mFrequency; }
    bool SetFrequency(int32 hz) override
    {
        mFrequency = hz;
        return true;
    }
    int32 GetOriginalFrequency() override { return 22050; }
    bool SetEffectsType(int32, uint32) override { return false; }
    bool SetEffectsLevel(int32, uint32) override { return false; }
    int32 GetSoundPriority() override { return 0; }
    void SetSoundPriority(int32) override {}
    bool SetName(const cIHBString&) override { return true; }
    bool GetName(cIHBString&) override { return false; }
    bool SetSoundFile(const cIHBString&, SndStreamingType) override { return false; }
    bool SetSoundFile(const char*, uint32, SndStreamingType) override { return false; }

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
