// The track byte code interpreter of cCueTrackPlayer: one instruction a
// DoCommand, run by the timer callback until the track waits.
#include "HBFrame/Sound/CueMan/cCueTrackPlayer.h"

#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBSndPropertyCache.h"
#include "HBFrame/Sound/cIHBSndSys.h"

#include <algorithm>
#include <exception>
#include <limits>

using namespace nsCueReg;

namespace
{
constexpr int32 kMinInt = std::numeric_limits<int32>::min();

enum eOpcode : uint8
{
    kNote = 1,
    kNoteOn = 2,
    kNoteOff = 3,
    kLoadb = 4,
    kLoadl = 5,
    kSet = 6,
    kCall = 7,
    kReturn = 8,
    kWait = 9,
    kCallEntry = 10,
    kWaitNote = 11,
    kEnd = 12,
    kGoto = 13,
    kTest = 14,
    kAdd = 16,
    kSub = 17,
    kDiv = 18,
    kMul = 19,
    kCompare = 20,
    kLess = 21,
    kGreater = 22,
    kNot = 23,
    kRandom = 24,
    kAbs = 25,
    kStop = 27,
    kStopIfZero = 28,
    kLoadIndirect = 31,
    kGotoMark = 32,
    kSetMark = 33,
    kCallback = 34,
    kListAdd = 35,
    kListRemove = 36,
    kListClear = 37,
    kListSetCriterion = 38,
    kListChoose = 39,
    kGreaterToo = 40,
    kNand = 41,
    kOr = 42,
    kNor = 43,
    kXor = 44,
    kClampMax = 45,
    kClampMin = 46,
    kInc = 47,
    kDec = 48,
    kEval = 49,
    kPlayTrack = 50,
    kKillTrack = 51,
    kJumpZero = 62,
    kJumpNotZero = 63,
    kJumpGreater = 64,
    kJumpLess = 65,
    kJumpGreaterEqual = 66,
    kJumpLessEqual = 67,
    kSetList = 68,
    kSeqGroupJoin = 69,
    kSeqGroupKill = 70,
    kSeqGroupKillToo = 71,
    kAppData = 72,
    kSeqGroupId = 73,
    kSetToo = 74,
    kSetLocalTarget = 75,
    kSetTargetLocal = 76,
    kWaitWhileNotEqual = 77,
    kWaitWhileEqual = 78,
    kWaitWhileLessEqual = 79,
    kWaitWhileGreaterEqual = 80,
    kWaitWhileLess = 81,
    kWaitWhileGreater = 82,
    kDuck = 83,
    kUnduck = 84,
    kCompareRange = 85,
    kSetLocalGlobal = 86,
    kSetGlobalLocal = 87,
    kThrow = 88,
    kSetInstanceGlobal = 89,
    kStopTrack = 90,
    kSetChannel = 91,
    kPlayChannel = 92,
    kListIndex = 95,
    kSetDirect = 96,
    kSetIndirect = 97,
};

// Keeps the low 32 bits, so sums and products formed in 64 bits wrap round instead of overflowing
// a signed int: 2147483647 + 1 comes back as -2147483648.
int32 Wrapped(int64 value)
{
    return int32(uint32(uint64(value)));
}

// The player of a track definition's instance, for the enumerations of
// the kill and stop instructions.
bool MatchesInstance(cIHBSndUpdateTarget* target, uint32 instance, cJXAutoRefCount<cICueTrackPlayer>& found)
{
    cJXAutoRefCount<cICueTrackPlayer> track;
    cJXAutoRefCount<cIHBPersistResource> definition;
    // Each step depends on the one before. A target that is no track player, or whose definition
    // cannot be had as a persistent resource, counts as a mismatch and not as an error.
    if (!target || !target->QueryInterface(cICueTrackPlayer::kIID, track.AsPPVoidParam()) || !track ||
        !track->GetTrackDef(cIHBPersistResource::kIID, definition.AsPPVoidParam()) || !definition ||
        definition->GetKey().instance != instance)
        return false;
    // Written on a match only, so callers may use it just when the function returned true.
    found = track;
    return true;
}

// Answers true for a target that does not match and false once it has killed one, so false marks
// the search as done.
bool EnumFunc_KillTrack(cIHBSndUpdateTarget* target, uint32 instance, void*)
{
    cJXAutoRefCount<cICueTrackPlayer> track;
    if (!MatchesInstance(target, instance, track))
        return true;
    track->AsIHBSnd()->Kill();
    return false;
}

bool EnumFunc_StopTrack(cIHBSndUpdateTarget* target, uint32 instance, void*)
{
    cJXAutoRefCount<cICueTrackPlayer> track;
    if (!MatchesInstance(target, instance, track))
        return true;
    track->AsIHBSnd()->Stop();
    return false;
}
} // namespace

// --- Reporting -------------------------------------------------------------

