/*
 * Runs a cue track: keeps its registers, starts, pauses and ends it, holds the sounds it starts as
 * children, and drives the channel that plays its sample. Registers live in mScopes, which holds
 * the track's own values, its definition and the definitions that one inherits from. A store that
 * is not quiet also goes through HandleNotifySetPropertyValue, and that is what loads a patch,
 * moves the entry point or updates the channel. Play stores the arguments, PlayPause prepares the
 * start, and Unpause runs the first instructions and registers for the timer. Kill undoes all this
 * and gives back the reference a running track holds on itself.
 */
#include "HBFrame/Sound/CueMan/cCueTrackPlayer.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cCueControlGroup.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cICueResource.h"
#include "HBFrame/Sound/CueMan/cICueTrackDataBlock.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/cIHBSndDataSourceHolder.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/tHBSndWaveFormat.h"

#include <algorithm>
#include <cmath>

using namespace nsCueReg;

std::atomic<int32> cCueTrackPlayer::sCount{0};

namespace
{
// The twelfth root of two: twelve steps double a frequency.
constexpr double kSemitone = 1.0594630943592953;

// How deep the dependent starts on this thread nest.
thread_local int32 tDependentDepth = 0;

int32 ClampedToInt(double value)
{
    // NaN is the one value unequal to itself. It is caught first because clamping would pass it
    // on, and converting NaN or an out-of-range double to int32 is undefined. 3e9 gives
    // 2147483647.
    if (!(value == value))
        return 0;
    return int32(std::clamp(value, -2147483648.0, 2147483647.0));
}

// A player's view of another sound as a track, or null.
cJXAutoRefCount<cICueTrackPlayer> AsTrack(cIHBUnknown* sound)
{
    cJXAutoRefCount<cICueTrackPlayer> track;
    if (sound)
        sound->QueryInterface(cICueTrackPlayer::kIID, track.AsPPVoidParam());
    return track;
}

// Whether a child's own definition holds the key, so that it keeps its value.
bool DefinitionHolds(cICueTrackPlayer& child, uint32 key, bool& hasDefinition)
{
    // hasDefinition tells a child without a definition from one whose definition lacks the key;
    // both return false, but only the second takes a value from its parent.
    cJXAutoRefCount<cIHBPropertySetT> definition;
    hasDefinition = child.GetTrackDef(cIHBPropertySetT::kIID, definition.AsPPVoidParam()) && definition;
    return hasDefinition && definition->HasValue(key);
}
} // namespace

cCueTrackPlayer::cCueTrackPlayer()
{
    ++sCount;
    // Without a framework both services stay null, so each use of them tests for that.
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->GetSystemService(cIHBSndSys::kServiceID, cIHBSndSys::kIID, mpSoundSystem.AsPPVoidParam());
        framework->GetSystemService(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID, mpSoundManager.AsPPVoidParam());
    }
}

// Only the definition is taken over, and SetTrackDef builds the chain of inherited ones anew.
// Register values, children and the channel are not copied. Delegating to the default constructor
// keeps sCount right and fetches the services.
cCueTrackPlayer::cCueTrackPlayer(const cCueTrackPlayer& other) : cCueTrackPlayer()
{
    if (cIHBPropertySetT* definition = other.mScopes.At(1))
        SetTrackDef(definition);
}

cCueTrackPlayer::~cCueTrackPlayer()
{
    --sCount;
}

cICueMan* cCueTrackPlayer::Engine() const
{
    return JX::HM();
}

// --- Registers ---------------------------------------------------------

void cCueTrackPlayer::SetFlags(int64 value)
{
    // Exactly one of the three is true afterwards. Quiet stores come through here too, so the
    // flags describe the latest store of either kind.
    mbZero = value == 0;
    mbPositive = value > 0;
    mbNegative = value < 0;
}

void cCueTrackPlayer::PropagateToChildren(uint32 key, int32 value, bool quiet)
{
    // The loop walks a copy of the list, so a child's call that leads back to a change of
    // mChildren does not invalidate the iteration. A value the child's own definition holds wins
    // over the parent's.
    for (cIHBSnd* child : std::vector<cIHBSnd*>(mChildren.begin(), mChildren.end()))
        if (cJXAutoRefCount<cICueTrackPlayer> track = AsTrack(child))
        {
            bool hasDefinition = false;
            if (!DefinitionHolds(*track, key, hasDefinition) && hasDefinition)
                track->AsIHBSndRegisterSet()->SetRegisterVal(int32(key), value, quiet);
        }
}

