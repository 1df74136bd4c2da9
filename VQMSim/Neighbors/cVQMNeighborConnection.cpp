// A neighbour connection: its cells, its state and its record.
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <algorithm>

// Ties one cell outside the city's edge to the region cell beyond it, and moves both to and from a
// stream. The city on the other side is not held: it is looked up by region cell on each call, so
// the answer depends on Repair having run after the city changed its place in the region. Read
// builds a second connection and takes over its values only when the whole record has passed.
cVQMNeighborConnection::cVQMNeighborConnection(int kind, int x, int z, int regionX, int regionZ)
    : mType(kind), mCellX(x), mCellZ(z), mRegionX(regionX), mRegionZ(regionZ)
{
}

void cVQMNeighborConnection::GetConnectionCell(int& x, int& z) const
{
    x = mCellX;
    z = mCellZ;
}

// Clamping moves the outside cell to the nearest cell inside: in a city of 64 by 64 cells, (-1,
// 10) gives (0, 10) and (64, 10) gives (63, 10). On false x and z keep their old values.
bool cVQMNeighborConnection::GetConnectionInnerCell(int& x, int& z) const
{
    const cIVQMCity* city = WL::City();
    if (!city)
        return false;
    const int countX = city->CellCountX();
    const int countZ = city->CellCountZ();
    const bool outsideX = mCellX < 0 || mCellX >= countX;
    const bool outsideZ = mCellZ < 0 || mCellZ >= countZ;
    // Exactly one axis may be outside. With both inside no edge is crossed, and with both outside,
    // as at (-1, -1), the cell lies off a corner.
    if (outsideX == outsideZ)
        return false;
    x = std::clamp(mCellX, 0, std::max(countX - 1, 0));
    z = std::clamp(mCellZ, 0, std::max(countZ - 1, 0));
    return true;
}

void cVQMNeighborConnection::GetRegionCellOnOtherSideOfConnection(int& x, int& z) const
{
    x = mRegionX;
    z = mRegionZ;
}

cIVQMRegionalCity* cVQMNeighborConnection::GetCityOnOtherSideOfConnection() const
{
    return cVQMNeighborsSimulator::RegionCityAt(mRegionX, mRegionZ);
}

void cVQMNeighborConnection::Repair(cIVQMRegionalCity* city)
{
    cVQMNeighborsSimulator::ConvertConnectionCellToNeighboringRegionCell(mCellX, mCellZ, mRegionX, mRegionZ,
                                                                         city);
}

void cVQMNeighborConnection::SetVisitedThisCycle(uint8 visited)
{
    mStateBits = visited ? uint8(mStateBits | kStateVisited) : uint8(mStateBits & ~kStateVisited);
}

// The bit is stored inverted, so a new connection with all state bits at 0 counts as active.
void cVQMNeighborConnection::SetIsActive(uint8 active)
{
    mStateBits = active ? uint8(mStateBits & ~kStateInactive) : uint8(mStateBits | kStateInactive);
}

VQMRect<int> cVQMNeighborConnection::GetSourceCells()
{
    return {mCellX, mCellZ, mCellX, mCellZ};
}

// The order of the fields must match Read, as the record carries no names for them.
bool cVQMNeighborConnection::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(uint32(mType));
    stream.SetSint32(mCellX);
    stream.SetSint32(mCellZ);
    stream.SetSint32(mRegionX);
    stream.SetSint32(mRegionZ);
    stream.SetUint8(mStateBits);
    return cKZPropertyHolder::Write(stream) && !stream.GetError();
}

bool cVQMNeighborConnection::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    uint32 kind = 0;
    cJXAutoRefCount<cVQMNeighborConnection> read(new cVQMNeighborConnection());
    if (!stream.GetUint32(kind) || !stream.GetSint32(read->mCellX) || !stream.GetSint32(read->mCellZ) ||
        !stream.GetSint32(read->mRegionX) || !stream.GetSint32(read->mRegionZ) ||
        !stream.GetUint8(read->mStateBits) || !read->cKZPropertyHolder::Read(stream) || stream.GetError())
        return false;
    // The simulator checks the cell against the city once it is there.
    read->mType = int(std::min(kind, uint32(cVQMNeighborsSimulator::kConnectionTypeCount)));
    // The kind was capped while still unsigned: 0xFFFFFFFF arrives here as 13, not as -1.
    if (!cVQMNeighborsSimulator::IsKnownConnection(read->mType, read->mCellX, read->mCellZ))
        return false;
    mType = read->mType;
    mCellX = read->mCellX;
    mCellZ = read->mCellZ;
    mRegionX = read->mRegionX;
    mRegionZ = read->mRegionZ;
    mStateBits = read->mStateBits;
    mProperties = read->mProperties;
    // Trips are not in the record, so the old ones go and the flag makes the next
    // UpdateTrafficVolume fetch them again.
    mTrips.clear();
    mbTrafficUpdatePending = true;
    return true;
}
