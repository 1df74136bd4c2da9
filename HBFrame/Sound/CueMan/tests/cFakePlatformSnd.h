/*
 * Stands in for a real sound in tests: the main setters store their arguments in public members,
 * getters hand them back, and nothing is heard or read from disk. Play, Stop, Pause and Load only
 * flip flags, so a test moves the sound from playing to finished itself. One class serves flat and
 * positional sounds, told apart by the constructor flag that QueryInterface consults. A test can
 * reach the object through sLastMade, which follows construction and destruction.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSnd3D.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/cIHBSndDataSourceHolder.h"

// A platform sound that keeps what a channel tells it.
class cFakePlatformSnd : public cJXCountedObject<cFakePlatformSnd, eJXLastRelease::kDelete, cIHBSnd,
                                                 cIHBSnd3D, cIHBSndDataSourceHolder>
{
public:
    static constexpr uint32 k2DCLSID = 0x7E570201;
    static constexpr uint32 k3DCLSID = 0x7E570301;
    // The last one made, for the test to look at.
    static inline cFakePlatformSnd* sLastMade = nullptr;

    // Each construction replaces sLastMade, so a test that makes two sounds must keep the first
    // pointer itself.
    explicit cFakePlatformSnd(bool positional) : mbPositional(positional) { sLastMade = this; }
    ~cFakePlatformSnd() override
    {
        // Make A, then B: deleting A leaves sLastMade on B, while deleting B sets it to null and
        // does not bring A back.
        if (sLastMade == this)
            sLastMade = nullptr;
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // A flat sound denies cIHBSnd3D although the class derives from it, so callers see it as
        // having no 3D side; every other id goes to the base.
        return (iid != cIHBSnd3D::kIID || mbPositional) && cJXCountedObject::QueryInterface(iid, out);
    }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool Play(int32 volume, bool loop, SndDup) override
    {
        mbPlaying = true;
        // Kept apart from mVolume, so a test can tell the volume given to Play from one given to
        // SetVolume.
        mPlayedVolume = volume;
        mbLooped = loop;
        return true;
    }
    // Drops its four arguments and records a volume of 1024 without looping.
    bool Play(int32, int32, int32, int32) override { return Play(1024, false, kSndDupNone); }
    bool IsPlaying() override { return mbPlaying; }
    bool Stop() override { return Kill(); }
    bool Kill() override
    {
        // mPlayedVolume and mbLooped survive, so they can still be checked after the sound has
        // stopped.
        mbPlaying = false;
        return true;
    }
    bool StopAllInstances() override { return false; }
    int32 GetUseCount() override { return 0; }
    uint32 GetID() override { return mID; }
    void SetID(uint32 soundId) override { mID = soundId; }
    bool Load() override
    {
        mbLoaded = true;
        return true;
    }
    bool Unload() override
    {
        mbLoaded = false;
        return true;
    }
    bool IsLoaded() override { return mbLoaded; }
    bool Pause(bool) override
    {
        // mbPlaying is untouched: a paused sound still reports IsPlaying as true.
        mbPaused = true;
        return true;
    }
    bool Unpause() override
    {
        mbPaused = false;
        return true;
    }
    bool IsPaused() override { return mbPaused; }
    int32 GetVolume() override { return mVolume; }
    bool SetVolume(int32 volume) override
    {
        mVolume = volume;
        // Counts calls, not changes: setting 500 twice adds 2.
        ++mVolumeCalls;
        return true;
    }
    bool FadeVolume(int32, int32, uint32, bool) override { return false; }
    bool IsFading() override { return false; }
    int32 GetPan() override { return mPan; }
    bool SetPan(int32 pan) override
    {
        mPan = pan;
        return true;
    }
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
    bool SetName(const cIHBString&) override { return false; }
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
    // Writes nothing, so the caller's variables keep whatever they held.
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
    bool SetHeadRelative(bool) override { return true; }
    bool GetHeadRelative() override { return false; }

    bool SetDataSource(cIHBSndDataSource* source, SndStreamingType) override
    {
        // Stores the bare pointer without AddRef, so the source has to stay alive for as long as
        // GetDataSource is used.
        mpSource = source;
        return true;
    }
    cIHBSndDataSource* GetDataSource() override { return mpSource; }

    bool mbPositional;
    bool mbPlaying = false;
    bool mbLooped = false;
    bool mbLoaded = false;
    bool mbPaused = false;
    uint32 mID = 0;
    int32 mPlayedVolume = 0;
    // -1 shows that SetVolume has not been called yet; mPan and both distances start at -1 in the
    // same way.
    int32 mVolume = -1;
    int mVolumeCalls = 0;
    int32 mPan = -1;
    int32 mFrequency = 0;
    float mPosition[3] = {};
    float mMinDistance = -1.0f;
    float mMaxDistance = -1.0f;
    cIHBSndDataSource* mpSource = nullptr;
};