void cCueTrackPlayer::PropagateFloatToChildren(uint32 key, float value, bool quiet)
{
    for (cIHBSnd* child : std::vector<cIHBSnd*>(mChildren.begin(), mChildren.end()))
        if (cJXAutoRefCount<cICueTrackPlayer> track = AsTrack(child))
        {
            bool hasDefinition = false;
            if (!DefinitionHolds(*track, key, hasDefinition) && hasDefinition)
                track->AsIHBSndRegisterSet()->SetRegisterFloat(key, value, quiet);
        }
}

bool cCueTrackPlayer::SetRegisterVal(int32 id, int32 value, bool quiet)
{
    return StoreRegister(id, value, quiet);
}

// The value is stored before the notification, whose handler reads it back through Register. A
// quiet store returns true; otherwise the result is the handler's, which can be false only for the
// entry point. PlayPause depends on that result.
bool cCueTrackPlayer::StoreRegister(int32 id, int32 value, bool quiet)
{
    const uint32 key = GetPropertyIdFromLegacyRegisterId(uint32(id));
    SetFlags(value);
    mScopes.StoreRegister(uint32(id), uint32(value));
    if (!mChildren.empty())
        PropagateToChildren(key, value, quiet);
    return quiet || HandleNotifySetPropertyValue(int32(key));
}

void cCueTrackPlayer::ClearRegisterVal(int32 id, bool quiet)
{
    const uint32 key = GetPropertyIdFromLegacyRegisterId(uint32(id));
    for (cIHBSnd* child : std::vector<cIHBSnd*>(mChildren.begin(), mChildren.end()))
        if (cJXAutoRefCount<cICueTrackPlayer> track = AsTrack(child))
            track->AsIHBSndRegisterSet()->ClearRegisterVal(int32(key), false);
    if (!quiet)
        HandleNotifySetPropertyValue(int32(key));
}

// Looks at the track's own values and its direct definition, not at the definitions further up the
// chain. Register may thus find a value for which this returns false.
bool cCueTrackPlayer::HasRegisterVal(int32 id) const
{
    const uint32 key = GetPropertyIdFromLegacyRegisterId(uint32(id));
    const cIHBPropertySetT* definition = mScopes.At(1);
    return mScopes.Local()->HasValue(key) || (definition && definition->HasValue(key));
}

bool cCueTrackPlayer::SetRegisterFloat(uint32 id, float value, bool quiet)
{
    // Only the sign is passed on, because a fraction such as 0.25 would become 0 as an integer and
    // set the wrong flag.
    SetFlags(value > 0.0f ? 1 : (value < 0.0f ? -1 : 0));
    mScopes.StoreFloat(id, value);
    if (!mChildren.empty())
        PropagateFloatToChildren(id, value, quiet);
    return quiet || HandleNotifySetPropertyValue(int32(id));
}

float cCueTrackPlayer::GetRegisterFloat(uint32 id) const
{
    // A register that no scope holds reads as 0.
    float value = 0.0f;
    mScopes.FindFloat(id, value);
    return value;
}

// --- Definitions -------------------------------------------------------

void cCueTrackPlayer::InheritDefinitions(cIHBPropertySetT* definition)
{
    // Follows the parent IDs upwards until one is missing or 0, the slots are full, or the
    // resource cannot be fetched. Holds cuts cycles: if A inherits from B and B from A, B is
    // appended and the walk ends when A comes up again.
    AnyUint32 parent;
    while (mScopes.Size() < kScopeSlots && mpSoundManager &&
           definition->Value(kPropParentDefinition, &parent) && parent.Get() != 0)
    {
        cJXAutoRefCount<cIHBPropertySetT> next;
        if (!mpSoundManager->GetResource(
                cHBPersistResourceKey(kDefinitionType, kDefinitionGroup, parent.Get()),
                cIHBPropertySetT::kIID, next.AsPPVoidParam()) ||
            !next || mScopes.Holds(next))
            return;
        mScopes.Append(next);
        definition = next;
    }
}

bool cCueTrackPlayer::SetTrackDef(cIHBPropertySetT* definition)
{
    // The old register values go with the old definition. A null definition therefore leaves the
    // track with neither, and returns false.
    mScopes.Local()->ClearAll();
    mScopes.Truncate(1);
    if (!definition)
        return false;
    mScopes.Append(definition);
    InheritDefinitions(definition);
    // Read only after the chain is built, so that the entry point and the semaphore may come from
    // an inherited definition. An entry that cannot be found does not make the call fail;
    // PlayPause looks it up again.
    if (const int32 entry = Register(kRegEntryPoint))
        SetTrackDataEntryPoint(uint32(entry));
    if (const int32 sem = Register(kRegSemaphore))
        if (cICueMan* engine = Engine())
            mpSem = engine->GetSem(uint32(sem));
    cJXAutoRefCount<cICueResource> resource;
    if (definition->QueryInterface(cICueResource::kIID, resource.AsPPVoidParam()) && resource)
        mSoundID = resource->GetInstance();
    return true;
}