void cCueTrackPlayer::FlowError(const char* message)
{
    // Without an engine the report still goes to the static handler, so an error is not lost.
    if (cICueMan* engine = Engine())
        engine->HandleTrackFlowError(this, message);
    else
        cCueMan::HandleTrackFlowControlError(this, message);
}

void cCueTrackPlayer::BrokenCode(const char* message)
{
    FlowError(message);
    // The handler called by FlowError may already have ended the track, so the kill is made only
    // if it is still running. Either way, callers must give up the instruction at once.
    if (mbRunning)
        Kill();
}

// --- Operands ----------------------------------------------------------------

bool cCueTrackPlayer::FetchRegister(int32& reg)
{
    uint8 byte = 0;
    if (!mCursor.FetchUint8(byte))
    {
        BrokenCode("Track code runs past the end of its data block");
        return false;
    }
    reg = byte;
    if (byte >= kByteCodeRegisterCount)
    {
        FlowError("Illegal Register Id");
        reg = 1;
    }
    return true;
}

bool cCueTrackPlayer::FetchRegisters(int32* regs, int count)
{
    for (int i = 0; i < count; ++i)
        if (!FetchRegister(regs[i]))
            return false;
    return true;
}

bool cCueTrackPlayer::FetchInt32(int32& out)
{
    if (mCursor.FetchInt32(out))
        return true;
    BrokenCode("Track code runs past the end of its data block");
    return false;
}

// The offset is a position in the current block, in the same terms as mCursor.Position(), and not
// a distance from the jump instruction.
bool cCueTrackPlayer::Jump(int32 offset)
{
    if (mCursor.MoveTo(offset))
        return true;
    BrokenCode("Jump outside the track data block");
    return false;
}

void cCueTrackPlayer::Store(int32 reg, int32 value, const char* failure)
{
    if (!StoreRegister(reg, value, false) && failure)
        FlowError(failure);
}

// Moves back to the opcode, so that the whole instruction is decoded and its registers read afresh
// after the wait. This is how waiting instructions poll without blocking the update. It must come
// after the operands are fetched, since fetching would move the cursor on again.
void cCueTrackPlayer::Retry(Offset start)
{
    mCursor.MoveTo(start);
    mWaitMs = kRetryMs;
}

// --- The timer callback ------------------------------------------------------

void cCueTrackPlayer::RemoveFinishedChildren()
{
    std::erase_if(mChildren, [](cIHBSnd* child) { return !child->IsPlaying(); });
}

// Moves one register toward a target at a rate per second. With value 0, target 1000 and rate 500,
// a callback of 100 ms stores 0 + 500 * 100 / 1000 = 50.
void cCueTrackPlayer::RunRamp(int32 elapsedMs)
{
    if (Register(kRegRampActive) == 0)
        return;
    // The ramped register is itself named by a register, so a single ramp can serve volume, fader
    // or any other value, but only one of them at a time.
    const int32 ramped = Register(kRegRampRegister);
    const int64 value = Register(ramped);
    const int64 target = Register(kRegRampTarget);
    const int64 rate = Register(kRegRampRate);
    if (rate == 0)
        SetRegisterVal(kRegRampActive, 0, false);
    // Only the size of the rate counts; the sign is chosen so that the value approaches the
    // target. Going from 800 down to 200 at rate 500, the comparison gives true == false, so the
    // step is -500.
    const int64 step = (rate > 0) == (value < target) ? rate : -rate;
    int64 next = value + step * elapsedMs / 1000;
    // Ends the ramp only when the target would be passed, and stores the target itself rather than
    // the overshoot. A value that lands exactly on it leaves the ramp active; a later step then
    // leads away from the target, passes this test and ends it.
    if ((step > 0 && next > target) || (step < 0 && next < target))
    {
        SetRegisterVal(kRegRampActive, 0, false);
        next = target;
    }
    SetRegisterVal(ramped, Wrapped(next), false);
}

void cCueTrackPlayer::RunInstructions()
{
    int32 counter = 0;
    // Evaluated again after every instruction, because any of them may end the track or set a
    // wait.
    while (mbRunning && mWaitMs == 0)
    {
        try
        {
            DoCommand();
        }
        catch (const std::exception&)
        {
            // An exception ends only the instruction that threw it. The loop goes on from wherever
            // the cursor was left, unless the report ended the track.
            FlowError("Unknown exception while executing instruction");
        }
        // The loop is not broken here. It ends because the error handler kills the track by
        // default, which clears the running condition.
        if (counter >= kInstructionsPerCallback)
            FlowError("Too many instructions executed without wait (infinite loop?)");
        ++counter;
        // Pausing is not part of the loop condition, so an instruction that pauses the track has
        // to be caught here.
        if (mbPaused)
            break;
    }
}

void cCueTrackPlayer::CountDownNote()
{
    if (mNoteLength == 0)
        return;
    // The count reaches zero even without a channel, so an old length cannot stop a channel that
    // is attached later.
    if (--mNoteLength == 0 && mpChannel)
        mpChannel->Stop();
}

