/*
 * Implements a prop as a box with a small state, timers that drive that state, and a saved record.
 * The time of day and the simulator date each feed a bit of mTimerBits through SetPropTimerState,
 * which calls SetState when the full set of bits is gained or lost. SetState announces the change
 * and may show the matching frame on the animated models. Two flags track whether the prop is
 * filed in the occupant manager and shown in the renderer, and showing it files it first. Saving
 * and loading walk the fields through the same templates, so both keep one order.
 */
#include "VQMLib/Occupants/cVQMPropOccupant.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Occupants/VQMOccupantAnimation.h"
#include "VQMLib/Properties/VQMPropTypeList.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using PropLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

const VQMOccupantAllocation sPropAllocation{sizeof(cVQMPropOccupant)};

// Model lists this short stay on the stack.
constexpr int kPercent = 100;
// A date interval of exactly this length is treated as a calendar year by TickSimulatorDate, not
// as a count of days.
constexpr uint32 kDaysInYearInterval = 365;

// Hours are kept in tenths in one byte: trunc(hours × 10), held to the
// byte's range so that an hour outside it cannot wrap to another time.
uint8 HourTenths(float hours)
{
    // Truncation loses the second decimal: 7.25 becomes 72 and reads back as 7.2, while 30 is held
    // at 255.
    const float tenths = std::trunc(hours * 10.0f);
    // Written as a negated test so that NaN, which fails every comparison, also ends as 0 instead
    // of reaching the integer cast.
    if (!(tenths > 0.0f))
        return 0;
    return tenths >= 255.0f ? uint8(255) : uint8(tenths);
}

// The overload chosen by a field's type sets its width in the record, so changing a member's type
// changes the saved format.
struct PropFieldWriter
{
    cIHBOStream& mStream;
    void operator()(const float& value) const { mStream.SetFloat32(value); }
    void operator()(const int8& value) const { mStream.SetSint8(value); }
    void operator()(const uint8& value) const { mStream.SetUint8(value); }
    void operator()(const uint32& value) const { mStream.SetUint32(value); }
};

// Must mirror PropFieldWriter type for type. The non-const references rule out conversions, so a
// field of an unlisted type does not compile.
struct PropFieldReader
{
    cIHBIStream& mStream;
    void operator()(float& value) const { mStream.GetFloat32(value); }
    void operator()(int8& value) const { mStream.GetSint8(value); }
    void operator()(uint8& value) const { mStream.GetUint8(value); }
    void operator()(uint32& value) const { mStream.GetUint32(value); }
};

} // namespace

cVQMPropOccupant::cVQMPropOccupant() : cVQMOccupant(kTypeProp) {}

cVQMPropOccupant::~cVQMPropOccupant() = default;

void* cVQMPropOccupant::operator new(std::size_t size)
{
    // The size is passed on because a subclass that inherits this operator asks for its own,
    // possibly larger, size.
    return sPropAllocation.Allocate(size);
}

void cVQMPropOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

// Answers for the interfaces added at this level and leaves the rest to the base. AddRef is called
// only for the pointers handed out here; the base branch returns before it.
bool cVQMPropOccupant::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == kCLSID || iid == cIVQMPropOccupant::kIID)
        *out = static_cast<cIVQMPropOccupant*>(this);
    else
        return cVQMOccupant::QueryInterface(iid, out);
    AddRef();
    return true;
}

// Forwards to the one count in cVQMOccupant, so a reference taken through any of the prop's
// interfaces keeps the same object alive.
uint32 cVQMPropOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMPropOccupant::Release()
{
    return cVQMOccupant::Release();
}

cIVQMOccupant* cVQMPropOccupant::AsOccupant()
{
    return this;
}

void cVQMPropOccupant::SetBoundingBox(const float* min, const float* max)
{
    std::copy(min, min + 3, mMin);
    std::copy(max, max + 3, mMax);
}

// Props of this class keep no placement properties: the getter answers null and the setter drops
// its argument.
cVQMPropPlacementProperties* cVQMPropOccupant::GetPropPlacementProperties()
{
    return nullptr;
}

void cVQMPropOccupant::SetPropPlacementProperties(cVQMPropPlacementProperties*) {}