bool cCueTrackPlayer::GetTrackDef(uint32 iid, void** out)
{
    cIHBPropertySetT* definition = mScopes.At(1);
    return definition && definition->QueryInterface(iid, out);
}

bool cCueTrackPlayer::SetCueList(cICueList* list)
{
    mpOwnList = list;
    return true;
}

bool cCueTrackPlayer::GetCueList(uint32 iid, void** out)
{
    return mpActiveList && mpActiveList->QueryInterface(iid, out);
}

bool cCueTrackPlayer::Reset()
{
    // The definitions stay, so registers fall back to the values given there.
    mScopes.Local()->ClearAll();
    return true;
}

bool cCueTrackPlayer::SetTrackDataEntryPoint(uint32 entry)
{
    cICueMan* engine = Engine();
    cICueTrackDataBlock* block = nullptr;
    uint32 offset = 0;
    if (!engine || !engine->GetTrackDataBlockAndOffset(entry, &block, offset) || !block)
        return false;
    // The block goes in first because MoveTo checks the offset against the block the cursor holds.
    // mEntry and mMark change only once the offset has been accepted.
    mCursor.SetBlock(block);
    if (!mCursor.MoveTo(offset))
        return false;
    mEntry = mMark = offset;
    return true;
}

bool cCueTrackPlayer::CurrentPlayPosition(uint8** position)
{
    // A track that is not running reports where it would start. The address is null when the
    // cursor has no block, and the call still returns true.
    if (position)
        *position = const_cast<uint8*>(mCursor.Address(mbRunning ? mCursor.Position() : mEntry));
    return true;
}

// --- Starting and ending -----------------------------------------------

void cCueTrackPlayer::DistributeArgs(int32 a, int32 b, int32 c, int32 d)
{
    // The mode register decides what the four arguments mean: in mode 5, a is the game object and
    // b, c and d are the position. The stores are quiet because PlayPause, which Play calls next,
    // brings the channel up to date in one go.
    switch (Register(kRegPlayArgMode))
    {
    case 1:
        SetRegisterVal(kRegVolume, a, true);
        SetRegisterVal(kRegPan, b, true);
        break;
    case 2:
        SetRegisterVal(kRegGameObject, a, true);
        break;
    case 3:
        SetRegisterVal(kRegGameObject, a, true);
        SetRegisterVal(kRegVolume, b, true);
        SetRegisterVal(kRegPan, c, true);
        break;
    case 4:
        SetRegisterVal(kRegPositionX, a, true);
        SetRegisterVal(kRegPositionY, b, true);
        SetRegisterVal(kRegPositionZ, c, true);
        break;
    case 5:
        SetRegisterVal(kRegGameObject, a, true);
        SetRegisterVal(kRegPositionX, b, true);
        SetRegisterVal(kRegPositionY, c, true);
        SetRegisterVal(kRegPositionZ, d, true);
        break;
    default:
        break;
    }
}

bool cCueTrackPlayer::Play(int32 a, int32 b, int32 c, int32 d)
{
    // With the restart register at 0, a playing track is left alone and the new arguments are
    // dropped. IsPlaying also counts children, so a track whose own code has ended can still end
    // up here.
    if (IsPlaying())
    {
        if (Register(kRegRestart) == 0)
            return true;
        Kill();
    }
    const int32 args[] = {a, b, c, d};
    // The register number also indexes args, which works only while kRegArg0 to kRegArg3 are 0 to
    // 3.
    for (int32 reg = kRegArg0; reg <= kRegArg3; ++reg)
        SetRegisterVal(reg, args[reg], true);
    DistributeArgs(a, b, c, d);
    const bool started = PlayPause();
    // The dependent sound starts before Unpause runs the track's first instructions, and it starts
    // even if PlayPause failed.
    if (const int32 dependent = Register(kRegDependent))
        StartSndDependent(uint32(dependent));
    return started ? Unpause() : false;
}