bool cCueTrackPlayer::HandleTimerCallback(int32 elapsedMs)
{
    if (mbPaused)
        return true;
    // Keeps the player alive to the end of the callback: a kill further down, or one made by an
    // instruction, may release the last outside reference while members are still in use.
    cJXAutoRefCount<cCueTrackPlayer> alive(this);
    RemoveFinishedChildren();
    // Depends on the finished children having been removed just before; otherwise a player with
    // nothing left to sound would stay for one more callback.
    if (!mbRunning && mChildren.empty())
    {
        Kill();
        return true;
    }
    RunRamp(elapsedMs);
    // Tested after the ramp has moved, so a fade that completes in this callback ends the player
    // now, before another instruction can run.
    if (mbKillAfterFade && Register(kRegRampActive) == 0)
    {
        mbKillAfterFade = false;
        Kill();
        return true;
    }
    // Takes off no more than what is left: a wait of 40 with callbacks of 16 ms goes 24, 8, 0, and
    // the surplus 8 ms are not carried over. A negative wait, say -5, is its own minimum and
    // becomes 0 here, so it costs one callback.
    if (mWaitMs != 0)
        mWaitMs -= std::min(mWaitMs, elapsedMs);
    if (!mbPaused)
        RunInstructions();
    // Runs after the instructions, so a note of length 1 started in this callback is stopped again
    // in the same one.
    CountDownNote();
    return true;
}

bool cCueTrackPlayer::Step()
{
    if (!IsPlaying())
        PlayPause();
    // Set after the possible start, so the player ends up paused whichever way it came here. A
    // pending wait does not hold back the instruction that follows.
    mbPaused = true;
    return DoCommand();
}

// --- Instructions ------------------------------------------------------------

bool cCueTrackPlayer::DoCommand()
{
    // Taken before the opcode is fetched, because Retry needs the address of the opcode and not of
    // its operands.
    const Offset start = mCursor.Position();
    uint8 opcode = 0;
    if (!mCursor.FetchUint8(opcode))
    {
        BrokenCode("Track code runs past the end of its data block");
        return true;
    }
    mbInInstruction = true;
    const bool result = ExecuteOpcode(opcode, start);
    mbInInstruction = false;
    return result;
}

bool cCueTrackPlayer::DoNote()
{
    int32 regs[2];
    if (!FetchRegisters(regs, 2))
        return true;
    Register(regs[0]);
    // Set before the note starts; the countdown at the end of the callback works on this value.
    mNoteLength = Register(regs[1]);
    if (!NoteOn())
    {
        Register(kRegPatch);
        FlowError("Could not set patch - file or resource not found");
    }
    return true;
}

bool cCueTrackPlayer::DoCall(uint8 opcode)
{
    int32 operand = 0;
    if (!FetchInt32(operand))
        return true;
    if (mCallStack.size() >= kMaxCallDepth)
    {
        BrokenCode("Call stack overflow");
        return true;
    }
    // Captured after the operand is read and before the cursor moves, so the return continues with
    // the instruction after the call, in the caller's block.
    tReturn back{mCursor.Block(), mCursor.Position()};
    if (opcode == kCall)
    {
        // For a plain call the operand is a position in the current block. The return address is
        // pushed only if the jump succeeded, so a failed call leaves no stray entry on the stack.
        if (Jump(operand))
            mCallStack.push_back(std::move(back));
        return true;
    }
    cICueMan* engine = Engine();
    cICueTrackDataBlock* block = nullptr;
    uint32 offset = 0;
    // Here the operand is the id of an entry point, which the engine resolves to a block and an
    // offset. The cursor then enters that block, which may differ from the current one.
    if (!engine || !engine->GetTrackDataBlockAndOffset(uint32(operand), &block, offset) ||
        !mCursor.Enter(block, offset))
    {
        BrokenCode("Call of an unknown entry point");
        return true;
    }
    mCallStack.push_back(std::move(back));
    return true;
}

bool cCueTrackPlayer::DoReturn()
{
    if (mCallStack.empty())
    {
        // Ends the code but does not kill the player, so sounds it started can play out before the
        // timer callback removes it.
        EndRunning();
        return true;
    }
    tReturn back = std::move(mCallStack.back());
    mCallStack.pop_back();
    if (!mCursor.Enter(back.block, back.offset))
        BrokenCode("Return outside the track data block");
    return true;
}

