// The civic building simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"

#include <vector>

namespace
{
// Saves and restores the simulator's state as one versioned sequence: excluded IDs, building
// statuses, the department, then the occupant lists. Write and ReadRecord must keep the same field
// order. Read fills a temporary tRecord first and hands it to AdoptRecord only when everything was
// read, so a failed read leaves the simulator as it was. The byte sizes here are the least an
// entry can take, used to check a count before it is trusted.
constexpr uint64 kCivicExcludedIDBytes = 4;
// Key, state, count and an empty text's length.
constexpr uint64 kCivicStatusBytes = 4 + 1 + 2 + 4;
} // namespace

// What the record holds, read whole before the simulator takes it.
struct cVQMCivicBuildingSimulator::tRecord
{
    std::vector<uint32> excluded;
    std::map<uint32, ConditionalBuildingStatus> statuses;
    cJXAutoRefCount<cIVQMDepartmentBudget> department;
    OccupantList groupBuildings;
    OccupantList landmarks;
    OccupantList incomeBuildings;
    // True for a record too old to hold the income list; RebuildIncomeBuildings acts on it later.
    bool rebuildIncomeBuildings = false;

    // Gives back the references of a record that was read only in part. After AdoptRecord the
    // lists are empty and nothing is released.
    ~tRecord()
    {
        ReleaseAll(groupBuildings);
        ReleaseAll(landmarks);
        ReleaseAll(incomeBuildings);
    }
};

bool cVQMCivicBuildingSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(uint32(mExcluded.size()));
    // Only the IDs are written. Their counts can be taken again from the standing buildings.
    for (const auto& [id, count] : mExcluded)
        stream.SetUint32(id);
    stream.SetUint32(uint32(mStatuses.size()));
    for (const auto& [id, status] : mStatuses)
    {
        stream.SetUint32(id);
        stream.SetUint8(status.state);
        stream.SetUint16(status.count);
        stream.SetHBStr(status.text);
    }
    if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMDepartmentBudget*>(mpDepartment)))
        return false;
    stream << mGroupBuildings << mLandmarks << mIncomeBuildings;
    // The setters above are not tested one by one; this single check answers for the stream.
    return !stream.GetError();
}

bool cVQMCivicBuildingSimulator::Read(cIHBIStream& stream)
{
    tRecord record;
    if (!ReadRecord(stream, record))
        return false;
    AdoptRecord(record);
    return true;
}

bool cVQMCivicBuildingSimulator::ReadRecord(cIHBIStream& stream, tRecord& record) const
{
    uint16 version = 0;
    uint32 count = 0;
    // Versions outside the supported range are refused before anything else is read.
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion ||
        !VQMReadBoundedCount(stream, kCivicExcludedIDBytes, count))
        return false;
    record.excluded.resize(count);
    for (uint32& id : record.excluded)
        if (!stream.GetUint32(id))
            return false;
    if (!ReadStatuses(stream, record) ||
        !VQMReadHBSerializable(stream, cIVQMDepartmentBudget::kIID, record.department.AsPPVoidParam()))
        return false;
    stream >> record.groupBuildings >> record.landmarks;
    // Older records end after the landmarks, so reading a third list from them would run past
    // their data.
    if (version >= kFirstIncomeBuildingsVersion)
        stream >> record.incomeBuildings;
    record.rebuildIncomeBuildings = version < kFirstIncomeBuildingsVersion;
    return !stream.GetError();
}

bool cVQMCivicBuildingSimulator::ReadStatuses(cIHBIStream& stream, tRecord& record)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kCivicStatusBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 id = 0;
        ConditionalBuildingStatus status;
        if (!stream.GetUint32(id) || !stream.GetUint8(status.state) || !stream.GetUint16(status.count) ||
            !stream.GetHBStr(status.text))
            return false;
        // If an ID occurs twice, the later entry replaces the earlier one.
        record.statuses[id] = status;
    }
    return true;
}

// Excluded IDs and statuses are merged into the maps: an ID already present keeps its exclusion
// count but takes the saved status. The occupant lists are replaced outright.
void cVQMCivicBuildingSimulator::AdoptRecord(tRecord& record)
{
    // The counts of standing excluders are taken again in Init.
    for (uint32 id : record.excluded)
        mExcluded.try_emplace(id, 0);
    for (auto& [id, status] : record.statuses)
        mStatuses[id] = status;
    mpDepartment = record.department;
    // The old references go first, so that the swaps below hand empty lists to the record.
    ReleaseAll(mGroupBuildings);
    ReleaseAll(mLandmarks);
    ReleaseAll(mIncomeBuildings);
    // Saved entries that are no occupants are dropped.
    for (OccupantList* list : {&record.groupBuildings, &record.landmarks, &record.incomeBuildings})
        list->remove(nullptr);
    // Swapping moves the references along with the entries, so no count needs changing.
    mGroupBuildings.swap(record.groupBuildings);
    mLandmarks.swap(record.landmarks);
    mIncomeBuildings.swap(record.incomeBuildings);
    mbRebuildIncomeBuildings = record.rebuildIncomeBuildings;
}