void cCueTrackPlayer::StartFadeIn()
{
    // With a ramp under way the fader holds an intermediate value, so the ramp's target is taken
    // as the full level first. Otherwise a restart in mid-fade would fade in to that lower level.
    if (Register(kRegRampActive) != 0)
        SetRegisterVal(kRegFader, Register(kRegRampTarget), true);
    SetRegisterVal(kRegRampRegister, int32(kPropFader), true);
    SetRegisterVal(kRegRampTarget, Register(kRegFader), true);
    SetRegisterVal(kRegFader, 0, true);
    // A fader of 1024 and a fade-in of 500 give a rate of 1024 * 1000 / 500 = 2048. The product is
    // formed in 64 bits because it can exceed int32. The caller has checked that the fade-in is
    // not 0.
    const int64 rate = int64(Register(kRegRampTarget)) * 1000 / Register(kRegFadeIn);
    SetRegisterVal(kRegRampRate, int32(rate), true);
    if (Register(kRegRampRate) != 0)
        SetRegisterVal(kRegRampActive, 1, false);
}

// Gets the track ready at its entry without running any instruction; that is left to Unpause. A
// control group at volume 0 makes it return true with nothing started, so true does not prove that
// the track runs.
bool cCueTrackPlayer::PlayPause()
{
    cICueMan* engine = Engine();
    if (const int32 group = Register(kRegControlGroup))
        if (cCueControlGroup* controls = engine ? engine->ControlGroup(group) : nullptr;
            controls && controls->GetVolume() == 0)
            return true;
    // A paused track goes on from where it stopped: this returns before the cursor is moved to the
    // entry.
    if (IsPlaying() && mbPaused)
    {
        mbPaused = true;
        return Unpause();
    }
    mbKillAfterFade = false;
    if (Register(kRegFadeIn) != 0)
        StartFadeIn();
    mbPaused = false;
    // Storing the register's own value back is done for the notification, which calls UpdatePatch
    // and so fetches the channel.
    SetRegisterVal(kRegPatch, Register(kRegPatch), false);
    if (mpChannelRegs && mpSem)
        mpSem->UpdateVolPan(this, mpChannelRegs);
    // Again stored for its notification, which asks the engine for the block and offset afresh. An
    // entry that is not found ends the start here, before the track counts as running.
    if (!SetRegisterVal(kRegEntryPoint, Register(kRegEntryPoint), false))
        return false;
    mCursor.MoveTo(mEntry);
    mMark = mEntry;
    mpActiveList = mpOwnList;
    // A list named by the register takes the place of the track's own list. If it cannot be
    // fetched the start fails instead of falling back.
    if (const int32 list = Register(kRegCueList))
    {
        mpActiveList = nullptr;
        if (!engine || !engine->GetCueList(uint32(list), cICueList::kIID, mpActiveList.AsPPVoidParam()) ||
            !mpActiveList)
            return false;
    }
    mWaitMs = std::max(0, Register(kRegStartDelay));
    UpdatePitch();
    // A running track holds one reference to itself, which EndRunning releases. The test keeps a
    // second start from taking another one.
    if (!mbRunning)
    {
        mbRunning = true;
        AddRef();
    }
    SetRegisterVal(kRegPlaying, 1, false);
    return true;
}

bool cCueTrackPlayer::Unpause()
{
    mbPaused = false;
    for (cIHBSnd* child : std::vector<cIHBSnd*>(mChildren.begin(), mChildren.end()))
        child->Unpause();
    if (mpChannel && mpChannel->IsPaused())
        mpChannel->Unpause();
    // The callback runs instructions at once instead of waiting for the next tick. They may end
    // the track and release its last outside reference, so this one keeps the object alive for the
    // lines below. The timer is registered only if something still plays.
    cJXAutoRefCount<cCueTrackPlayer> alive(this);
    HandleTimerCallback(0);
    if (IsPlaying())
        RegisterTarget();
    return !mbError;
}

bool cCueTrackPlayer::Pause(bool pauseNote)
{
    mbPaused = true;
    for (cIHBSnd* child : std::vector<cIHBSnd*>(mChildren.begin(), mChildren.end()))
        child->Pause(pauseNote);
    if (IsPlaying())
    {
        // With pauseNote false the note already sounding plays on, and only the track's timer
        // stops.
        if (pauseNote && mpChannel)
            mpChannel->Pause(true);
        UnregisterTarget();
    }
    return true;
}

bool cCueTrackPlayer::IsPlaying()
{
    // A track whose own code has finished still counts as playing while any child plays.
    return mbRunning ||
           std::any_of(mChildren.begin(), mChildren.end(), [](cIHBSnd* child) { return child->IsPlaying(); });
}