bool cCueTrackPlayer::ExecuteArithmetic(uint8 opcode)
{
    // The first register is both left operand and destination. Both values are read before the
    // store, so naming the same register twice works: adding a register to itself doubles it.
    int32 regs[2];
    if (!FetchRegisters(regs, 2))
        return true;
    const int32 a = Register(regs[0]);
    const int32 b = Register(regs[1]);
    int64 result = 0;
    switch (opcode)
    {
    case kAdd:
        result = int64(a) + b;
        break;
    case kSub:
        result = int64(a) - b;
        break;
    case kMul:
        result = int64(a) * b;
        break;
    case kDiv:
        // The smallest int divided by -1 would be 2147483648, which does not fit and is undefined
        // in C++, so it is caught together with a zero divisor. After either report the result
        // stays 0 and is stored as such.
        if (b == 0 || (a == kMinInt && b == -1))
            FlowError(b == 0 ? "Division by zero" : "Division overflow");
        else
            result = a / b;
        break;
    case kCompare:
        // Returns without a store, so the compared register keeps its value. The 64-bit difference
        // matters at the extremes: -2147483648 - 1 stays negative here, where 32 bits would wrap
        // to a positive number.
        SetFlags(int64(a) - b);
        return true;
    case kLess:
        result = a < b;
        break;
    case kGreater:
    case kGreaterToo:
        result = a > b;
        break;
    case kNand:
        // Nand and nor are logical and give 0 or 1, while or and xor work on bits. For 6 and 3,
        // nand and nor both give 0, or gives 7 and xor gives 5.
        result = a == 0 || b == 0;
        break;
    case kOr:
        result = a | b;
        break;
    case kNor:
        result = a == 0 && b == 0;
        break;
    case kXor:
        result = a ^ b;
        break;
    default:
        return true;
    }
    Store(regs[0], Wrapped(result), nullptr);
    return true;
}

bool cCueTrackPlayer::ExecuteJump(uint8 opcode)
{
    int32 offset = 0;
    // The offset is read whether or not the jump is taken; otherwise the untaken case would go on
    // to execute the operand bytes.
    if (!FetchInt32(offset))
        return true;
    // Stands for any opcode that is not listed in the switch, which makes such a jump
    // unconditional.
    bool taken = true;
    switch (opcode)
    {
    case kJumpZero:
        taken = mbZero;
        break;
    case kJumpNotZero:
        taken = !mbZero;
        break;
    case kJumpGreater:
        taken = mbPositive && !mbZero;
        break;
    case kJumpLess:
        taken = mbNegative && !mbZero;
        break;
    case kJumpGreaterEqual:
        taken = mbPositive || mbZero;
        break;
    case kJumpLessEqual:
        taken = mbNegative || mbZero;
        break;
    default:
        break;
    }
    if (taken)
        Jump(offset);
    return true;
}

bool cCueTrackPlayer::ExecuteWaitWhile(uint8 opcode, Offset start)
{
    int32 regs[2];
    if (!FetchRegisters(regs, 2))
        return true;
    // Read anew on every retry, so the wait ends once a ramp, a child or other code changes one of
    // the registers. For example, waiting while 5 >= 5 continues after 2 ms as soon as the first
    // register drops to 4.
    const int32 a = Register(regs[0]);
    const int32 b = Register(regs[1]);
    bool wait = false;
    switch (opcode)
    {
    case kWaitWhileNotEqual:
        wait = a != b;
        break;
    case kWaitWhileEqual:
        wait = a == b;
        break;
    case kWaitWhileLessEqual:
        wait = a <= b;
        break;
    case kWaitWhileGreaterEqual:
        wait = a >= b;
        break;
    case kWaitWhileLess:
        wait = a < b;
        break;
    default:
        wait = a > b;
        break;
    }
    if (wait)
        Retry(start);
    return true;
}

bool cCueTrackPlayer::DoListIndex()
{
    int32 regs[2];
    if (!FetchRegisters(regs, 2))
        return true;
    if (!mpActiveList)
    {
        FlowError("CueList is NULL");
        return true;
    }
    const uint32 count = mpActiveList->NumItems();
    // Tested before count - 1 is formed, which would wrap to a huge unsigned value for an empty
    // list. The destination register is left as it was.
    if (count == 0)
    {
        FlowError("Attempt to index empty cuelist");
        return true;
    }
    const int32 index = Register(regs[1]);
    int32 item = 0;
    // Indexes past the end give the last item: with 4 items, index 9 reads item 3. A negative
    // index never reaches the list and stores 0.
    if (index >= 0)
        mpActiveList->GetValueByIndex(std::min(uint32(index), count - 1), &item);
    Store(regs[0], item, nullptr);
    return true;
}