uint32 cVQMPropOccupant::GetPropType()
{
    return VQMPropTypeList::Shared().TypeAt(mPropTypeIndex);
}

void cVQMPropOccupant::SetPropType(uint32 type)
{
    // The prop stores only an index into the shared type list. A type the list refuses is logged,
    // and the caller gets no other sign of it.
    if (VQMPropTypeList::Shared().IndexOf(type, mPropTypeIndex))
        return;
    if (PropLogPtr log; log)
        log->Output("Props", "prop type 0x%08X refused: the process already knows %u prop types\n", type,
                    VQMPropTypeList::kMostEntries);
}

int cVQMPropOccupant::GetOrientation()
{
    return mOrientation;
}

bool cVQMPropOccupant::SetOrientation(int orientation)
{
    // Out-of-range values are clamped, not refused, which is why the answer is always true.
    mOrientation = int8(std::clamp(orientation, 0, kMostOrientation));
    return true;
}

void cVQMPropOccupant::SetState(uint32 state)
{
    // Setting the present state again does nothing: no message goes out and no frame is touched.
    if (state == mPropState)
        return;
    mPropState = uint8(state);
    // Before Init the state changes silently. The message is also skipped when MakeOccupantMessage
    // returns null, as it does without a message server.
    if (IsInitialized())
    {
        if (const auto message = MakeOccupantMessage(kMsgPropStateChanged))
        {
            message->SetData2(mPropState);
            Post(message);
        }
    }
    // Only props with this property use the state as a frame number. This step does not depend on
    // Init, and it follows the message.
    if (cVQMOccupant::AsPropertyHolder()->HasProperty(kStateFramesProperty))
        ShowStateFrame(mPropState);
}

uint32 cVQMPropOccupant::GetState()
{
    return mPropState;
}

// Stores both hours even when the range is not usable. A negative hour or two equal hours leave
// the time-of-day bit as it was.
void cVQMPropOccupant::SetTimeOfDayRange(float startHour, float endHour)
{
    mTimeOfDayStart = HourTenths(startHour);
    mTimeOfDayEnd = HourTenths(endHour);
    if (startHour >= 0.0f && endHour >= 0.0f && startHour != endHour)
        UpdateTimeOfDayBit();
}

void cVQMPropOccupant::UpdateTimeOfDayBit()
{
    if (!WL::sp24HourClock)
        return;
    // Minutes become a fraction of an hour, so 17:45 is compared as 17.75. Both ends of the range
    // count as inside.
    const float now = float(WL::sp24HourClock->GetHour()) + float(WL::sp24HourClock->GetMinute()) / 60.0f;
    const float start = mTimeOfDayStart * 0.1f, end = mTimeOfDayEnd * 0.1f;
    SetPropTimerState(kTimeOfDay, now >= start && now <= end);
}

void cVQMPropOccupant::GetTimeOfDayRange(float& start, float& end)
{
    start = mTimeOfDayStart * 0.1f;
    end = mTimeOfDayEnd * 0.1f;
}

// Sets up a repeating date window. An interval of 0 removes the timer; otherwise the duration is
// at least one day. Without a simulator date the interval and duration are kept but the start and
// end are not computed.
void cVQMPropOccupant::SetSimulatorDateRange(uint32 interval, uint32 duration, uint8 month, uint8 day)
{
    if (interval == 0)
    {
        mpDateTimer.reset();
        return;
    }
    if (!mpDateTimer)
        mpDateTimer = std::make_unique<DateTimer>();
    mpDateTimer->mInterval = interval;
    mpDateTimer->mDuration = std::max<uint32>(duration, 1);
    const cIHBDate* today = WL::spSimulator ? WL::spSimulator->GetSimDate() : nullptr;
    if (!today)
        return;
    // Picks the next occurrence of the month and day, today included. On 10 June, a window from 1
    // March starts next year, and with a duration of 30 it ends on 31 March.
    cHBDate start(month, day, today->Year());
    if (start < *today)
        start = cHBDate(month, day, today->Year() + 1);
    mpDateTimer->mStart = start;
    mpDateTimer->mEnd = cHBDate(start.DayNumber() + mpDateTimer->mDuration);
    SetPropTimerState(kSimulatorDate, *today >= mpDateTimer->mStart && *today <= mpDateTimer->mEnd);
}