bool cCueTrackPlayer::StartFadeOut()
{
    SetRegisterVal(kRegRampRegister, int32(kPropFader), true);
    SetRegisterVal(kRegRampTarget, 0, true);
    // The mirror of StartFadeIn: a fader of 1024 and a fade-out of 2000 give a rate of 512. Stop
    // calls this only with a nonzero fade-out, which the division needs.
    const uint64 fader = uint32(Register(kRegFader));
    const uint64 time = uint32(Register(kRegFadeOut));
    SetRegisterVal(kRegRampRate, int32(uint32(fader * 1000 / time)), true);
    if (Register(kRegRampRate) != 0)
        SetRegisterVal(kRegRampActive, 1, false);
    // Marks the ramp as one that ends the track. Storing a nonzero ramp target with notification
    // takes the mark back.
    mbKillAfterFade = true;
    return true;
}

bool cCueTrackPlayer::Stop()
{
    for (cIHBSnd* child : std::vector<cIHBSnd*>(mChildren.begin(), mChildren.end()))
        child->Stop();
    if (!IsPlaying())
        return true;
    // The fade needs a sounding channel and no ramp in progress. A second Stop during the fade
    // finds the ramp active and kills the track at once.
    if (mpChannel && mpChannel->IsPlaying() && Register(kRegFadeOut) != 0 && Register(kRegRampActive) == 0)
        return StartFadeOut();
    return Kill();
}

void cCueTrackPlayer::EndRunning()
{
    if (!mbRunning)
        return;
    // The flag falls before Release, which may delete the object; nothing may touch a member after
    // it.
    mbRunning = false;
    Release();
}

bool cCueTrackPlayer::Kill()
{
    // EndRunning may drop the last reference but this one, so the object lives until the method
    // returns.
    cJXAutoRefCount<cCueTrackPlayer> alive(this);
    std::vector<cJXAutoRefCount<cIHBSnd>> children;
    // The children move to a local list that holds them while they are killed. A call back into
    // this track meanwhile finds mChildren empty.
    children.swap(mChildren);
    for (cIHBSnd* child : children)
        child->Kill();
    if (mpChannel)
    {
        mpChannel->Stop();
        mpChannel->Kill();
    }
    SetRegisterVal(kRegRampActive, 0, false);
    mbKillAfterFade = false;
    mpTarget = nullptr;
    // An instruction that kills its track still reads the rest of its
    // operands; the next start begins at the entry anyway.
    if (!mbInInstruction)
        mCursor.MoveTo(mEntry);
    mWaitMs = 0;
    UnregisterTarget();
    mCallStack.clear();
    if (cICueMan* engine = Engine())
        engine->DuckMapSetSndobPri(this, 0);
    // The local reference keeps the callback object alive even if it clears mpCompletion during
    // its call. The callback runs before EndRunning, so it can still see IsPlaying return true.
    if (cJXAutoRefCount<cIHBSndCompletionFunctionObject> completion = mpCompletion)
        completion->DoCompletionFunction(this);
    SetRegisterVal(kRegPlaying, 0, false);
    EndRunning();
    return true;
}

bool cCueTrackPlayer::CancelNote()
{
    // Ends only the sounding note; the track's code runs on.
    if (mpChannel && mpChannel->IsPlaying())
        mpChannel->Kill();
    return true;
}

bool cCueTrackPlayer::Shutdown()
{
    if (mpChannel)
        mpChannel->Shutdown();
    DropChannel();
    return true;
}

void cCueTrackPlayer::RegisterTarget()
{
    if (mpSoundSystem && !mbRegistered)
        mbRegistered = mpSoundSystem->RegisterTarget(this, cIHBSndSys::kIntervalFast);
}

void cCueTrackPlayer::UnregisterTarget()
{
    if (mpSoundSystem && mbRegistered)
        mpSoundSystem->UnregisterTarget(this);
    mbRegistered = false;
}

bool cCueTrackPlayer::StartSndDependent(uint32 soundId)
{
    // A track that starts itself, directly or through others, would
    // otherwise start tracks without end.
    if (tDependentDepth >= kMaxDependentDepth)
        return false;
    cJXAutoRefCount<cIHBSnd> child;
    if (!mpSoundManager ||
        !mpSoundManager->GetSound(soundId, 0, nullptr, cIHBSnd::kIID, child.AsPPVoidParam()) || !child)
        return false;
    // The child is listed before it plays, so Stop, Kill and IsPlaying cover it from the start.
    mChildren.push_back(child);
    cJXAutoRefCount<cIHBSndRegisterSet> registers;
    if (child->QueryInterface(cIHBSndRegisterSet::kIID, registers.AsPPVoidParam()) && registers)
    {
        // Hands the child the track's own register values, but none from its definitions. A
        // register the child already has keeps its value, and a value that does not convert to a
        // number is passed over. The stores are quiet because Play follows.
        uint32 key = 0;
        cIHBAny* value = nullptr;
        AnyUint32 number;
        for (bool more = mScopes.Local()->FirstKeyAndValue(&key, &value); more;
             more = mScopes.Local()->NextKeyAndValue(&key, &value))
            if (number.CopyFrom(*value) && !registers->HasRegisterVal(int32(key)))
                registers->SetRegisterVal(int32(key), int32(number.Get()), true);
    }
    // Play may reach this method again, for the child's own dependent, before it returns. The
    // counter thus measures nesting, not how many sounds have been started.
    ++tDependentDepth;
    child->Play(Register(kRegArg0), Register(kRegArg1), Register(kRegArg2), Register(kRegArg3));
    --tDependentDepth;
    return true;
}

