#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

class cIHBSnd;
class cIHBSndCompletionFunctionObject;
class cIHBSndRegisterSet;

// One live instance of a game sound: its sound object and registers, its
// volume and position, why it is silent, and the instances merged into it.
// A looping sound plays once per sound ID: later instances become slaves of
// the first (its master), which then plays at their weighted average place.
// Pauses are counted; the last resume plays the sound again from its start.
class tSound
{
public:
    // Why an instance is silent, or may become so.
    enum : uint32
    {
        kFlagPausedForDistance = 0x08,
        kFlagPausedForSimulation = 0x10,
        kFlagPausesWithSimulation = 0x20,
    };
    // The emanation models of the sound's register 57.
    static constexpr int32 kModel2D = 0x7DCDED2D;
    static constexpr int32 kModel3D = 0x7DCDED3D;
    static constexpr int32 kModel3DEffects = 0x0A63A543;
    static constexpr int32 kFullVolume = 1024;

    // The record starts with one reference, its caller's. The completion
    // object is told when the sound ends; it outlives the record.
    tSound(uint32 soundID, uint32 instanceID, cIHBSnd* sound, cIHBSndRegisterSet* registers,
           cIHBSndCompletionFunctionObject* completion, uint32 startTime, bool pausesWithSimulation);
    tSound(const tSound&) = delete;
    tSound& operator=(const tSound&) = delete;

    uint32 AddRef() { return ++mRefCount; }
    uint32 Release();

    uint32 GetSoundID() const { return mSoundID; }
    uint32 GetInstanceID() const { return mInstanceID; }
    uint32 GetStartTime() const { return mStartTime; }
    uint32 GetFlags() const { return mFlags; }
    int32 GetPauseCount() const { return mPauseCount; }
    int32 GetVolume() const { return mVolume; }
    const cQ3DVector3& GetPosition() const { return mPosition; }
    const cQ3DVector3& GetAveragePosition() const { return mAveragePosition; }
    cIHBSnd* GetSound() const { return mpSound; }
    cIHBSndRegisterSet* GetRegisters() const { return mpRegisters; }
    tSound* GetMaster() const { return mpMaster; }
    const std::vector<tSound*>& GetSlaves() const { return mSlaves; }
    bool IsLooping() const;
    int32 GetRegister(int32 id) const;

    // Register 16 to 3, then plays; false when the sound did not start.
    bool Play(int32 volume);
    // Ends a sound that plays: killed at once, or stopped when it loops;
    // a one-off stopped gently plays to its end.
    void StopPlaying(bool atOnce);
    // Lets go of the sound object and its registers.
    void DropSound();

    void Pause(bool kill);
    void Resume();
    void EnableCompletionNotification(bool on);

    void AddSlave(tSound* slave);
    bool RemoveSlave(tSound* slave);
    // The first slave takes over the playing sound and the other slaves;
    // this record is left without a sound.
    void TransferSlaves();

    void SetCrowdFactor(float factor) { mCrowdFactor = factor; }
    void SetVolume(int32 volume);
    void SetPosition(const cQ3DVector3& position);
    void UpdatePosition();
    void UpdateVolPan3D();
    void UpdateVolPanEffects();
    void UpdateAveragePosition(const cQ3DVector3& direction, const cQ3DVector3& origin);
    bool ShouldPauseForDistance() const;
    void StartStopSoundForDistance();
    void StartStopSoundForSimulationPause();

private:
    ~tSound();

    void SetRegister(int32 id, int32 value, bool quiet);
    void SendVolumeRegister();
    bool HasDistancePause() const;
    const cQ3DVector3& HeardPosition() const { return mSlaves.empty() ? mPosition : mAveragePosition; }

    uint32 mRefCount = 1;
    uint32 mSoundID;
    uint32 mInstanceID;
    cJXAutoRefCount<cIHBSnd> mpSound;
    cJXAutoRefCount<cIHBSndRegisterSet> mpRegisters;
    cIHBSndCompletionFunctionObject* mpCompletion;
    int32 mVolume = kFullVolume;
    float mCrowdFactor = 1.0f;
    cQ3DVector3 mPosition;
    uint32 mFlags = 0;
    uint32 mStartTime;
    float mBaseDistance = 0.0f;
    float mFarDistance = 0.0f;
    int32 mPauseCount = 0;
    std::vector<tSound*> mSlaves;
    tSound* mpMaster = nullptr;
    cQ3DVector3 mAveragePosition;
};
