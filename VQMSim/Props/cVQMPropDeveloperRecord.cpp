// The prop developer's save record: the tract scan, the requesters, its
// components, the night-change switch and the prop lists.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Simulator/cIVQMPropRequester.h"

namespace
{
// The smallest saved object reference.
constexpr uint64 kPropReferenceBytes = 4;
// A trigger key and its prop count.
constexpr uint64 kTriggerKeyBytes = 8;

// The count goes first, as ReadObjects expects it, and the first failed write ends the list.
template <class T> bool WriteObjects(cIHBOStream& stream, const std::vector<T>& objects)
{
    if (!stream.SetUint32(uint32(objects.size())))
        return false;
    for (const auto& object : objects)
        if (!VQMWriteHBSerializable(stream, object))
            return false;
    return true;
}

// Reads a counted list of references, each asked for T; nulls are kept
// only when asked, so that slots keep their places.
template <class T>
bool ReadObjects(cIHBIStream& stream, std::vector<cJXAutoRefCount<T>>& objects, bool keepNull)
{
    uint32 count = 0;
    // The count is read with a ceiling and with the least number of bytes an entry can take.
    if (!VQMReadBoundedCount(stream, count, kVQMMaxStreamedOccupants, kPropReferenceBytes))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<T> object;
        // The stream's error state is asked after each reference too, so a broken stream cannot
        // pass as a run of nulls.
        if (!VQMReadHeldReference(stream, object) || stream.GetError())
            return false;
        if (object || keepNull)
            objects.push_back(std::move(object));
    }
    return true;
}
} // namespace

// What a record holds, read whole before the developer takes it.
struct cVQMPropDeveloper::PropRecord
{
    int8 mScanState = kScanIdle;
    ScanningIterator mTractIterator;
    uint8 mbWealthRequesterAdded = 0;
    PropList<cIVQMPropRequester> mRequesters;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMPropManager> mpPropManager;
    cJXAutoRefCount<cIVQMNetworkLotManager> mpNetworkLotManager;
    // In saved order: index, mode, batch size and elapsed milliseconds. Write and AdoptRecord rely
    // on the same order.
    uint32 mAnimation[4] = {0, 0, 0, 0};
    bool mbNight = false;
    PropList<cIVQMPropOccupant> mNightChangeProps;
    // Pairs in saved order; they join the developer's map only in AdoptRecord.
    std::vector<std::pair<uint32, PropList<cIVQMPropOccupant>>> mTriggerProps;
    PropList<cIVQMPropOccupant> mTimedProps;
    PropList<cIVQMPropOccupant> mDatedProps;
    PropList<cIVQMPropOccupant> mPowerProps;
    bool mbSignsAndLabelsVisible = true;
    PropList<cIVQMPropOccupant> mSignsAndLabels;
};

// The order of the fields is the format, and ReadRecord must follow it step by step. Some single
// writes go untested here; the stream's error state at the end covers them.
bool cVQMPropDeveloper::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetSint8(mScanState);
    stream << mTractIterator;
    stream.SetUint8(mbWealthRequesterAdded ? 1 : 0);
    if (!WriteObjects(stream, mRequesters) || !VQMWriteHBSerializable(stream, mpLotManager) ||
        !VQMWriteHBSerializable(stream, mpPropManager) ||
        !VQMWriteHBSerializable(stream, mpNetworkLotManager))
        return false;
    for (uint32 value : {mAnimationIndex, mAnimationMode, mAnimationBatchSize, mAnimationElapsedMs})
        stream.SetUint32(value);
    stream << mbNight;
    if (!WriteObjects(stream, mNightChangeProps) || !stream.SetUint32(uint32(mTriggerProps.size())))
        return false;
    // Each trigger key is followed by its own counted list.
    for (const auto& [key, props] : mTriggerProps)
        if (!stream.SetUint32(key) || !WriteObjects(stream, props))
            return false;
    if (!WriteObjects(stream, mTimedProps) || !WriteObjects(stream, mDatedProps) ||
        !WriteObjects(stream, mPowerProps))
        return false;
    stream << mbSignsAndLabelsVisible;
    return WriteObjects(stream, mSignsAndLabels) && !stream.GetError();
}

// All or nothing: the stream is read into a local record, and members change only once that has
// succeeded. A version outside the supported range or a failed read leaves the developer as it
// was.
bool cVQMPropDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    PropRecord record;
    if (!ReadRecord(stream, version, record))
        return false;
    AdoptRecord(record, version);
    return true;
}