// --- Channel -------------------------------------------------------------

void cCueTrackPlayer::DropChannel()
{
    // Both pointers refer to the same sound through different interfaces, so they are dropped
    // together.
    mpChannel = nullptr;
    mpChannelRegs = nullptr;
}

bool cCueTrackPlayer::UpdatePatch()
{
    const int32 patch = Register(kRegPatch);
    const int32 own = Register(int32(kPropOwnDefinition));
    // A track whose patch is its own definition would fetch and play itself.
    if (own != 0 && own == patch)
    {
        FlowError("Recursive sound id");
        return false;
    }
    // The channel is kept while the patch stays the same. Patch 0 drops it and fetches nothing,
    // which counts as success.
    if (uint32(patch) != mPatchID)
    {
        DropChannel();
        mPatchID = uint32(patch);
    }
    if (patch != 0 && !mpChannelRegs)
        if (!mpSoundManager ||
            !mpSoundManager->GetSound(uint32(patch), 0, nullptr, cIHBSndRegisterSet::kIID,
                                      mpChannelRegs.AsPPVoidParam()) ||
            !mpChannelRegs)
        {
            mpChannelRegs = nullptr;
            FlowError("Sample file not found");
            return false;
        }
    if (mpChannelRegs)
    {
        // The channel is fetched by its register interface and asked for its playing interface
        // here, so mpChannel can be null while mpChannelRegs is not. NoteOn tests for that.
        mpChannelRegs->QueryInterface(cIHBSnd::kIID, mpChannel.AsPPVoidParam());
        if (const int32 sem = Register(kRegSemaphore))
            if (cICueMan* engine = Engine())
                if ((mpSem = engine->GetSem(uint32(sem))))
                    mpSem->ConfigureChannel(this, mpChannelRegs);
        mpChannelRegs->SetRegisterVal(kRegLoop, Register(kRegLoop), false);
        if (mpSem)
            mpSem->UpdateVolPan(this, mpChannelRegs);
    }
    UpdatePitch();
    return true;
}

bool cCueTrackPlayer::NoteOn()
{
    if (!mpChannelRegs)
    {
        FlowError("Attempt to play note with no channel");
        return false;
    }
    // May replace or drop the channel, so mpChannel is tested only afterwards.
    UpdatePatch();
    if (!mpChannel)
        return false;
    const bool played = mpChannel->Play(1024, false, cIHBSnd::kSndDupRestart);
    if (mpSem && mpChannelRegs)
        mpSem->UpdateVolPan(this, mpChannelRegs);
    UpdatePitch();
    return played;
}

bool cCueTrackPlayer::UpdatePitch()
{
    if (!mpChannel || !mpChannelRegs || !mpChannel->IsLoaded())
        return false;
    // Without a frequency of its own the track takes the sample's. This store notifies and so
    // enters UpdatePitch once more, but that call finds the register set and goes no deeper.
    if (!HasRegisterVal(kRegFrequency))
        SetRegisterVal(kRegFrequency, mpChannel->GetOriginalFrequency(), false);
    const int32 low = Register(kRegPitchLow);
    const int32 high = Register(kRegPitchHigh);
    int32 frequency = Register(kRegFrequency);
    if (low != 0 || high != 0)
    {
        // The bounds are semitone offsets: from 22050 Hz, -12 and 12 give about 11025 and 44100,
        // and the engine picks a frequency between them.
        const int32 fLow = ClampedToInt(frequency * std::pow(kSemitone, low));
        const int32 fHigh = ClampedToInt(frequency * std::pow(kSemitone, high));
        if (cICueMan* engine = Engine())
            frequency = engine->Random(fHigh, fLow);
        // Quiet, because the notification for this register calls UpdatePitch and would recurse
        // without end.
        SetRegisterVal(kRegFrequency, frequency, true);
    }
    if (!mpChannelRegs)
        return false;
    mpChannelRegs->SetRegisterVal(kRegFrequency, frequency, false);
    float unused = 0.0f;
    // The multipliers are sent to the channel again after the frequency, but only if some scope
    // holds them; an absent one would be sent as 0.
    if (mScopes.FindFloat(kPropPitchMultiplier, unused))
        HandleNotifySetPropertyValue(int32(kPropPitchMultiplier));
    if (mScopes.FindFloat(Prop(kRegTimeMultiplier), unused))
        HandleNotifySetPropertyValue(int32(Prop(kRegTimeMultiplier)));
    return true;
}

