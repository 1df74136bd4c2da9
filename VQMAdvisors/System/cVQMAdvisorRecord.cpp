/*
 * Saves and restores an advisor's state: its identity, counters, advices with their days, and
 * pending events. Write fixes the field order that ReadSavedAdvisor and its two helpers follow
 * step by step. Read parses the whole record into a tSavedAdvisor and only then adopts it, so a
 * record that fails leaves the advisor's members as they were. The event map and the map of
 * current advices are not stored as such but rebuilt from each advice's event ID and active byte.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAdvisors/System/cVQMAdvisor.h"
#include "VQMAdvisors/System/tSavedAdvisor.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

namespace
{
// The fewest bytes of a saved advice (the smallest object reference, three
// days, the active byte and the event) and of a pending event.
constexpr uint64 kSavedAdviceBytes = 4 + 4 + 4 + 4 + 1 + 4;
// Both minimums must follow the fields that Write puts out: 21 bytes for an advice, 8 for an
// event.
constexpr uint64 kSavedEventBytes = 4 + 4;

bool ReadAdvices(cIHBIStream& stream, tSavedAdvisor& saved)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kSavedAdviceBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cVQMAdvisor::cAdviceInfo info;
        int8 active = 0;
        int32 event = 0;
        if (!VQMReadHBSerializable(stream, cIVQMAdvice::kIID, info.advice.AsPPVoidParam()))
            return false;
        stream.GetSint32(info.expiryDay);
        stream.GetSint32(info.lastEvaluatedMonth);
        stream.GetSint32(info.nextCheckDay);
        stream.GetSint8(active);
        // An empty reference fails the record, since Write and simulate_day use the advice with no
        // null test. The results of the reads just above go unchecked here; ReadSavedAdvisor asks
        // the stream for errors at the end.
        if (!stream.GetSint32(event) || !info.advice)
            return false;
        saved.advices.push_back(info);
        saved.activeAndEvent.emplace_back(active == 1, event);
    }
    return true;
}

bool ReadEvents(cIHBIStream& stream, tSavedAdvisor& saved)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kSavedEventBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        int32 event = 0;
        cJXAutoRefCount<cIVQMAdviceSubject> subject;
        if (!stream.GetSint32(event) ||
            !VQMReadHBSerializable(stream, cIVQMAdviceSubject::kIID, subject.AsPPVoidParam()))
            return false;
        saved.events.emplace_back(event, subject);
    }
    return true;
}
} // namespace

bool cVQMAdvisor::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    stream.SetUint16(kRecordVersion);
    stream.SetSint32(mTableIndex);
    stream.SetHBStr(mName);
    stream.SetHBStr(mPersonalName);
    // The advice count goes last of the five because ReadAdvices takes it as its leading count.
    for (const int32 value : {mMonthCounter, mCurrentDay, mID, mCursor, int32(mAdvices.size())})
        stream.SetSint32(value);
    for (const cAdviceInfo& info : mAdvices)
    {
        VQMWriteHBSerializable(stream, info.advice);
        stream.SetSint32(info.expiryDay);
        stream.SetSint32(info.lastEvaluatedMonth);
        stream.SetSint32(info.nextCheckDay);
        stream.SetSint8(info.advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive) ? 1 : 0);
        stream.SetSint32(info.advice->GetEventID());
    }
    stream.SetSint32(int32(mPendingEvents.size()));
    for (const auto& [event, subject] : mPendingEvents)
    {
        stream.SetSint32(event);
        VQMWriteHBSerializable(stream, subject);
    }
    return !stream.GetError();
}

bool cVQMAdvisor::Read(cIHBIStream& stream)
{
    tSavedAdvisor saved;
    if (!ReadSavedAdvisor(stream, saved))
        return false;
    AdoptSavedAdvisor(saved);
    return true;
}

bool cVQMAdvisor::ReadSavedAdvisor(cIHBIStream& stream, tSavedAdvisor& saved)
{
    uint16 version = 0;
    // Only a record of this exact version is read, so a change to the field order needs a new
    // kRecordVersion.
    if (stream.GetError() || !stream.GetUint16(version) || version != kRecordVersion)
        return false;
    stream.GetSint32(saved.tableIndex);
    stream.GetHBStr(saved.name);
    stream.GetHBStr(saved.personalName);
    for (int32* value : {&saved.monthCounter, &saved.currentDay, &saved.id, &saved.cursor})
        stream.GetSint32(*value);
    // The month counter only counts up from 0.
    return !stream.GetError() && saved.monthCounter >= 0 && ReadAdvices(stream, saved) &&
           ReadEvents(stream, saved) && !stream.GetError();
}

void cVQMAdvisor::AdoptSavedAdvisor(tSavedAdvisor& saved)
{
    mTableIndex = saved.tableIndex;
    static_cast<cIHBString&>(mName) = saved.name;
    static_cast<cIHBString&>(mPersonalName) = saved.personalName;
    mMonthCounter = saved.monthCounter;
    mCurrentDay = saved.currentDay;
    mID = saved.id;
    mCursor = saved.cursor;
    for (size_t i = 0; i < saved.advices.size(); ++i)
    {
        // Indexes go on from the advices already held: with 5 in place the first saved one gets 5.
        // Both maps store this position, so mAdvices must keep its order.
        const int32 index = int32(mAdvices.size());
        mAdvices.push_back(saved.advices[i]);
        const auto [active, event] = saved.activeAndEvent[i];
        if (active)
            mCurrentAdvices[saved.advices[i].advice] = index;
        if (event != 0)
            mEventMap.emplace(event, index);
    }
    // The saved events go behind those already queued, and saved.events is left empty.
    mPendingEvents.splice(mPendingEvents.end(), saved.events);
}