bool cCueTrackPlayer::ExecuteList(uint8 opcode)
{
    if (opcode == kListIndex)
        return DoListIndex();
    int32 reg = 0;
    // Clearing is the one list instruction without an operand, so fetching a register for it would
    // swallow the next opcode.
    if (opcode != kListClear && !FetchRegister(reg))
        return true;
    const int32 value = opcode == kListClear ? 0 : Register(reg);
    switch (opcode)
    {
    case kListAdd:
        if (mpActiveList)
            mpActiveList->Add(value);
        break;
    case kListRemove:
        if (mpActiveList)
            mpActiveList->Remove(value);
        break;
    case kListClear:
        if (mpActiveList)
            mpActiveList->RemoveAll();
        break;
    case kListSetCriterion:
        if (mpActiveList)
            mpActiveList->SetCriterion(value);
        break;
    case kListChoose:
        if (!mpActiveList)
            FlowError("CueList is NULL");
        else if (mpActiveList->NumItems() == 0)
            FlowError("Attempt to choose from empty cuelist");
        else
            Store(reg, mpActiveList->Choose(), nullptr);
        break;
    case kSetList:
        // Released first, so a failed lookup leaves no list at all rather than the previous one,
        // and the check below can detect the failure.
        mpActiveList = nullptr;
        if (value == 0)
            mpActiveList = mpOwnList;
        else if (cICueMan* engine = Engine())
            engine->GetCueList(uint32(value), cICueList::kIID, mpActiveList.AsPPVoidParam());
        if (!mpActiveList)
            FlowError("Undefined Cue List");
        break;
    default:
        break;
    }
    return true;
}

bool cCueTrackPlayer::DoSeqGroupJoin(Offset start)
{
    int32 reg = 0;
    if (!FetchRegister(reg))
        return true;
    cICueMan* engine = Engine();
    if (!engine)
        return true;
    const uint32 group = uint32(Register(reg));
    cIHBSnd* current = nullptr;
    engine->GetSequenceGroupSnd(group, &current);
    // The group is free if it has no sound, if this track already holds it, or if its sound has
    // finished. This is also where a retried join ends up once the old sound has faded out.
    if (!current || current == static_cast<cIHBSnd*>(this) || !current->IsPlaying())
    {
        engine->SetSequenceGroupSnd(group, this);
        return true;
    }
    cJXAutoRefCount<cIHBSndRegisterSet> other;
    if (!current->QueryInterface(cIHBSndRegisterSet::kIID, other.AsPPVoidParam()) || !other)
    {
        current->Kill();
        return true;
    }
    // With its fader already at 0 there is nothing to fade, so the sound is ended directly.
    if (other->GetRegisterVal(kRegFader) == 0)
    {
        current->Kill();
        return true;
    }
    // The instruction comes back here every few milliseconds while the old sound plays, so a fade
    // already under way is recognised and not set up again. The ramp register holds the key that
    // Prop gives, so the comparison uses that form as well.
    const bool fading = other->GetRegisterVal(kRegRampActive) != 0 &&
                        uint32(other->GetRegisterVal(kRegRampRegister)) == Prop(kRegFader);
    if (!fading)
    {
        // Rate and register are written before the ramp is switched on, so it never runs with the
        // settings of an earlier one. At 50000 per second a 20 ms callback moves the fader by
        // 1000.
        other->SetRegisterVal(kRegRampRate, kSequenceFadeRate, false);
        other->SetRegisterVal(kRegRampRegister, int32(Prop(kRegFader)), false);
        other->SetRegisterVal(kRegRampActive, 1, false);
    }
    Retry(start);
    return true;
}

bool cCueTrackPlayer::DoSeqGroupKill()
{
    int32 reg = 0;
    if (!FetchRegister(reg))
        return true;
    const int32 group = Register(reg);
    cICueMan* engine = Engine();
    if (group == 0)
    {
        FlowError("kTrackCmdSeqGroupKill: No group ID");
        return true;
    }
    if (!engine)
        return true;
    cIHBSnd* current = nullptr;
    engine->GetSequenceGroupSnd(uint32(group), &current);
    // Takes a free group as the join does, but resolves a conflict the other way round: if another
    // sound is playing in the group, it is this track that ends.
    if (!current || current == static_cast<cIHBSnd*>(this))
        engine->SetSequenceGroupSnd(uint32(group), this);
    else if (current->IsPlaying())
        Kill();
    return true;
}

bool cCueTrackPlayer::ExecuteSequenceGroup(uint8 opcode, Offset start)
{
    if (opcode == kSeqGroupJoin)
        return DoSeqGroupJoin(start);
    if (opcode != kSeqGroupId)
        return DoSeqGroupKill();
    int32 regs[2];
    if (!FetchRegisters(regs, 2))
        return true;
    const int32 group = Register(regs[0]);
    if (group == 0)
    {
        FlowError("Illegal sequence group ID");
        return true;
    }
    cIHBSnd* current = nullptr;
    if (cICueMan* engine = Engine())
        engine->GetSequenceGroupSnd(uint32(group), &current);
    // Gives 0 when the group has no sound or there is no engine, so track code can test the result
    // before using it as a sound id.
    Store(regs[1], current ? int32(current->GetID()) : 0, nullptr);
    return true;
}

bool cCueTrackPlayer::FetchObjectRequest(int32* regs, int32& object)
{
    // Operands are consumed before the object is checked, so a request without an object still
    // leaves the cursor on the next instruction.
    if (!FetchRegisters(regs, 3))
        return false;
    object = Register(kRegGameObject);
    if (object != 0)
        return true;
    FlowError("App data request has no game object id\n");
    return false;
}

