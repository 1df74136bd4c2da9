#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"

namespace
{
// The key and the piece's cell of one history entry.
constexpr uint64 kSavedHistoryEntryBytes = 12;

// What follows the history in a vehicle record. The history and the
// previous heading are not kept: a loaded vehicle starts both afresh.
struct tVehicleSavedTail
{
    uint32 reserved = 0;
    cQ3DVector3 pathPosition = cVQMAutomaton::kUninit3DVector;
    cQ3DVector3 previousHeading = cVQMAutomaton::kUninit3DVector;
    float pathParameter = 0.0f;

    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.reserved);
        field(self.pathPosition);
        field(self.previousHeading);
        field(self.pathParameter);
    }
};
} // namespace

bool cVQMVehicle::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kVehicleRecordVersion);
    if (!cVQMTrafficAutomaton::Write(stream))
        return false;
    cVQMAutomatonFieldWriter writer(stream);
    writer(uint32(mPathHistory.size()));
    for (const tPathNode& node : mPathHistory)
    {
        uint32 cellX = 0;
        uint32 cellZ = 0;
        if (node.piece)
            node.piece->GetOccupiedCell(cellX, cellZ);
        writer(node.pathKey);
        writer(int32(cellX));
        writer(int32(cellZ));
    }
    tVehicleSavedTail tail;
    tail.pathPosition = mPathPosition;
    tail.pathParameter = mfPathParameter;
    tVehicleSavedTail::ForEachField(tail, writer);
    return !stream.GetError();
}

bool cVQMVehicle::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kVehicleRecordVersion || !cVQMTrafficAutomaton::Read(stream))
        return false;
    cVQMAutomatonFieldReader reader(stream);
    uint32 count = 0;
    // The count is held to the bytes left before an entry is skipped.
    if (!reader.ReadCount(kSavedHistoryEntryBytes, count))
        return false;
    for (uint32 index = 0; index < count && reader.IsSound(); ++index)
    {
        uint32 key = 0;
        int32 cellX = 0;
        int32 cellZ = 0;
        reader(key);
        reader(cellX);
        reader(cellZ);
    }
    tVehicleSavedTail tail;
    tVehicleSavedTail::ForEachField(tail, reader);
    if (!reader.IsSound())
        return false;
    ClearPathHistory();
    mPathPosition = tail.pathPosition;
    mPrevOrientation = kUninit3DVector;
    mfPathParameter = tail.pathParameter;
    return true;
}