// Makes at most one change per call. Opening the window moves mStart to the next one at once, and
// closing it derives mEnd from that moved start. With start day 100, interval 30 and duration 5,
// the bit comes on at 100 and mStart becomes 130; at 105 it goes off and mEnd becomes 135.
void cVQMPropOccupant::TickSimulatorDate(const cIHBDate& today)
{
    if (!mpDateTimer || mpDateTimer->mInterval == 0)
        return;
    DateTimer& timer = *mpDateTimer;
    if (!GetPropTimerState(kSimulatorDate) && today >= timer.mStart)
    {
        SetPropTimerState(kSimulatorDate, true);
        // The timer may be gone if a subclass reacted by clearing the window.
        if (mpDateTimer.get() != &timer)
            return;
        // Stepping by calendar year keeps the month and day fixed, where adding 365 days would
        // drift by a day over each leap day.
        if (timer.mInterval == kDaysInYearInterval)
            AdvanceByYear(timer.mStart);
        else
            timer.mStart = cHBDate(timer.mStart.DayNumber() + timer.mInterval);
    }
    else if (GetPropTimerState(kSimulatorDate) && today >= timer.mEnd)
    {
        SetPropTimerState(kSimulatorDate, false);
        // The same check as after opening: SetPropTimerState can lead to the timer being replaced,
        // and the reference would then dangle. Only the address is compared before it is used.
        if (mpDateTimer.get() == &timer)
            timer.mEnd = cHBDate(timer.mStart.DayNumber() + timer.mDuration);
    }
}

void cVQMPropOccupant::AdvanceByYear(cHBDate& date)
{
    date = cHBDate(date.Month(), date.DayOfMonth(), date.Year() + 1);
}

void cVQMPropOccupant::SetRandomChance(uint8 percent)
{
    mRandomChance = percent;
}

uint8 cVQMPropOccupant::GetRandomChance()
{
    return mRandomChance;
}

uint8 cVQMPropOccupant::GetPropTimerBitfield()
{
    return mTimerBits;
}

bool cVQMPropOccupant::GetPropTimerState(tPropTimerMask mask)
{
    return (mTimerBits & mask) != 0;
}

// Acts only when the set of timer bits becomes complete or stops being complete; other bit changes
// are just stored. Losing completeness always asks for state 1, while gaining it asks for state 0
// only if the draw passes.
void cVQMPropOccupant::SetPropTimerState(tPropTimerMask mask, bool on)
{
    const uint8 old = mTimerBits;
    mTimerBits = on ? uint8(old | mask) : uint8(old & ~mask);
    const bool wasAll = (old & kAllTimerBits) == kAllTimerBits;
    const bool isAll = (mTimerBits & kAllTimerBits) == kAllTimerBits;
    if (wasAll == isAll)
        return;
    // The draw happens once per completion. With a chance of 30, draws of 0 to 29 pass; a failed
    // draw leaves the state alone until the set is broken and completed again.
    if (!isAll)
        SetState(1);
    else if (int(SharedRandom().RandomUint32Uniform(kPercent)) < mRandomChance)
        SetState(0);
}

uint8 cVQMPropOccupant::GetPropUsage()
{
    return mPropUsage;
}

void cVQMPropOccupant::SetPropUsage(uint8 usage)
{
    mPropUsage = usage;
}

bool cVQMPropOccupant::DoMessage(cIHBMessage2* message)
{
    // Only animation ticks have an effect here; any other message is ignored and still answered
    // with true.
    if (float milliseconds = 0.0f; VQMAnimationTickMilliseconds(message, milliseconds))
        AdvanceAnimations(milliseconds);
    return true;
}

void cVQMPropOccupant::ShowStateFrame(uint32 state)
{
    VQMForEachAnimatedModel(*this,
                            [state](cIQ3DModelInstanceAnimated& model) { model.SetFrame(int(state)); });
}

void cVQMPropOccupant::AdvanceAnimations(float elapsedMilliseconds)
{
    VQMAdvanceOccupantAnimations(*this, elapsedMilliseconds);
}

