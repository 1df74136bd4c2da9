#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Objects/tJXFace.h"
#include "HBFrame/Jaxell/Objects/tJXFaces.h"
#include "HBFrame/Sound/cIHBSndCompletionFunctionObject.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "VQMAudio/Manager/cVQMAudioSoundTuning.h"

#include <unordered_map>
#include <vector>

class cIHBMessage2Standard;
class cIHBMessageServer2;
class cIHBSndMgr;
class cIHBSndSys;
class cIHBUnknown;
struct cQ3DVector3;
class tSound;

// Plays the game's sound instances, each named by a sound ID and an
// instance ID, on the sound system's update thread: it refuses starts past
// the limits, merges a looping sound's later instances into its first,
// silences loops too far from the listener and sounds that pause with the
// simulation, kills everything while the game is in the background, and
// scales a crowded one-off sound down. Its state changes only through sound
// events, inside the sound system's lock.
class cVQMAudioSoundManager
    : public cJXCountedObject<cVQMAudioSoundManager, eJXLastRelease::kDelete, cIHBSndEventHandler,
                              cIHBSndUpdateTarget, cIHBSndCompletionFunctionObject, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kClassID = 0x4A47DC0D;
    static constexpr uint32 kIID = 0x4A47DC0D;
    using tFaces = tJXFaces<tJXFace<cIHBSndEventHandler, kIID>, cIHBSndEventHandler, cIHBSndUpdateTarget,
                            cIHBSndCompletionFunctionObject, cIHBMessageTarget2>;
    // A non-looping sound ID starts again no sooner than this.
    static constexpr uint32 kRepeatGuardMs = 50;
    // Updates after regaining the focus on which every sound's volume is
    // sent again.
    static constexpr int32 kVolumeRenewals = 50;

    cVQMAudioSoundManager();

    // With the framework's sound system and sound manager; false without
    // either.
    bool Init();
    bool Init(cIHBSndSys* sounds, cIHBSndMgr* soundManager);
    bool Shutdown();

    // Each sends its event at once; false without a sound system.
    bool StartSound(uint32 soundID, uint32 instanceID);
    bool SetSoundPosition(uint32 instanceID, float x, float y, float z);
    bool StopAllSounds(bool atOnce);
    bool SetMasterVolume(int32 volume);
    bool UpdateAllSounds();
    int32 GetMasterVolume() const { return mMasterVolume; }

    // The program's sound instance IDs, for every caller.
    static uint32 GenerateNewInstanceId();

    bool DoEvent(cIHBSndEventStd* event) override;
    bool Update(int32 elapsedMs) override;
    void DoCompletionFunction(cIHBSnd* sound) override;
    bool DoMessage(cIHBMessage2* message) override;

    // The live instance, or none; for inspection.
    tSound* FindSound(uint32 instanceID) const;
    const std::vector<tSound*>& GetSounds() const { return mSounds; }
    int32 GetRegisteredCount() const { return mRegisteredCount; }
    int32 GetPlayingOneOffCount() const { return mPlayingOneOffCount; }
    int32 GetPlayingLoopCount() const { return mPlayingLoopCount; }
    cVQMAudioSoundTuning& GetTuning() { return mTuning; }

protected:
    ~cVQMAudioSoundManager() override;

private:
    bool _StartSound(uint32 soundID, uint32 instanceID, uint32 flags);
    bool _StopSound(uint32 instanceID, bool atOnce);
    bool _SetSoundPosition(uint32 instanceID, const cQ3DVector3& position);
    bool _SetSoundVolume(uint32 instanceID, int32 volume);
    bool _ResetSound(uint32 instanceID);
    bool _HandleEnumerateSounds(cIHBUnknown* object);
    void _UpdateAllSounds();
    void _StopAllSounds(bool atOnce);
    void _HandleFocusChangeEvent(bool active);
    bool _ReadTuningValues();

    bool DoInstanceEvent(uint32 eventId, const cIHBMessage2Standard& data);
    bool SendEvent(uint32 eventId, uint32 data1, uint32 data2 = 0, uint32 data3 = 0, uint32 data4 = 0);
    // The newest record of the sound ID, and how many there are.
    tSound* NewestOfSound(uint32 soundID, uint32& count) const;
    tSound* FirstMasterOfSound(uint32 soundID) const;
    bool IsStartRefused(uint32 soundID, uint32& earlier) const;
    tSound* MakeSound(uint32 soundID, uint32 instanceID, uint32 flags);
    bool PlayOrMerge(tSound* record);
    void Register(tSound* record);
    void Unregister(tSound* record);
    void SetCrowdVolume(uint32 soundID, uint32 earlier);
    int32 PreferredMasterVolume(bool active) const;
    void Subscribe(bool on);

    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
    cJXAutoRefCount<cIHBSndMgr> mpSoundManager;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cVQMAudioSoundTuning mTuning;
    int32 mMasterVolume = 1024;
    uint32 mElapsedMs = 0;
    int32 mRenewalCountdown = 0;
    // The table holds one reference to each record; the list holds the same
    // records in the order they registered.
    std::unordered_map<uint32, tSound*> mTable;
    std::vector<tSound*> mSounds;
    int32 mRegisteredCount = 0;
    int32 mPlayingOneOffCount = 0;
    int32 mPlayingLoopCount = 0;
};
