#include "VQMLib/Occupants/cVQMConstructionOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupantVisualEffect.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMSim/Lots/cIVQMLot.h"

namespace
{
using Site = cVQMConstructionOccupant;

// The smallest saved reference, and a worker's two flags before it.
constexpr uint64 kSmallestSiteReference = 4;
constexpr uint64 kSmallestWorker = 2 + kSmallestSiteReference;
constexpr uint32 kMostSavedItems = kVQMMaxStreamedVectorSize;

// Effects are saved and asked for by their class.
template <class T> constexpr uint32 SavedIID()
{
    return T::kIID;
}
template <> constexpr uint32 SavedIID<cIVQMPropOccupantVisualEffect>()
{
    return Site::kVisualEffectIID;
}

class cSiteFieldWriter
{
public:
    explicit cSiteFieldWriter(cIHBOStream& stream) : mStream(stream) {}

    void operator()(uint32 value) { mStream.SetUint32(value); }
    void operator()(int8 value) { mStream.SetSint8(value); }
    void operator()(uint8 value) { mStream.SetUint8(value); }
    void operator()(bool value) { mStream << value; }
    void operator()(float value) { mStream.SetFloat32(value); }
    void operator()(const cQ3DVector3& value) { mStream << value; }
    void operator()(const cQ3DBoundingBox& value) { mStream << value; }
    void operator()(const cQ3DTransform& value) { mStream << value; }
    template <class T> void operator()(const cJXAutoRefCount<T>& held)
    {
        VQMWriteHBSerializable(mStream, held);
    }
    template <class T> void operator()(const std::vector<cJXAutoRefCount<T>>& list)
    {
        mStream.SetUint32(uint32(list.size()));
        for (const auto& held : list)
            (*this)(held);
    }
    void operator()(const std::vector<Site::CrewData>& crew)
    {
        mStream.SetUint32(uint32(crew.size()));
        for (const Site::CrewData& worker : crew)
        {
            (*this)(worker.mbReserved);
            (*this)(worker.mbOnRoof);
            (*this)(worker.mpAutomaton);
        }
    }

private:
    cIHBOStream& mStream;
};

class cSiteFieldReader
{
public:
    cSiteFieldReader(cIHBIStream& stream, uint16 version) : mStream(stream), mVersion(version) {}

    void operator()(uint32& value) { mStream.GetUint32(value); }
    void operator()(int8& value) { mStream.GetSint8(value); }
    void operator()(uint8& value) { mStream.GetUint8(value); }
    void operator()(bool& value) { mStream >> value; }
    void operator()(float& value) { mStream.GetFloat32(value); }
    void operator()(cQ3DVector3& value) { mStream >> value; }
    void operator()(cQ3DBoundingBox& value) { mStream >> value; }
    void operator()(cQ3DTransform& value)
    {
        if (mVersion >= 5)
            mStream >> value;
        else
            Q3DTransformLegacyLoad(mStream, value);
    }
    template <class T> void operator()(cJXAutoRefCount<T>& held) { Read(held); }
    template <class T> void operator()(std::vector<cJXAutoRefCount<T>>& list)
    {
        list.clear();
        uint32 count = ReadCount(kSmallestSiteReference);
        for (uint32 index = 0; index < count && !mStream.GetError(); ++index)
        {
            cJXAutoRefCount<T> held;
            if (!ReadListed(held))
                break;
            if (held)
                list.push_back(held);
        }
    }
    void operator()(std::vector<Site::CrewData>& crew)
    {
        crew.clear();
        uint32 count = ReadCount(kSmallestWorker);
        for (uint32 index = 0; index < count && !mStream.GetError(); ++index)
        {
            Site::CrewData worker;
            (*this)(worker.mbReserved);
            (*this)(worker.mbOnRoof);
            if (!ReadListed(worker.mpAutomaton))
                break;
            if (worker.mpAutomaton)
                crew.push_back(worker);
        }
    }

    // A count the record cannot hold, or a listed reference that does not
    // read, spoils the whole record: what follows would be read misaligned.
    bool IsSound() const { return mbSound; }

private:
    uint32 ReadCount(uint64 bytesEach)
    {
        uint32 count = 0;
        if (VQMReadBoundedCount(mStream, count, kMostSavedItems, bytesEach))
            return count;
        mbSound = false;
        return 0;
    }
    // False when the stream holds no reference, as a stream outside a
    // saved game does not.
    template <class T> bool Read(cJXAutoRefCount<T>& held)
    {
        return VQMReadHeldReference(mStream, held, SavedIID<T>());
    }

    template <class T> bool ReadListed(cJXAutoRefCount<T>& held)
    {
        if (Read(held))
            return true;
        mbSound = false;
        return false;
    }

    cIHBIStream& mStream;
    uint16 mVersion;
    bool mbSound = true;
};
} // namespace

template <class tSite, class tField>
void cVQMConstructionOccupant::ForEachRecordField(tSite& site, tField&& field)
{
    field(site.mpLot);
    field(site.mpBuilding);
    field(site.mTransform);
    field(site.mWorldBounds);
    field(site.mScaffoldBounds);
    field(site.mbHasCrane);
    field(site.mCranePosition);
    field(site.mGroundProps);
    field(site.mRoofProps);
    field(site.mSparks);
    field(site.mpDust);
    field(site.mState);
    for (auto* word : {&site.mStartDay, &site.mReservedWord, &site.mNextPhaseDay, &site.mSegmentCount,
                       &site.mSegmentsDone})
        field(*word);
    field(site.mScaffoldExtraHeight);
    field(site.mBaseHeight);
    for (auto* days : {&site.mRaiseDays, &site.mSegmentScaffoldDays, &site.mRemovalDays,
                       &site.mSegmentBuildDays, &site.mPhaseTime})
        field(*days);
    field(site.mCraneState);
    field(site.mCraneYawMinimum);
    field(site.mCraneYawMaximum);
    field(site.mbReservedFlag);
    field(site.mCraneElapsed);
    field(site.mCraneStateDuration);
    field(site.mCraneTargetYaw);
    field(site.mCraneStartYaw);
    field(site.mCraneModelIndex);
    field(site.mCrew);
}

bool cVQMConstructionOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&] { ForEachRecordField(*this, cSiteFieldWriter(stream)); });
}

bool cVQMConstructionOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    mbRebuildAfterLoad = true;
    if (!cVQMOccupant::Read(stream))
        return false;
    cSiteFieldReader reader(stream, version);
    ForEachRecordField(*this, reader);
    return !stream.GetError() && reader.IsSound();
}