bool cVQMPropOccupant::Init()
{
    return cVQMOccupant::Init();
}

bool cVQMPropOccupant::Shutdown()
{
    // Dropping the timer first means a later TickSimulatorDate returns at once.
    mpDateTimer.reset();
    return cVQMOccupant::Shutdown();
}

// Shared by writing and reading, with tProp const in the first case and not in the second. The
// order of the calls is the record's layout, so moving one breaks existing saves.
template <class tProp, class tField> void cVQMPropOccupant::ForEachLeadingField(tProp& prop, tField&& field)
{
    for (auto& value : prop.mMin)
        field(value);
    for (auto& value : prop.mMax)
        field(value);
    field(prop.mOrientation);
    field(prop.mPropState);
    field(prop.mTimeOfDayStart);
    field(prop.mTimeOfDayEnd);
}

template <class tProp, class tField> void cVQMPropOccupant::ForEachTrailingField(tProp& prop, tField&& field)
{
    field(prop.mRandomChance);
    field(prop.mPropUsage);
    field(prop.mLotTag);
}

bool cVQMPropOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion, [&] { WriteOwnFields(stream); });
}

void cVQMPropOccupant::WriteOwnFields(cIHBOStream& stream) const
{
    const PropFieldWriter writer{stream};
    // The type itself is saved, not mPropTypeIndex, which has meaning only within the list held by
    // the running process.
    stream.SetUint32(VQMPropTypeList::Shared().TypeAt(mPropTypeIndex));
    ForEachLeadingField(*this, writer);
    WriteDateTimer(stream);
    ForEachTrailingField(*this, writer);
    // The timer bits stay last, because ReadOwnFields expects them there and skips them for older
    // versions.
    stream.SetUint8(mTimerBits);
}

void cVQMPropOccupant::WriteDateTimer(cIHBOStream& stream) const
{
    // A presence byte comes first; when it is 0 none of the four timer words follow.
    stream.SetUint8(mpDateTimer ? 1 : 0);
    if (!mpDateTimer)
        return;
    stream.SetUint32(mpDateTimer->mInterval);
    stream.SetUint32(mpDateTimer->mDuration);
    stream.SetUint32(mpDateTimer->mStart.DayNumber());
    stream.SetUint32(mpDateTimer->mEnd.DayNumber());
}

bool cVQMPropOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Older versions are accepted and sorted out in ReadOwnFields; newer ones are refused because
    // their layout is unknown here.
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    // Without the occupant's own record the prop's fields cannot be placed.
    if (!cVQMOccupant::Read(stream))
        return false;
    ReadOwnFields(stream, version);
    return !stream.GetError();
}

// Fills the members directly where it can, so loading neither posts state messages nor makes a
// random draw.
void cVQMPropOccupant::ReadOwnFields(cIHBIStream& stream, uint16 version)
{
    const PropFieldReader reader{stream};
    uint32 type = 0;
    if (stream.GetUint32(type))
        SetPropType(type);
    ForEachLeadingField(*this, reader);
    // The byte was read raw, so it gets the same limits that SetOrientation enforces.
    mOrientation = int8(std::clamp<int>(mOrientation, 0, kMostOrientation));
    ReadDateTimer(stream);
    ForEachTrailingField(*this, reader);
    if (version >= kRecordVersion)
        stream.GetUint8(mTimerBits);
    else
        mTimerBits = kAllTimerBits;
}

void cVQMPropOccupant::ReadDateTimer(cIHBIStream& stream)
{
    uint8 hasTimer = 0;
    stream.GetUint8(hasTimer);
    if (hasTimer == 0)
    {
        mpDateTimer.reset();
        return;
    }
    auto timer = std::make_unique<DateTimer>();
    uint32 start = 0, end = 0;
    stream.GetUint32(timer->mInterval);
    stream.GetUint32(timer->mDuration);
    stream.GetUint32(start);
    stream.GetUint32(end);
    // Restores the minimum of one day kept by SetSimulatorDateRange. An interval of 0 is let
    // through, and TickSimulatorDate ignores such a timer.
    timer->mDuration = std::max<uint32>(timer->mDuration, 1);
    timer->mStart = cHBDate(start);
    timer->mEnd = cHBDate(end);
    mpDateTimer = std::move(timer);
}

