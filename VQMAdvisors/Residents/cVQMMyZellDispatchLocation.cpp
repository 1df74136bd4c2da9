/*
 * Holds a resident's places: sets them from a cell, a world position or an occupant, checks and
 * compares them, and saves and loads them. World and cell coordinates are kept in step by the
 * setters, at 16 metres a cell. A place outside the city is judged by its region tile instead,
 * through AnyTravelConnectionExists.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <cmath>

namespace nsMyZellDispatchLocation
{
// The neighbour connections a resident can travel through, most likely
// first.
constexpr int kTravelConnectionTypes[] = {3, 12, 8, 2, 10, 1, 7, 11, 6};
} // namespace nsMyZellDispatchLocation

bool cVQMMyZellDispatch::AnyTravelConnectionExists(int32 regionX, int32 regionZ)
{
    // Each link from application to city may be missing, and a missing one counts as no
    // connection.
    cIVQMRegion* region = WL::spVQM ? WL::spVQM->GetRegion() : nullptr;
    cIVQMRegion::tCityHolder* holder = region ? region->GetCity(regionX, regionZ) : nullptr;
    cIVQMRegionalCity* city = holder ? static_cast<cIVQMRegionalCity*>(*holder) : nullptr;
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!city || !neighbors)
        return false;
    // One connection of any listed type is enough; the order affects only how soon the search
    // ends.
    for (int type : nsMyZellDispatchLocation::kTravelConnectionTypes)
    {
        cIVQMNeighborsSimulator::tConnectionList connections;
        neighbors->GetConnectionsOfTypeToCity(type, city, connections);
        if (!connections.empty())
            return true;
    }
    return false;
}

void cVQMMyZellDispatch::cLocation::SetCellPosition(int32 newX, int32 newZ)
{
    cellX = newX;
    cellZ = newZ;
    // Gives the cell's low corner, not its centre: cell 3 becomes 48, which SetWorldPosition turns
    // back into 3.
    x = 16.0f * float(newX);
    z = 16.0f * float(newZ);
}

void cVQMMyZellDispatch::cLocation::SetWorldPosition(const float position[3])
{
    x = position[0];
    z = position[2];
    // Rounding down matters below zero: -8 / 16 is -0.5 and gives cell -1, while a plain cast
    // would give 0, a cell inside the city. The height in position[1] is not used.
    cellX = int32(std::floor(x / 16.0f));
    cellZ = int32(std::floor(z / 16.0f));
}

bool cVQMMyZellDispatch::cLocation::SetByOccupant(cIVQMOccupant* newOccupant)
{
    *this = cLocation();
    // Null is a success and leaves cell -1, -1, which IsValid refuses.
    if (!newOccupant)
        return true;
    occupant = newOccupant;
    float position[3] = {};
    newOccupant->GetPosition(position);
    SetWorldPosition(position);
    return true;
}

bool cVQMMyZellDispatch::cLocation::SetByCommute()
{
    // Only the mark is set; the other fields keep their values.
    byCommute = true;
    return true;
}

bool cVQMMyZellDispatch::cLocation::IsValid() const
{
    if (!inCity)
        return AnyTravelConnectionExists(regionX, regionZ);
    const cIVQMCity* city = WL::City();
    // The upper bounds are exclusive: with 64 cells across, 0 to 63 are valid. Without a city
    // nothing inside it is.
    return city && cellX >= 0 && cellX < city->CellCountX() && cellZ >= 0 && cellZ < city->CellCountZ();
}

bool cVQMMyZellDispatch::cLocation::operator==(const cLocation& other) const
{
    // Occupants are compared by address, so two different buildings on the same cell are not
    // equal.
    return inCity == other.inCity && static_cast<cIVQMOccupant*>(occupant) == other.occupant &&
           byCommute == other.byCommute && cellX == other.cellX && cellZ == other.cellZ &&
           regionX == other.regionX && regionZ == other.regionZ;
}

bool cVQMMyZellDispatch::cLocation::Write(cIHBOStream& stream) const
{
    // The order of fields here must match Read exactly.
    if (!VQMWriteHBSerializable(stream, occupant))
        return false;
    stream.SetFloat32(x);
    stream.SetFloat32(z);
    for (int32 value : {cellX, cellZ, regionX, regionZ})
        stream.SetSint32(value);
    stream << inCity << byCommute;
    stream.SetSint32(stay);
    stream.SetSint32(leaveTime);
    return !stream.GetError();
}

bool cVQMMyZellDispatch::cLocation::Read(cIHBIStream& stream)
{
    // Everything goes into a local first, so a failed read leaves this location unchanged.
    cLocation read;
    if (!VQMReadHeldReference(stream, read.occupant))
        return false;
    stream.GetFloat32(read.x);
    stream.GetFloat32(read.z);
    for (int32* value : {&read.cellX, &read.cellZ, &read.regionX, &read.regionZ})
        stream.GetSint32(*value);
    stream >> read.inCity >> read.byCommute;
    stream.GetSint32(read.stay);
    stream.GetSint32(read.leaveTime);
    // One check covers all the reads above, before anything is taken over.
    if (stream.GetError())
        return false;
    *this = read;
    return true;
}
