// The lot developer's save record: the city's size, the queue of buildings
// whose lights change, its cursor and the lighting state.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

#include <algorithm>
#include <vector>

namespace
{
// The smallest saved object reference.
constexpr uint64 kLotDeveloperReferenceBytes = 4;

// These overloads let one visitor serve both directions: the stream's type selects writing or
// reading, and the field's type selects the width. Changing the type of a record member therefore
// changes the saved layout.
bool LotDeveloperField(cIHBOStream& stream, const int32& value)
{
    return stream.SetSint32(value);
}
bool LotDeveloperField(cIHBIStream& stream, int32& value)
{
    return stream.GetSint32(value);
}
bool LotDeveloperField(cIHBOStream& stream, const float& value)
{
    return stream.SetFloat32(value);
}
bool LotDeveloperField(cIHBIStream& stream, float& value)
{
    return stream.GetFloat32(value);
}
bool LotDeveloperField(cIHBOStream& stream, const uint32& value)
{
    return stream.SetUint32(value);
}
bool LotDeveloperField(cIHBIStream& stream, uint32& value)
{
    return stream.GetUint32(value);
}
bool LotDeveloperField(cIHBOStream& stream, const uint8& value)
{
    return stream.SetUint8(value);
}
bool LotDeveloperField(cIHBIStream& stream, uint8& value)
{
    return stream.GetUint8(value);
}
bool LotDeveloperField(cIHBOStream& stream, const bool& flag)
{
    // The stream operators are used for flags, so success is read from the stream's error state
    // and not from a returned value.
    stream << flag;
    return !stream.GetError();
}
bool LotDeveloperField(cIHBIStream& stream, bool& flag)
{
    stream >> flag;
    return !stream.GetError();
}
// The fields before the queue, then those after it: one description for
// writing and reading.
template <class tStream, class tRecord> bool VisitLotDeveloperSize(tStream& stream, tRecord& record)
{
    // The order of the calls is the order in the save. The chain stops at the first field that
    // fails.
    return LotDeveloperField(stream, record.mTerrainVertexCountX) &&
           LotDeveloperField(stream, record.mCitySizeX) && LotDeveloperField(stream, record.mCitySizeZ);
}
template <class tStream, class tRecord> bool VisitLotDeveloperLighting(tStream& stream, tRecord& record)
{
    return LotDeveloperField(stream, record.mCursor) && LotDeveloperField(stream, record.mMode) &&
           LotDeveloperField(stream, record.mbBuildingsLit);
}

// The saved cursor among the buildings that read back: it stays on its
// building, and one past the queue stands at its end.
uint32 CursorAmongKept(uint32 savedCursor, const std::vector<uint32>& keptIndices)
{
    // The result is the number of kept entries that stood before the cursor. With entries 0, 2 and
    // 3 kept, a saved cursor of 2 becomes 1, a cursor of 1, whose building was dropped, also
    // becomes 1, and a cursor of 9 becomes 3, the end. The search needs ascending indices, which
    // ReadBuildings supplies.
    return uint32(std::lower_bound(keptIndices.begin(), keptIndices.end(), savedCursor) -
                  keptIndices.begin());
}
} // namespace

// A record owns one reference to each building in its queue. This covers a read that fails halfway
// as well as the old queue that AdoptRecord swaps in.
cVQMLotDeveloper::tRecord::~tRecord()
{
    for (cIVQMBuildingOccupant* building : mBuildings)
        building->Release();
}

bool cVQMLotDeveloper::Write(cIHBOStream& stream) const
{
    // Only the plain fields are copied here. The record's own queue stays empty, so its destructor
    // releases nothing that the developer still holds.
    tRecord record;
    record.mTerrainVertexCountX = mTerrainVertexCountX;
    record.mCitySizeX = mCitySizeX;
    record.mCitySizeZ = mCitySizeZ;
    // An empty queue is saved with cursor 0, wherever the cursor was left.
    record.mCursor = mNightChangeBuildings.empty() ? 0 : uint32(mNightChangeCursor);
    record.mMode = uint8(mNightChangeMode);
    record.mbBuildingsLit = mbBuildingsLit;
    // The order is version, sizes, building count, buildings, then lighting. Read and ReadRecord
    // take them in the same order, so a change here needs its counterpart there and a new version.
    if (!stream.SetUint16(kRecordVersion) || !VisitLotDeveloperSize(stream, std::as_const(record)) ||
        !stream.SetUint32(uint32(mNightChangeBuildings.size())))
        return false;
    for (const cIVQMBuildingOccupant* building : mNightChangeBuildings)
        if (!VQMWriteHBSerializable(stream, building))
            return false;
    return VisitLotDeveloperLighting(stream, std::as_const(record)) && !stream.GetError();
}

bool cVQMLotDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Only the current version is accepted; no other layout is converted.
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    // Everything is read into this local record first, so a refused save leaves the developer's
    // own fields as they were.
    tRecord record;
    if (!ReadRecord(stream, record))
        return false;
    AdoptRecord(record);
    return true;
}

bool cVQMLotDeveloper::ReadRecord(cIHBIStream& stream, tRecord& record) const
{
    if (!VisitLotDeveloperSize(stream, record))
        return false;
    std::vector<uint32> keptIndices;
    if (!ReadBuildings(stream, record.mBuildings, keptIndices) || !VisitLotDeveloperLighting(stream, record))
        return false;
    // The cursor comes after the queue in the save, so it can only be moved once both have been
    // read.
    record.mCursor = CursorAmongKept(record.mCursor, keptIndices);
    // The mode is checked while it is still a plain number, because AdoptRecord casts it to the
    // enumeration without a test.
    return record.mMode <= kNightChangeLightsOn && !stream.GetError();
}

// A count the record cannot hold refuses it; an entry that is no building
// is dropped.
bool cVQMLotDeveloper::ReadBuildings(cIHBIStream& stream, BuildingQueue& buildings,
                                     std::vector<uint32>& keptIndices)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, count, kVQMMaxStreamedOccupants, kLotDeveloperReferenceBytes))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cIVQMBuildingOccupant* building = nullptr;
        // The pointer, not the call's result, tells whether a building came back. A null one is
        // skipped, while a stream error below ends the whole read.
        VQMReadHBSerializable(stream, cIVQMBuildingOccupant::kIID, reinterpret_cast<void**>(&building));
        if (building)
        {
            // The reference obtained by the read passes to the queue, and the record's destructor
            // releases it if a later entry fails.
            buildings.push_back(building);
            // The index is the place in the saved queue, not in the shortened one. If the second
            // of four entries is dropped, the list is 0, 2, 3.
            keptIndices.push_back(i);
        }
        if (stream.GetError())
            return false;
    }
    return true;
}

void cVQMLotDeveloper::AdoptRecord(tRecord& record)
{
    mTerrainVertexCountX = record.mTerrainVertexCountX;
    mCitySizeX = record.mCitySizeX;
    mCitySizeZ = record.mCitySizeZ;
    // The swap leaves the old queue in the record, whose destructor then releases it. A plain copy
    // would leave two queues with one set of references, and the record would release buildings
    // still in use.
    mNightChangeBuildings.swap(record.mBuildings);
    mNightChangeCursor = record.mCursor;
    mNightChangeMode = eNightChangeMode(record.mMode);
    mbBuildingsLit = record.mbBuildingsLit;
    // The elapsed time is not part of the save, so the count starts again after loading.
    mNightChangeElapsedMs = 0;
}