bool cCueTrackPlayer::DoAppData()
{
    int32 regs[3];
    int32 object = 0;
    if (!FetchObjectRequest(regs, object))
        return true;
    int32 out = 0;
    cICueMan* engine = Engine();
    // The third operand's register selects the field and the first one receives the answer. On
    // failure the destination is not touched.
    if (!engine || !engine->GetSourceDataField(object, Register(regs[2]), &out))
        FlowError("Illegal source parameter request");
    else
        Store(regs[0], out, nullptr);
    return true;
}

bool cCueTrackPlayer::DoSetLocalGlobal()
{
    int32 regs[2];
    if (!FetchRegisters(regs, 2))
        return true;
    cIHBSndPropertyCache* cache = mpSoundSystem ? mpSoundSystem->GetSndPropertyCache() : nullptr;
    if (!cache)
        FlowError("Could not get global property cache at kTrackCmdSetLocalGlobal");
    else if (!cache->SetGlobalProperty(uint32(Register(regs[0])), uint32(Register(regs[1]))))
        FlowError("Could not set global property at kTrackCmdSetLocalGlobal");
    return true;
}

bool cCueTrackPlayer::DoSetGlobalLocal()
{
    int32 reg = 0;
    uint32 property = 0;
    if (!FetchRegister(reg))
        return true;
    // Unlike the opposite direction, the property id is a 32-bit constant in the code and not the
    // content of a register.
    if (!mCursor.FetchUint32(property))
    {
        BrokenCode("Track code runs past the end of its data block");
        return true;
    }
    cIHBSndPropertyCache* cache = mpSoundSystem ? mpSoundSystem->GetSndPropertyCache() : nullptr;
    AnyUint32 value(0);
    if (!cache)
        FlowError("Could not get global property cache at kTrackCmdSetGlobalLocal");
    else if (!cache->GetGlobalProperty(property, &value))
    {
        // Discards anything a failed lookup may have left. The store below happens in every case,
        // so after an error the register holds 0 and not a stale value.
        value.Set(0);
        FlowError("Could not get global property at kTrackCmdSetGlobalLocal");
    }
    Store(reg, int32(value.Get()), "Could not set local property at kTrackCmdSetGlobalLocal");
    return true;
}

bool cCueTrackPlayer::DoSetInstanceGlobal()
{
    int32 regs[3];
    int32 object = 0;
    if (!FetchObjectRequest(regs, object))
        return true;
    cIHBSndPropertyCache* cache = mpSoundSystem ? mpSoundSystem->GetSndPropertyCache() : nullptr;
    if (!cache)
        FlowError("Could not get global property cache");
    else if (!cache->SetInstanceProperty(uint32(object), uint32(Register(regs[2])),
                                         uint32(Register(regs[0]))))
        FlowError("Could not set global property");
    return true;
}

bool cCueTrackPlayer::ExecuteGlobal(uint8 opcode)
{
    switch (opcode)
    {
    case kSetLocalGlobal:
        return DoSetLocalGlobal();
    case kSetGlobalLocal:
        return DoSetGlobalLocal();
    case kSetInstanceGlobal:
        return DoSetInstanceGlobal();
    default:
        return DoAppData();
    }
}

bool cCueTrackPlayer::DoKillOrStopTrack(bool kill)
{
    int32 reg = 0;
    if (!FetchRegister(reg))
        return true;
    const int32 id = Register(reg);
    // Id 0 means this track itself for a kill; a stop with id 0 does nothing.
    if (id == 0)
    {
        if (kill)
            Kill();
        return true;
    }
    // The id is compared with the instance of each target's definition, not with a sound id, so
    // the match may also be this very track.
    if (mpSoundSystem)
        mpSoundSystem->EnumerateTargets(kill ? &EnumFunc_KillTrack : &EnumFunc_StopTrack, uint32(id),
                                        nullptr);
    return true;
}

bool cCueTrackPlayer::ExecuteTarget(uint8 opcode)
{
    int32 regs[2];
    if (!FetchRegisters(regs, 2))
        return true;
    // Only the second operand is read as a register of this track; the first stays a register
    // number, to be applied to whichever register set the opcode addresses.
    const int32 value = Register(regs[1]);
    if (opcode == kThrow)
        FlowError("Track threw an exception (throw instruction)");
    if (opcode == kSetLocalTarget)
    {
        if (mpTarget && !mpTarget->SetRegisterVal(regs[0], value, false))
            FlowError("Could not set register at kTrackCmdSetLocalTarget");
    }
    else if (opcode == kSetTargetLocal)
        Store(regs[0], value, "Could not set local property at kTrackCmdSetTargetLocal");
    else if (mpChannelRegs)
        mpChannelRegs->SetRegisterVal(regs[0], value, false);
    return true;
}

