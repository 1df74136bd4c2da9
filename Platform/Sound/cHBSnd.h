#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSndCompletionNotification.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/cIHBSndDataSourceHolder.h"
#include "Platform/Sound/CPCMPlayer.h"
#include "Platform/Sound/CQTRemotePlayer.h"
#include "Platform/Sound/cHBSndFade.h"
#include "Platform/Sound/cSndRefCount.h"

class cIHBSndSys;

// A platform sound: the PCM of a data source, read whole into memory, or a
// WAVE file by path, played on the audio output with the sound system's
// master volume. Fades step on a timer of their own. Every operation runs
// under the sound's recursive lock, so a fade step never interleaves with
// another thread's play, stop or load.
class cHBSnd : public cIHBSnd, public cIHBSndDataSourceHolder, public cIHBSndCompletionNotification
{
public:
    static constexpr uint32 kCLSID = 0xFDED7F31;

    // Without a sound system the master volume is full.
    explicit cHBSnd(cIHBSndSys* soundSystem);
    cHBSnd();
    virtual ~cHBSnd();
    cHBSnd(const cHBSnd&) = delete;
    cHBSnd& operator=(const cHBSnd&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override { return true; }
    bool Shutdown() override;
    bool Play(int32 volume, bool loop, SndDup dup) override;
    bool Play(int32, int32, int32, int32) override { return false; }
    bool IsPlaying() override;
    bool Stop() override;
    bool Kill() override { return Stop(); }
    bool StopAllInstances() override { return false; }
    int32 GetUseCount() override { return 0; }
    uint32 GetID() override { return mSoundID; }
    void SetID(uint32 soundId) override { mSoundID = soundId; }
    bool Load() override;
    bool Unload() override;
    bool IsLoaded() override;
    bool Pause(bool) override { return Stop(); }
    bool Unpause() override;
    bool IsPaused() override { return !IsPlaying(); }
    int32 GetVolume() override;
    bool SetVolume(int32 volume) override;
    bool FadeVolume(int32 from, int32 to, uint32 durationMs, bool fade) override;
    bool IsFading() override;
    int32 GetPan() override { return 0; }
    bool SetPan(int32 pan) override;
    int32 GetFrequency() override;
    bool SetFrequency(int32 hz) override;
    int32 GetOriginalFrequency() override { return 0; }
    bool SetEffectsType(int32, uint32) override { return false; }
    bool SetEffectsLevel(int32, uint32) override { return false; }
    int32 GetSoundPriority() override { return 0; }
    void SetSoundPriority(int32) override {}
    bool SetName(const cIHBString& name) override;
    bool GetName(cIHBString& name) override;
    bool SetSoundFile(const cIHBString& path, SndStreamingType type) override;
    bool SetSoundFile(const char* path, uint32 length, SndStreamingType type) override;

    // One fade step.
    virtual bool Update(int32 elapsedMs);
    bool SetDataSource(cIHBSndDataSource* source, SndStreamingType type) override;
    cIHBSndDataSource* GetDataSource() override { return mDataSource; }
    bool SetCompletionNotification(cIHBSndCompletionFunctionObject*) override { return false; }
    bool StopCompletionNotification() override { return false; }
    uint32 EstimateRemainingPlayTime() override { return 0; }

    // The players, for a look at what they were handed.
    const CPCMPlayer& GetPCMPlayer() const { return mPCMPlayer; }
    const CQTRemotePlayer& GetFilePlayer() const { return mFilePlayer; }

protected:
    cJXCriticalSection& GetLock() { return mLock; }
    CPCMPlayer& PCMPlayer() { return mPCMPlayer; }
    bool HasDataSource() const { return mDataSourceMode; }
    // The sound system's; full without one.
    int32 MasterVolume() const;

private:
    bool LoadDataSource();
    void StartFadeUpdates();
    void StopFadeUpdates() { mFading = false; }
    static void FadeTimerTick(void* self);
    // One tick; false when the fade is over and the timer has stopped.
    void OnFadeTimer();

    cSndRefCount mRefCount;
    cIHBSndSys* mSoundSystem = nullptr;
    cJXCriticalSection mLock;
    cJXString mFilePath;
    bool mFileMode = false;
    uint32 mSoundID = 0;
    cJXString mName;
    bool mDataSourceMode = false;
    CPCMPlayer mPCMPlayer;
    CQTRemotePlayer mFilePlayer;
    int32 mVolume = 1024;
    cJXAutoRefCount<cIHBSndDataSource> mDataSource;
    bool mReloadNeeded = false;
    bool mFading = false;
    bool mFadeTimerRunning = false;
    cHBSndFade mFade;
    // Keeps the sound while it runs, and ends itself from its own thread
    // once the fade is over: stopping it elsewhere would wait for a tick
    // that waits for this sound's lock.
    cJXCallbackTimer mFadeTimer;
};

cIHBUnknown* HBSndCreate();