// Fills the record in the order Write uses. Plain values are read without a test of their own, so
// the error state is checked before the next list depends on them.
bool cVQMPropDeveloper::ReadRecord(cIHBIStream& stream, uint16 version, PropRecord& record)
{
    stream.GetSint8(record.mScanState);
    stream >> record.mTractIterator;
    stream.GetUint8(record.mbWealthRequesterAdded);
    // A requester that does not load is dropped: the list never holds none.
    if (stream.GetError() || !ReadObjects(stream, record.mRequesters, false) ||
        !VQMReadHeldReference(stream, record.mpLotManager) ||
        !VQMReadHeldReference(stream, record.mpPropManager) ||
        !VQMReadHeldReference(stream, record.mpNetworkLotManager))
        return false;
    for (uint32& value : record.mAnimation)
        stream.GetUint32(value);
    stream >> record.mbNight;
    uint32 keys = 0;
    // Nulls stay in this list because the saved animation index counts positions in it; dropping
    // one would shift the props behind it. The code that walks the list skips or drops them.
    if (stream.GetError() || !ReadObjects(stream, record.mNightChangeProps, true) ||
        !VQMReadBoundedCount(stream, keys, kVQMMaxStreamedOccupants, kTriggerKeyBytes))
        return false;
    for (uint32 i = 0; i < keys; ++i)
    {
        // The references into the new element hold until the next emplace_back, which comes only
        // with the next pass.
        auto& [key, props] = record.mTriggerProps.emplace_back();
        if (!stream.GetUint32(key) || !ReadObjects(stream, props, false))
            return false;
    }
    if (!ReadObjects(stream, record.mTimedProps, false) || !ReadObjects(stream, record.mDatedProps, false) ||
        !ReadObjects(stream, record.mPowerProps, false))
        return false;
    // Older records end before the signs and labels.
    if (version >= kRecordVersion)
    {
        stream >> record.mbSignsAndLabelsVisible;
        if (stream.GetError() || !ReadObjects(stream, record.mSignsAndLabels, false))
            return false;
    }
    // A sweep mode above kAnimationOff makes the whole record fail, even though everything was
    // read.
    return record.mAnimation[1] <= kAnimationOff && !stream.GetError();
}

// Moves a complete record into the members. Some lists are replaced and others are added to, so it
// matters what the developer already holds.
void cVQMPropDeveloper::AdoptRecord(PropRecord& record, uint16 version)
{
    mScanState = record.mScanState;
    mTractIterator = record.mTractIterator;
    mbWealthRequesterAdded = record.mbWealthRequesterAdded != 0;
    ReleaseRequesters();
    // Added in saved order, because props name their requester by its position in the list.
    for (const auto& requester : record.mRequesters)
        AddPropRequester(requester);
    mpLotManager = record.mpLotManager;
    mpPropManager = record.mpPropManager;
    mpNetworkLotManager = record.mpNetworkLotManager;
    mAnimationIndex = record.mAnimation[0];
    mAnimationMode = record.mAnimation[1];
    mAnimationBatchSize = record.mAnimation[2];
    mAnimationElapsedMs = record.mAnimation[3];
    mbNight = record.mbNight;
    // Replaces the list, to match the animation index taken over above. The former entries go with
    // the record.
    mNightChangeProps.swap(record.mNightChangeProps);
    // A key already present keeps its list.
    for (auto& [key, props] : record.mTriggerProps)
        mTriggerProps.try_emplace(key, std::move(props));
    // The timed, dated and power lists are appended to, so entries already there stay in front.
    mTimedProps.insert(mTimedProps.end(), record.mTimedProps.begin(), record.mTimedProps.end());
    mDatedProps.insert(mDatedProps.end(), record.mDatedProps.begin(), record.mDatedProps.end());
    mPowerProps.insert(mPowerProps.end(), record.mPowerProps.begin(), record.mPowerProps.end());
    // For an older record the visibility switch and the sign list keep their present values; the
    // record's defaults are not copied.
    if (version < kRecordVersion)
        return;
    mbSignsAndLabelsVisible = record.mbSignsAndLabelsVisible;
    for (const auto& prop : record.mSignsAndLabels)
        mSignsAndLabels.push_back(prop);
}