uint32 cVQMPropOccupant::GetHBCLSID() const
{
    return kCLSID;
}

// The position is the centre of the box's floor: a box from (2, 5, 4) to (6, 9, 10) gives (4, 5,
// 7).
void cVQMPropOccupant::GetPosition(float pos[3])
{
    pos[0] = (mMin[0] + mMax[0]) * 0.5f;
    pos[1] = mMin[1];
    pos[2] = (mMin[2] + mMax[2]) * 0.5f;
}

void cVQMPropOccupant::SetPosition(const float pos[3])
{
    // The sizes must be taken before any corner is overwritten. Moving that same box to (10, 0,
    // 10) gives (8, 0, 7) to (12, 4, 13).
    const float halfX = (mMax[0] - mMin[0]) * 0.5f;
    const float height = mMax[1] - mMin[1];
    const float halfZ = (mMax[2] - mMin[2]) * 0.5f;
    mMin[0] = pos[0] - halfX;
    mMax[0] = pos[0] + halfX;
    mMin[1] = pos[1];
    mMax[1] = pos[1] + height;
    mMin[2] = pos[2] - halfZ;
    mMax[2] = pos[2] + halfZ;
}

void cVQMPropOccupant::GetBoundingBox(float min[3], float max[3])
{
    std::copy(mMin, mMin + 3, min);
    std::copy(mMax, mMax + 3, max);
}

bool cVQMPropOccupant::GetLotTag(uint32& tag) const
{
    // The sentinel means no lot, and the caller's tag is then left untouched.
    if (mLotTag == kNoLotTag)
        return false;
    tag = mLotTag;
    return true;
}

void cVQMPropOccupant::SetLotTag(uint32 tag)
{
    mLotTag = tag;
}

bool cVQMPropOccupant::PlaceInOccupantManager(bool insert)
{
    if (IsFlagSet(kFlagFiled) == insert)
        return true;
    cIVQMOccupantManager* manager = WL::OccupantManager();
    if (!manager)
        return false;
    if (!insert)
    {
        // A shown prop is hidden while it is still filed, so it is never left shown but out of the
        // manager by this path.
        if (IsFlagSet(kFlagShown))
            PlaceInRenderer(false);
        manager->RemoveOccupant(this, false, 0);
        cVQMOccupant::SetAllFlags(GetFlags() & ~kFlagFiled);
        return true;
    }
    if (!manager->InsertOccupant(this, 0))
        return false;
    // The flag is set only after the insertion succeeds, so a refused prop can be tried again.
    cVQMOccupant::SetAllFlags(GetFlags() | kFlagFiled);
    return true;
}

bool cVQMPropOccupant::PlaceInRenderer(bool show)
{
    if (IsFlagSet(kFlagShown) == show)
        return true;
    // Uses only a link that already exists; without one nothing changes and the answer is false.
    cJXAutoRefCount<cIVQM3DPlaceableObject> link(GetPlaceableObject());
    if (!link)
        return false;
    if (show && !IsFlagSet(kFlagFiled))
        PlaceInOccupantManager(true);
    // The flags are read after the filing step above. A copy taken earlier would lack kFlagFiled
    // and erase it when written back.
    const uint32 flags = show ? GetFlags() | kFlagShown : GetFlags() & ~kFlagShown;
    cVQMOccupant::SetAllFlags(flags);
    link->SetVisibility(show);
    return true;
}

cJXRandomSuper& cVQMPropOccupant::SharedRandom()
{
    // The generator is declared before the reseeder whose callback uses it, so it is built first
    // and destroyed last. All props draw from this one sequence, so an extra draw shifts the
    // results of later ones.
    static cJXRandomSuper random;
    static const cVQMDailyReseed sDailyReseed([](uint32 day)
                                              { random.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); });
    return random;
}

cIHBUnknown* ZADID_CreatecVQMPropOccupant()
{
    // The cast chooses which base supplies the returned pointer. The new prop's count is still 0,
    // so the caller must take the first reference.
    return static_cast<cIVQMPropOccupant*>(new cVQMPropOccupant);
}