bool cCueTrackPlayer::UpdateVolPan()
{
    if (mpChannelRegs && mpSem)
        mpSem->UpdateVolPan(this, mpChannelRegs);
    return true;
}

void cCueTrackPlayer::SelectTarget(int32 soundId)
{
    mpTarget = nullptr;
    if (soundId == 0)
        return;
    // Only direct children can be targets, and the first with the ID is taken. An ID of 0 or one
    // that matches no child leaves the target null.
    for (cIHBSnd* child : mChildren)
        if (child->GetID() == uint32(soundId))
        {
            if (!child->QueryInterface(cIHBSndRegisterSet::kIID, mpTarget.AsPPVoidParam()) || !mpTarget)
            {
                mpTarget = nullptr;
                FlowError("Attempt to set target to object with no register interface");
            }
            return;
        }
}

bool cCueTrackPlayer::HandleNotifySetPropertyValue(int32 id)
{
    const uint32 key = uint32(id);
    auto value = [&] { return Register(id); };
    // Runs after the new value has been stored, so each case reads the register instead of being
    // given the value. Registers without a case need no action and return true.
    switch (key)
    {
    case Prop(kRegInputDryLevel):
    case Prop(kRegInputEffectLevel):
    case Prop(kRegTimeMultiplier):
    case Prop(kRegRolloffFactor):
    case kPropPitchMultiplier:
        // These values are fractions and go to the channel as floats; the integer path below would
        // lose that part.
        if (mpChannelRegs)
            mpChannelRegs->SetRegisterFloat(key, GetRegisterFloat(key), false);
        return true;
    case Prop(kRegPriority):
    case Prop(kRegEffectsType):
    case Prop(kRegEffectsLevel):
    case Prop(38):
    case Prop(kRegLoop):
    case Prop(kRegFadeIn):
    case Prop(kRegFadeOut):
    case Prop(kRegLowPassCutoff):
    case Prop(kRegHighPassCutoff):
        if (mpChannelRegs)
            mpChannelRegs->SetRegisterVal(id, value(), false);
        return true;
    case Prop(kRegFrequency):
        UpdatePitch();
        return true;
    case Prop(kRegRampTarget):
        // A ramp to a nonzero level is not a fade to silence, so a pending kill at its end is
        // called off.
        if (value() != 0)
            mbKillAfterFade = false;
        return true;
    case Prop(kRegFader):
    case Prop(kRegVolume):
    case Prop(kRegPan):
    case Prop(kRegMinDistance):
    case Prop(kRegMaxDistance):
    case Prop(kRegPositionX):
    case Prop(kRegPositionY):
    case Prop(kRegPositionZ):
    case Prop(kRegMinDistance3D):
    case Prop(kRegVelocityX):
    case Prop(kRegVelocityY):
    case Prop(kRegVelocityZ):
    case Prop(67):
    case Prop(68):
    case Prop(69):
        // These do not go to the channel one by one: the semaphore works out the result from the
        // track and sets the channel.
        UpdateVolPan();
        return true;
    case Prop(kRegEntryPoint):
        return SetTrackDataEntryPoint(uint32(value()));
    case Prop(kRegPatch):
        UpdatePatch();
        return true;
    case Prop(kRegPause):
        // Acts on the channel alone. Unlike Pause, it leaves the track's timer and its children
        // running.
        if (mpChannel)
            value() != 0 ? mpChannel->Pause(true) : mpChannel->Unpause();
        return true;
    case Prop(kRegTarget):
        SelectTarget(value());
        return true;
    default:
        return true;
    }
}

// --- Sound parameters ----------------------------------------------------

int32 cCueTrackPlayer::GetVolume()
{
    return Register(kRegVolume);
}

bool cCueTrackPlayer::SetVolume(int32 volume)
{
    return SetRegisterVal(kRegVolume, volume, false);
}

int32 cCueTrackPlayer::GetPan()
{
    return Register(kRegPan);
}

bool cCueTrackPlayer::SetPan(int32 pan)
{
    return SetRegisterVal(kRegPan, pan, false);
}

