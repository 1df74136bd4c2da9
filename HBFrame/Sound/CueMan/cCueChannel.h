/*
 * Puts several sound interfaces in front of one register store. Volume, pan, frequency, pause,
 * position, velocity and the distances are registers, so their setters and a direct SetRegisterVal
 * have the same effect. Both forms of Play come down to NoteOn, and Stop and Kill to NoteKill. The
 * platform sound is made late, by the first Load or NoteOn, and until then the calls that need it
 * do nothing and give a fixed answer.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cCueScopeChain.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSnd3D.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/cIHBSndDataSourceHolder.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/cIHBSndViewUpdateTarget.h"

#include <atomic>

// One voice of the sequencing engine: a platform sound of the sound
// manager's default 2D or 3D class over the channel's data source, steered
// from the channel's registers. Its defaults come from the definitions its
// parent-definition register names.
class cCueChannel
    : public cJXCountedObject<cCueChannel, eJXLastRelease::kDelete, cIHBSnd, cIHBSnd3D, cIHBSndUpdateTarget,
                              cIHBSndRegisterSet, cIHBSndViewUpdateTarget, cIHBSndDataSourceHolder>
{
public:
    static constexpr uint32 kCLSID = 0x3B1EA5BE;
    // Where the channel definitions the parent register names are kept.
    static constexpr uint32 kDefinitionType = 0xEBFEE345;
    static constexpr uint32 kDefinitionGroup = 0xFC45CAF7;
    // Used by UpdateVolPan when the maximum distance register is zero.
    static constexpr float kDefaultMaxDistance = 100000.0f;

    cCueChannel();
    ~cCueChannel() override;

    // IID 1 is not answered.
    bool QueryInterface(uint32 iid, void** out) override;

    bool Init() override { return true; }
    bool Shutdown() override;
    // The arguments are ignored: NoteOn takes volume and looping from the registers and asks the
    // platform sound to restart.
    bool Play(int32, bool, SndDup) override { return NoteOn(); }
    bool Play(int32, int32, int32, int32) override { return NoteOn(); }
    bool IsPlaying() override { return NoteIsPlaying(); }
    bool Stop() override { return NoteKill(); }
    bool Kill() override { return NoteKill(); }
    bool StopAllInstances() override { return false; }
    int32 GetUseCount() override { return 0; }
    // The platform sound keeps the ID, so this is zero until there is one.
    uint32 GetID() override { return mpPlatform ? mpPlatform->GetID() : 0; }
    void SetID(uint32 soundId) override;
    bool Load() override;
    bool Unload() override;
    bool IsLoaded() override { return mpPlatform && mpPlatform->IsLoaded(); }
    // The argument is ignored; the register's notice is what pauses the platform sound.
    bool Pause(bool) override { return SetRegisterVal(nsCueReg::kRegPause, 1, false); }
    bool Unpause() override { return SetRegisterVal(nsCueReg::kRegPause, 0, false); }
    // Tells what the register says and does not ask the platform sound.
    bool IsPaused() override { return GetRegisterVal(nsCueReg::kRegPause) != 0; }
    int32 GetVolume() override;
    bool SetVolume(int32 volume) override;
    bool FadeVolume(int32, int32, uint32, bool) override { return false; }
    bool IsFading() override { return false; }
    int32 GetPan() override;
    bool SetPan(int32 pan) override;
    int32 GetFrequency() override;
    bool SetFrequency(int32 hz) override;
    int32 GetOriginalFrequency() override { return mpPlatform ? mpPlatform->GetOriginalFrequency() : 0; }
    bool SetEffectsType(int32, uint32) override { return false; }
    bool SetEffectsLevel(int32, uint32) override { return false; }
    int32 GetSoundPriority() override { return 0; }
    void SetSoundPriority(int32) override {}
    bool SetName(const cIHBString&) override { return false; }
    bool GetName(cIHBString&) override { return false; }
    bool SetSoundFile(const cIHBString&, SndStreamingType) override { return false; }
    bool SetSoundFile(const char*, uint32, SndStreamingType) override { return false; }

    cIHBSnd* AsIHBSnd() override { return this; }
    void GetPosition(float* x, float* y, float* z) override;
    bool SetPosition(float x, float y, float z) override;
    void GetVelocity(float* x, float* y, float* z) override;
    bool SetVelocity(float x, float y, float z) override;
    void GetAll(float* px, float* py, float* pz, float* vx, float* vy, float* vz) override;
    bool SetAll(float px, float py, float pz, float vx, float vy, float vz) override;
    void SetPower(uint32) override {}
    void GetMinimumDistance(float* distance) override;
    bool SetMinimumDistance(float distance) override;
    void GetMaximumDistance(float* distance) override;
    bool SetMaximumDistance(float distance) override;
    bool SetHeadRelative(bool relative) override;
    bool GetHeadRelative() override;

    // A note keeps its channel among the sound system's targets while it
    // plays, so that a channel played and let go is still heard to its end.
    bool Update(int32) override;
    void UpdateView() override {}

    // With quiet set the value is stored, nothing is passed to the platform sound and the answer
    // is true. Register numbers with a property ID are mapped to it first, so a register can be
    // written by either.
    bool SetRegisterVal(int32 id, int32 value, bool quiet) override;
    int32 GetRegisterVal(int32 id) const override;
    // Clears the channel's own value only, and gives no notice whatever quiet says.
    void ClearRegisterVal(int32 id, bool quiet) override;
    bool HasRegisterVal(int32 id) const override;
    bool SetRegisterFloat(uint32 id, float value, bool quiet) override;
    float GetRegisterFloat(uint32 id) const override;

    // The streaming type is ignored; UpdatePatch passes a fixed one.
    bool SetDataSource(cIHBSndDataSource* source, SndStreamingType type) override;
    cIHBSndDataSource* GetDataSource() override;

    bool NoteOn();
    bool NoteKill();
    bool NoteIsPlaying() { return mpPlatform && mpPlatform->IsPlaying(); }
    bool UpdatePitch();
    // Without a platform sound this answers false and LastVolume keeps its former value.
    bool UpdateVolPan();
    bool CopyAllRegisters(int32*, int32) { return true; }
    // The platform sounds here have neither the extended 3D face
    // (0x6B0446EB) nor the effects face (0x4B79C1A9): these settings are
    // not heard, and answer false.
    bool SetRolloffFactor(float) { return false; }
    bool GetRolloffFactor(float&) { return false; }
    bool SetInputDryLevel(float) { return false; }
    bool SetInputEffectLevel(float) { return false; }
    bool SetLowPassCutoff(int32) { return false; }
    bool SetHighPassCutoff(int32) { return false; }
    bool SetTimeMultiplier(float) { return false; }

    // The platform sound, for tests; null before the first patch update.
    cIHBSnd* PlatformSound() const { return mpPlatform; }
    // The volume register scaled by the fader, as last sent to the platform sound; 1024 before
    // that.
    int32 LastVolume() const { return mVolume; }
    static int32 LiveCount() { return sCount; }

private:
    bool CreateSnd();
    void UpdatePatch();
    bool HandleNotifySetPropertyValue(uint32 id);
    void RebuildInheritedDefinitions();
    int32 Reg(int32 id) const { return GetRegisterVal(id); }
    // Converts a register kept as a whole number, where GetRegisterFloat reads one stored as a
    // float.
    float RegF(int32 id) const { return float(GetRegisterVal(id)); }
    bool SetTriple(int32 first, float x, float y, float z);
    void GetTriple(int32 first, float* x, float* y, float* z);

    int32 mVolume = 1024;
    cJXAutoRefCount<cIHBSnd> mpPlatform;
    // A second interface of the object in mpPlatform, so the two are replaced and dropped
    // together.
    cJXAutoRefCount<cIHBSndDataSourceHolder> mpPlatformHolder;
    // Kept apart from the platform sound, so it can be set before there is one and outlasts
    // Shutdown.
    cJXAutoRefCount<cIHBSndDataSource> mpDataSource;
    cJXAutoRefCount<cIHBSndMgr> mpSoundManager;
    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
    // Set only from the answer of RegisterTarget, so while it is true mpSoundSystem is not null,
    // and Update relies on that.
    bool mbRegistered = false;
    // The first scope holds the channel's own values, the later ones the inherited definitions.
    cCueScopeChain mScopes;

    // Atomic, so channels made and destroyed on different threads are still counted correctly.
    static std::atomic<int32> sCount;
};

cIHBUnknown* CueChannelCreate();
