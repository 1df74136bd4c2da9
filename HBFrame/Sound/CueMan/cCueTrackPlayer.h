/*
 * Runs a track's byte code as a playable sound. Sound-system updates enter through Update and go
 * on to HandleTimerCallback, which drops finished children, advances a register ramp, counts down
 * the pending wait and then repeats DoCommand until the track waits, pauses or stops running.
 * Instructions take their operands from mCursor and pass results to each other through the
 * registers in mScopes and the three comparison flags. Notes sound on mpChannel, while sounds
 * started by the track are held in mChildren and keep the player going after its own code has
 * ended.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cCueScopeChain.h"
#include "HBFrame/Sound/CueMan/cCueTrackCursor.h"
#include "HBFrame/Sound/CueMan/cICueList.h"
#include "HBFrame/Sound/CueMan/cICueSem.h"
#include "HBFrame/Sound/CueMan/cICueTrackPlayer.h"
#include "HBFrame/Sound/CueMan/cIHBSndMultipleSources.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSnd3D.h"
#include "HBFrame/Sound/cIHBSndCompletionFunctionObject.h"
#include "HBFrame/Sound/cIHBSndCompletionNotification.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/cIHBSndViewUpdateTarget.h"

#include <atomic>
#include <vector>

class cICueMan;
class cIHBSndMgr;
class cIHBSndSys;
class cIHBIStream;
class cIHBOStream;

// The playing instance of a track: a sound whose behaviour is its
// definition's byte code, run a step every sound-system update until it
// waits, steering the channel that plays its notes through registers.
class cCueTrackPlayer
    : public cJXCountedObject<cCueTrackPlayer, eJXLastRelease::kDelete, cICueTrackPlayer, cIHBSndRegisterSet,
                              cIHBSnd3D, cIHBSnd, cIHBSndViewUpdateTarget, cIHBSndUpdateTarget,
                              cIHBSndMultipleSources, cIHBSndCompletionNotification>
{
public:
    static constexpr uint32 kCLSID = 0xA3CD96CF;
    // The definitions a track's definition inherits from.
    static constexpr uint32 kDefinitionType = 0x0B8D821A;
    static constexpr uint32 kDefinitionGroup = 0xFC45CAF7;
    // The track's own definition and the eight it may inherit from.
    static constexpr size_t kScopeSlots = 10;
    // Bounds mCallStack: DoCall refuses a call once 64 returns are pending, so runaway recursion
    // ends the track instead of growing the stack without limit.
    static constexpr size_t kMaxCallDepth = 64;
    // How deep tracks started by tracks may nest.
    static constexpr int32 kMaxDependentDepth = 8;
    // Compared with a counter that starts at 0 and is raised after each instruction, so the 102nd
    // instruction in one callback is the first to be reported.
    static constexpr int32 kInstructionsPerCallback = 101;
    // Has to stay above zero: a non-zero mWaitMs is what makes RunInstructions leave its loop
    // after Retry has moved the cursor back.
    static constexpr int32 kRetryMs = 2;
    // How fast a sequence group fades out the sound a joining track replaces.
    static constexpr int32 kSequenceFadeRate = 50000;

    cCueTrackPlayer();
    // A new player of the same definition, not started.
    cCueTrackPlayer(const cCueTrackPlayer& other);
    ~cCueTrackPlayer() override;

    // cICueTrackPlayer
    cIHBSnd* AsIHBSnd() override { return this; }
    // These accessors return the player itself without adding a reference, so the caller's own
    // hold on the player must outlast the pointer.
    cIHBSnd3D* AsIHBSnd3D() override { return this; }
    cIHBSndMultipleSources* AsIHBSndMultipleSources() override { return this; }
    cIHBSndRegisterSet* AsIHBSndRegisterSet() override { return this; }
    bool SetTrackDef(cIHBPropertySetT* definition) override;
    bool GetTrackDef(uint32 iid, void** out) override;
    bool SetCueList(cICueList* list) override;
    bool GetCueList(uint32 iid, void** out) override;
    uint32 CompletionTime() override;
    bool Reset() override;
    bool Update(int32 elapsedMs) override { return HandleTimerCallback(elapsedMs); }
    bool UpdateArgs(int32, int32, int32, int32) override { return false; }
    bool PlayPause() override;
    void SetErrorCondition() override { mbError = true; }
    bool GetErrorCondition() override { return mbError; }
    // Runs a single instruction and leaves the player paused, so timer callbacks do not run on
    // past it.
    bool Step() override;
    bool CurrentPlayPosition(uint8** position) override;

    // cIHBSndRegisterSet
    bool SetRegisterVal(int32 id, int32 value, bool quiet) override;
    int32 GetRegisterVal(int32 id) const override { return Register(id); }
    void ClearRegisterVal(int32 id, bool quiet) override;
    bool HasRegisterVal(int32 id) const override;
    bool SetRegisterFloat(uint32 id, float value, bool quiet) override;
    float GetRegisterFloat(uint32 id) const override;

    // cIHBSnd
    bool Init() override { return true; }
    bool Shutdown() override;
    // Only the volume is passed on, as the first of the four play arguments; the other three
    // become 0.
    bool Play(int32 volume, bool, SndDup) override { return Play(volume, 0, 0, 0); }
    bool Play(int32 a, int32 b, int32 c, int32 d) override;
    bool IsPlaying() override;
    bool Stop() override;
    bool Kill() override;
    bool StopAllInstances() override { return false; }
    int32 GetUseCount() override { return 0; }
    uint32 GetID() override { return mSoundID; }
    void SetID(uint32 soundId) override { mSoundID = soundId; }
    bool Load() override;
    bool Unload() override;
    // Loading is counted rather than flagged, so the track stays loaded until mUseCount is back at
    // zero.
    bool IsLoaded() override { return mUseCount != 0; }
    bool Pause(bool pauseNote) override;
    bool Unpause() override;
    bool IsPaused() override { return mbPaused; }
    int32 GetVolume() override;
    bool SetVolume(int32 volume) override;
    bool FadeVolume(int32, int32, uint32, bool) override { return false; }
    bool IsFading() override;
    int32 GetPan() override;
    bool SetPan(int32 pan) override;
    int32 GetFrequency() override;
    bool SetFrequency(int32 hz) override;
    int32 GetOriginalFrequency() override;
    bool SetEffectsType(int32, uint32) override { return false; }
    bool SetEffectsLevel(int32, uint32) override { return false; }
    int32 GetSoundPriority() override;
    void SetSoundPriority(int32 priority) override;
    bool SetName(const cIHBString& name) override;
    bool GetName(cIHBString& name) override;
    bool SetSoundFile(const cIHBString&, SndStreamingType) override { return false; }
    bool SetSoundFile(const char*, uint32, SndStreamingType) override { return false; }
    bool SetPitch(int32 hz);
    bool SetEffectsType(int32 type);
    bool SetEffectsLevel(int32 level);

    // cIHBSnd3D: only the position is kept, in registers.
    void GetPosition(float* x, float* y, float* z) override;
    bool SetPosition(float x, float y, float z) override;
    void GetVelocity(float*, float*, float*) override {}
    bool SetVelocity(float, float, float) override { return false; }
    void GetAll(float*, float*, float*, float*, float*, float*) override {}
    bool SetAll(float, float, float, float, float, float) override { return false; }
    void SetPower(uint32) override {}
    void GetMinimumDistance(float*) override {}
    bool SetMinimumDistance(float) override { return false; }
    void GetMaximumDistance(float*) override {}
    bool SetMaximumDistance(float) override { return false; }
    bool SetHeadRelative(bool) override { return false; }
    bool GetHeadRelative() override { return false; }

    // cIHBSndViewUpdateTarget
    void UpdateView() override { UpdateVolPan(); }

    // cIHBSndMultipleSources
    std::set<uint32> SourceList() override { return mSources; }
    bool AddSource(uint32 id) override;
    bool RemoveSource(uint32 id) override;
    bool RemoveAllSources() override;
    bool UpdateSources() override { return UpdateVolPan(); }

    // cIHBSndCompletionNotification
    bool SetCompletionNotification(cIHBSndCompletionFunctionObject* callback) override;
    bool StopCompletionNotification() override;
    uint32 EstimateRemainingPlayTime() override { return 0; }

    uint32 GetRefCount() const { return mRefCount; }
    bool ReadResource(cIHBIStream&, uint32, cIHBUnknown*) { return false; }
    bool WriteResource(cIHBOStream&, uint32, cIHBUnknown*) { return false; }
    bool SetTrackDataEntryPoint(uint32 entry);
    bool HandleTimerCallback(int32 elapsedMs);
    // Executes one instruction without looking at mbRunning, mbPaused or mWaitMs; a caller that
    // wants those respected tests them first, as RunInstructions does.
    bool DoCommand();
    bool CancelNote();
    bool StartSndDependent(uint32 soundId);
    bool HandleNotifySetPropertyValue(int32 id);
    int32 GetLocalRegisterVal(int32 id) const { return GetRegisterVal(id); }
    bool UpdateVolPan();
    bool GetSourceFilenameAndLineNum(cIHBString&, int32&) { return false; }

    // The comparison flags the last store or test set.
    bool ZeroFlag() const { return mbZero; }
    bool PositiveFlag() const { return mbPositive; }
    bool NegativeFlag() const { return mbNegative; }
    bool IsRunning() const { return mbRunning; }
    uint32 CodePosition() const { return mCursor.Position(); }
    int32 WaitMs() const { return mWaitMs; }
    const std::vector<cJXAutoRefCount<cIHBSnd>>& Children() const { return mChildren; }

    static int32 LiveCount() { return sCount; }

private:
    using Offset = cCueTrackCursor::Offset;

    // The register set without dispatch, for the player's own use: track
    // code reads and writes registers all the time.
    int32 Register(int32 id) const
    {
        // Starts at 0, so a register that no scope fills in reads as 0 and track code needs no
        // check for existence.
        uint32 value = 0;
        mScopes.FindRegister(uint32(id), value);
        return int32(value);
    }
    // False means the value was not stored; Store turns that into a report where the instruction
    // supplies a message.
    bool StoreRegister(int32 id, int32 value, bool quiet);
    // Where a call returns to: an entry called may lie in another block.
    struct tReturn
    {
        // Counted, so the caller's block stays alive while the cursor is in another one.
        cJXAutoRefCount<cICueTrackDataBlock> block;
        Offset offset;
    };

    // Instruction handlers, by operand shape; each returns DoCommand's answer.
    bool ExecuteOpcode(uint8 opcode, Offset start);
    // Each handler must consume all its operands, even when it then has nothing to do:
    // instructions carry no length, so an operand left behind would be decoded as the next opcode.
    bool ExecuteArithmetic(uint8 opcode);
    bool ExecuteJump(uint8 opcode);
    bool ExecuteWaitWhile(uint8 opcode, Offset start);
    bool ExecuteList(uint8 opcode);
    bool ExecuteFlow(uint8 opcode, Offset start);
    bool ExecuteTarget(uint8 opcode);
    bool ExecuteGlobal(uint8 opcode);
    bool ExecuteSequenceGroup(uint8 opcode, Offset start);
    bool DoSeqGroupJoin(Offset start);
    bool DoSeqGroupKill();
    bool DoListIndex();
    // The three register operands of a request about the game object in
    // register 52; false, reported, without one.
    bool FetchObjectRequest(int32* regs, int32& object);
    bool DoAppData();
    bool DoSetInstanceGlobal();
    bool DoSetGlobalLocal();
    bool DoSetLocalGlobal();
    bool DoKillOrStopTrack(bool kill);
    bool DoNote();
    bool DoCall(uint8 opcode);
    bool DoReturn();
    void Retry(Offset start);

    // A register operand; a byte past the registers is reported and names
    // register 1. False when the code ends first.
    bool FetchRegister(int32& reg);
    bool FetchRegisters(int32* regs, int count);
    bool FetchInt32(int32& out);
    bool Jump(int32 offset);
    // A null failure text means that a refused store passes without a report.
    void Store(int32 reg, int32 value, const char* failure);
    // Takes 64 bits so that the difference of two registers keeps its true sign.
    void SetFlags(int64 value);
    // Reported through the engine's handler (by default it kills the track).
    void FlowError(const char* message);
    // Code that cannot go on: reported, then the track ends.
    void BrokenCode(const char* message);

    void RunRamp(int32 elapsedMs);
    void RunInstructions();
    // Counts callbacks, not milliseconds: a length of 30 stops the channel at the end of the 30th
    // unpaused callback, the one that started the note included.
    void CountDownNote();
    void RemoveFinishedChildren();
    void StartFadeIn();
    bool StartFadeOut();
    bool UpdatePatch();
    bool NoteOn();
    bool UpdatePitch();
    void SelectTarget(int32 soundId);
    void InheritDefinitions(cIHBPropertySetT* definition);
    void DistributeArgs(int32 a, int32 b, int32 c, int32 d);
    void DropChannel();
    void RegisterTarget();
    void UnregisterTarget();
    void EndRunning();
    void PropagateToChildren(uint32 key, int32 value, bool quiet);
    void PropagateFloatToChildren(uint32 key, float value, bool quiet);

    cICueMan* Engine() const;

    cJXString mName;
    uint32 mSoundID = 0;
    // Non-zero while loaded; see IsLoaded.
    int32 mUseCount = 0;
    uint32 mPatchID = 0;
    cCueScopeChain mScopes;
    // Holds a reference to every child. Finished ones are dropped at the start of a callback, and
    // a player whose code has ended is killed only once this is empty.
    std::vector<cJXAutoRefCount<cIHBSnd>> mChildren;
    std::set<uint32> mSources;
    cJXAutoRefCount<cICueSem> mpSem;
    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
    cJXAutoRefCount<cIHBSndMgr> mpSoundManager;
    cJXAutoRefCount<cIHBSndCompletionFunctionObject> mpCompletion;

    // The current block and the position of the next byte to decode. Fetches advance it, so after
    // an instruction's last operand it already points at the following instruction.
    cCueTrackCursor mCursor;
    Offset mEntry = 0;
    // An offset without its block, unlike tReturn: going to the mark moves within whatever block
    // the cursor is in at that moment, so mark and jump belong in the same block.
    Offset mMark = 0;
    // Innermost call last. A return instruction that finds it empty ends the track's code.
    std::vector<tReturn> mCallStack;
    // Instructions run only while this is 0. Both the wait instruction and Retry set it.
    int32 mWaitMs = 0;
    // Callbacks left until the channel is stopped; 0 means that no countdown is active and the
    // note is left to end by itself.
    int32 mNoteLength = 0;
    // Says whether the track's own code is still executing. The player can outlive it while
    // children play.
    bool mbRunning = false;
    // Makes timer callbacks return at once, so ramp, wait and note countdown all stand still and
    // later continue from the same values.
    bool mbPaused = false;
    // The three flags are not exclusive: the range comparison sets them separately, and the
    // conditional jumps test them in combinations.
    bool mbZero = false;
    bool mbPositive = false;
    bool mbNegative = false;
    // Turns the end of the ramp into a kill: the first callback that finds no active ramp clears
    // this and kills the player.
    bool mbKillAfterFade = false;
    bool mbError = false;
    bool mbRegistered = false;
    bool mbInInstruction = false;
    // The register side of the channel, used to steer a sounding note; writes are skipped while it
    // is null.
    cJXAutoRefCount<cIHBSndRegisterSet> mpChannelRegs;
    cJXAutoRefCount<cIHBSnd> mpChannel;
    // Receives the values of the set-local-target instruction. Null is allowed and makes that
    // instruction do nothing.
    cJXAutoRefCount<cIHBSndRegisterSet> mpTarget;
    // The list that a set-list instruction with value 0 goes back to.
    cJXAutoRefCount<cICueList> mpOwnList;
    // The list that the list instructions work on. A failed set-list leaves it null; adding,
    // removing, clearing and setting the criterion then do nothing, while choosing and indexing
    // report an error.
    cJXAutoRefCount<cICueList> mpActiveList;

    // Shared by all players, hence atomic.
    static std::atomic<int32> sCount;
};

cIHBUnknown* CueTrackPlayerCreate();