int32 cCueTrackPlayer::GetFrequency()
{
    return Register(kRegFrequency);
}

bool cCueTrackPlayer::SetPitch(int32 hz)
{
    return SetRegisterVal(kRegFrequency, hz, false);
}

bool cCueTrackPlayer::SetFrequency(int32 hz)
{
    const bool set = SetRegisterVal(kRegFrequency, hz, false);
    // Sent directly as well, because UpdatePitch passes nothing on while the channel is not
    // loaded.
    if (mpChannelRegs)
        mpChannelRegs->SetRegisterVal(kRegFrequency, hz, false);
    return set;
}

int32 cCueTrackPlayer::GetOriginalFrequency()
{
    return Register(kRegOriginalFrequency);
}

int32 cCueTrackPlayer::GetSoundPriority()
{
    return Register(kRegPriority);
}

void cCueTrackPlayer::SetSoundPriority(int32 priority)
{
    SetRegisterVal(kRegPriority, priority, false);
}

bool cCueTrackPlayer::SetEffectsType(int32 type)
{
    return SetRegisterVal(kRegEffectsType, type, false);
}

bool cCueTrackPlayer::SetEffectsLevel(int32 level)
{
    return SetRegisterVal(kRegEffectsLevel, level, false);
}

bool cCueTrackPlayer::IsFading()
{
    return Register(kRegRampActive) != 0;
}

bool cCueTrackPlayer::SetName(const cIHBString& name)
{
    mName = name;
    return true;
}

bool cCueTrackPlayer::GetName(cIHBString& name)
{
    name = mName;
    return true;
}

void cCueTrackPlayer::GetPosition(float* x, float* y, float* z)
{
    float* outs[] = {x, y, z};
    // A null pointer skips its axis, so a caller can ask for just one.
    for (int32 i = 0; i < 3; ++i)
        if (outs[i])
            *outs[i] = GetRegisterFloat(Prop(kRegPositionX + i));
}

bool cCueTrackPlayer::SetPosition(float x, float y, float z)
{
    const float values[] = {x, y, z};
    // Positions are stored as whole numbers, so 1.9 becomes 1. Each store notifies, and the volume
    // and pan are worked out after every axis.
    for (int32 i = 0; i < 3; ++i)
        SetRegisterVal(kRegPositionX + i, ClampedToInt(values[i]), false);
    return SetRegisterVal(kReg3D, 0, false);
}

bool cCueTrackPlayer::Load()
{
    // Uses are counted: after two Loads the first Unload changes nothing and the second unloads
    // the channel. An Unload at 0 is ignored.
    if (mUseCount++ == 0 && mpChannel)
        mpChannel->Load();
    return true;
}

bool cCueTrackPlayer::Unload()
{
    if (mUseCount > 0 && --mUseCount == 0 && mpChannel)
        mpChannel->Unload();
    return true;
}

bool cCueTrackPlayer::AddSource(uint32 id)
{
    mSources.insert(id);
    return UpdateSources();
}

bool cCueTrackPlayer::RemoveSource(uint32 id)
{
    // The result tells whether the ID was there; what UpdateSources returns is not passed on.
    const bool removed = mSources.erase(id) != 0;
    UpdateSources();
    return removed;
}

bool cCueTrackPlayer::RemoveAllSources()
{
    mSources.clear();
    return UpdateSources();
}

bool cCueTrackPlayer::SetCompletionNotification(cIHBSndCompletionFunctionObject* callback)
{
    mpCompletion = callback;
    return true;
}

bool cCueTrackPlayer::StopCompletionNotification()
{
    mpCompletion = nullptr;
    return true;
}

uint32 cCueTrackPlayer::CompletionTime()
{
    cJXAutoRefCount<cIHBSndDataSourceHolder> holder;
    if (!mpChannel || !mpChannel->QueryInterface(cIHBSndDataSourceHolder::kIID, holder.AsPPVoidParam()) ||
        !holder)
        return 0;
    cIHBSndDataSource* source = holder->GetDataSource();
    const tHBSndWaveFormat* format = source ? source->GetWaveFormat() : nullptr;
    if (!format || format->averageBytesPerSecond == 0)
        return 0;
    // Whole seconds, rounded down: 441000 bytes at 176400 bytes per second give 2, not 2.5. A
    // result of 0 also stands for a length that is not known.
    return source->GetDataSize() / format->averageBytesPerSecond;
}

cIHBUnknown* CueTrackPlayerCreate()
{
    return static_cast<cICueTrackPlayer*>(new cCueTrackPlayer);
}