bool cCueTrackPlayer::ExecuteFlow(uint8 opcode, Offset start)
{
    int32 reg = 0;
    switch (opcode)
    {
    case kCall:
    case kCallEntry:
        return DoCall(opcode);
    case kReturn:
        return DoReturn();
    case kEnd:
        EndRunning();
        return true;
    case kGoto:
    {
        int32 offset = 0;
        if (FetchInt32(offset))
            Jump(offset);
        return true;
    }
    case kWait:
        // A value of 0 is no wait at all and execution goes straight on, so a loop waiting on such
        // a register runs into the instruction limit.
        if (FetchRegister(reg))
            mWaitMs = Register(reg);
        return true;
    case kWaitNote:
        // Polls through Retry until the channel is silent. Without a channel there is nothing to
        // wait for and the track continues.
        if (mpChannel && mpChannel->IsPlaying())
            Retry(start);
        return true;
    case kGotoMark:
        mCursor.MoveTo(mMark);
        return true;
    case kSetMark:
        // The position after this instruction, so going to the mark does not set it again.
        mMark = mCursor.Position();
        return true;
    default:
        return true;
    }
}

bool cCueTrackPlayer::ExecuteOpcode(uint8 opcode, Offset start)
{
    int32 regs[3] = {};
    int32 immediate = 0;
    uint8 byte = 0;
    // Every branch has to consume exactly the operands of its opcode before returning, on its
    // error paths too if the track may survive them.
    switch (opcode)
    {
    case kNote:
        return DoNote();
    case kNoteOn:
        // The operand byte has to be taken off the code although its value is not passed on.
        if (mCursor.FetchUint8(byte))
            NoteOn();
        else
            BrokenCode("Track code runs past the end of its data block");
        return true;
    case kNoteOff:
        if (!mCursor.FetchUint8(byte))
        {
            BrokenCode("Track code runs past the end of its data block");
            return true;
        }
        // The only instruction whose answer can be false. The timer loop ignores it, but Step
        // returns it to its caller.
        return mpChannel ? mpChannel->Stop() : true;
    case kLoadb:
        if (FetchRegister(regs[0]))
        {
            // The byte is unsigned, so 255 is stored as 255 and not as -1; negative constants need
            // the 32-bit load.
            if (mCursor.FetchUint8(byte))
                Store(regs[0], byte, "Could not set register at kTrackCmdLoadb");
            else
                BrokenCode("Track code runs past the end of its data block");
        }
        return true;
    case kLoadl:
        if (FetchRegister(regs[0]) && FetchInt32(immediate))
            Store(regs[0], immediate, "Could not set register at kTrackCmdLoadl");
        return true;
    case kSet:
    case kSetToo:
        if (FetchRegisters(regs, 2))
            Store(regs[0], Register(regs[1]), "Could not set local property at kTrackCmdSet");
        return true;
    case kCall:
    case kReturn:
    case kWait:
    case kCallEntry:
    case kWaitNote:
    case kEnd:
    case kGoto:
    case kGotoMark:
    case kSetMark:
        return ExecuteFlow(opcode, start);
    case kTest:
        if (FetchRegister(regs[0]))
            SetFlags(Register(regs[0]));
        return true;
    // Accepted as instructions without operands or effect, so they do not reach the illegal
    // instruction report.
    case 15:
    case 29:
    case 30:
    case 93:
    case 94:
        return true;
    case kAdd:
    case kSub:
    case kDiv:
    case kMul:
    case kCompare:
    case kLess:
    case kGreater:
    case kGreaterToo:
    case kNand:
    case kOr:
    case kNor:
    case kXor:
        return ExecuteArithmetic(opcode);
    case kNot:
        if (FetchRegister(regs[0]))
            Store(regs[0], Register(regs[0]) == 0 ? 1 : 0, nullptr);
        return true;
    case kInc:
    case kDec:
        if (FetchRegister(regs[0]))
            Store(regs[0], Wrapped(int64(Register(regs[0])) + (opcode == kInc ? 1 : -1)), nullptr);
        return true;
    case kAbs:
        if (FetchRegister(regs[0]))
        {
            const int32 value = Register(regs[0]);
            // The smallest int has no positive counterpart and negating it would overflow, so it
            // stays as it is.
            Store(regs[0], value == kMinInt ? value : (value < 0 ? -value : value), nullptr);
        }
        return true;
    case kRandom:
        if (FetchRegisters(regs, 3))
        {
            const int32 low = Register(regs[1]);
            const int32 high = Register(regs[2]);
            cICueMan* engine = Engine();
            // The upper bound is passed first. Without an engine the lower bound serves as the
            // result, which keeps the value in range.
            Store(regs[0], engine ? engine->Random(high, low) : low, nullptr);
        }
        return true;
    case kClampMax:
    case kClampMin:
        if (FetchRegister(regs[0]) && FetchInt32(immediate))
        {
            const int32 value = Register(regs[0]);
            // With a limit of 100, the max form turns 120 into 100 and the min form turns 80 into
            // 100. A value within the limit is not stored again, so the comparison flags keep
            // their earlier state.
            if (opcode == kClampMax ? value > immediate : value < immediate)
                Store(regs[0], immediate, nullptr);
        }
        return true;
    case kEval:
        if (FetchRegister(regs[0]))
            Register(regs[0]);
        return true;
    case kStop:
        Stop();
        return true;
    case kStopIfZero:
        if (FetchRegister(regs[0]) && Register(regs[0]) == 0)
            Stop();
        return true;
    case kLoadIndirect:
        // The second register holds the number of the register to read: if it contains 12 and
        // register 12 contains 700, then 700 is stored. That inner number is not limited to the
        // range a byte operand has.
        if (FetchRegisters(regs, 2))
            Store(regs[0], Register(Register(regs[1])), nullptr);
        return true;
    case kCallback:
        // The operands are fetched ahead of the engine test, so the cursor moves past them even
        // when there is no engine to call.
        if (cICueMan* engine = Engine(); FetchRegisters(regs, 2) && engine)
            engine->Callback(Register(regs[0]), Register(regs[1]));
        return true;
    case kListAdd:
    case kListRemove:
    case kListClear:
    case kListSetCriterion:
    case kListChoose:
    case kSetList:
    case kListIndex:
        return ExecuteList(opcode);
    case kPlayTrack:
        if (FetchRegister(regs[0]))
        {
            const int32 id = Register(regs[0]);
            // Whether the child really started is deliberately dropped by the cast, so the track
            // carries on without it.
            id == 0 ? FlowError("Attempt to playtrack 0") : void(StartSndDependent(uint32(id)));
        }
        return true;
    case kKillTrack:
    case kStopTrack:
        return DoKillOrStopTrack(opcode == kKillTrack);
    case kJumpZero:
    case kJumpNotZero:
    case kJumpGreater:
    case kJumpLess:
    case kJumpGreaterEqual:
    case kJumpLessEqual:
        return ExecuteJump(opcode);
    case kSeqGroupJoin:
    case kSeqGroupKill:
    case kSeqGroupKillToo:
    case kSeqGroupId:
        return ExecuteSequenceGroup(opcode, start);
    case kAppData:
    case kSetLocalGlobal:
    case kSetGlobalLocal:
    case kSetInstanceGlobal:
        return ExecuteGlobal(opcode);
    case kSetLocalTarget:
    case kSetTargetLocal:
    case kThrow:
    case kSetChannel:
        return ExecuteTarget(opcode);
    case kWaitWhileNotEqual:
    case kWaitWhileEqual:
    case kWaitWhileLessEqual:
    case kWaitWhileGreaterEqual:
    case kWaitWhileLess:
    case kWaitWhileGreater:
        return ExecuteWaitWhile(opcode, start);
    case kDuck:
        if (cICueMan* engine = Engine())
            engine->DuckMapSetSndobPri(this, Register(kRegDuckPriority));
        return true;
    case kUnduck:
        if (cICueMan* engine = Engine())
            engine->DuckMapSetSndobPri(this, 0);
        return true;
    case kCompareRange:
        if (FetchRegisters(regs, 3))
        {
            const int32 a = Register(regs[0]);
            const int32 low = Register(regs[1]);
            const int32 high = Register(regs[2]);
            // Sets the flags directly, so here the zero flag means outside the range. For the
            // range 1 to 10, a value of 5 sets negative and positive and clears zero, while 12
            // sets negative and zero.
            mbNegative = a > low;
            mbPositive = a < high;
            mbZero = a < low || a > high;
        }
        return true;
    case kPlayChannel:
        // Passes this track's own argument registers on, so changes made to them by the code take
        // effect for the channel.
        if (mpChannel)
            mpChannel->Play(Register(kRegArg0), Register(kRegArg1), Register(kRegArg2), Register(kRegArg3));
        return true;
    case kSetDirect:
    case kSetIndirect:
    {
        int32 target = 0;
        int32 source = 0;
        // Operands here are full 32-bit ids, so these two instructions reach registers that a byte
        // operand cannot name, and no range check applies.
        if (FetchInt32(target) && FetchInt32(source))
        {
            const int32 value = Register(source);
            // If the source register holds 7 and register 7 holds 42, the direct form stores 7 and
            // the indirect form stores 42.
            Store(target, opcode == kSetDirect ? value : Register(value),
                  opcode == kSetDirect ? "Could not set local property at kTrackCmdSetDirect"
                                       : "Could not set local property at kTrackCmdSetIndirect");
        }
        return true;
    }
    default:
        // The operand count of an unknown opcode cannot be known, so if the handler lets the track
        // live, the very next byte is decoded as an opcode.
        FlowError("Illegal Instruction");
        return true;
    }
}
