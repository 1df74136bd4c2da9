/*
 * Ties a newly built building to the underground networks. ConnectBuilding works out the middle
 * cell of the lot, takes the height from the building itself, and adds a pipe connection, a subway
 * connection, both or neither, depending on the building. Both kinds go through one helper that
 * sets the connection up before it hands it to the occupant manager.
 */
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayConnectionOccupant.h"

namespace
{
// A shaft from the building's middle cell down to the pipes or subways.
void PlaceLotInsertConnection(cVQMUndergroundConnectionOccupant* connection, const float* position,
                              cIVQMOccupant* building)
{
    // Holds a reference for the whole function, so the connection stays alive through the calls
    // below, even when there is no occupant manager to insert it into.
    cJXAutoRefCount<cVQMUndergroundConnectionOccupant> held(connection);
    connection->SetPosition(position);
    connection->Init();
    connection->SetBuildingOccupant(building);
    if (cIVQMOccupantManager* occupants = WL::OccupantManager())
        occupants->InsertOccupant(connection, 0);
}
} // namespace

void cVQMViewInputControlPlaceLot::ConnectBuilding(const VQMRect<int>& cells, cIVQMOccupant* building)
{
    const int width = cells.x2 - cells.x1 + 1;
    const int depth = cells.z2 - cells.z1 + 1;
    // Both bounds are inclusive, and an even width takes the lower of its two middle cells: cells
    // 10 to 13 give 10 + 5 / 2 - 1 = 11, and cells 10 to 12 also give 11.
    const int middleX = cells.x1 + (width + 1) / 2 - 1;
    const int middleZ = cells.z1 + (depth + 1) / 2 - 1;
    float position[3] = {};
    building->GetPosition(position);
    // The added half moves the point from the cell's corner to its centre.
    position[0] = (float(middleX) + 0.5f) * kCellWidth;
    position[2] = (float(middleZ) + 0.5f) * kCellWidth;
    const cIKZPropertyHolder* properties = building->AsPropertyHolder();
    if (properties && properties->HasProperty(kPropPipeConnection))
        PlaceLotInsertConnection(new cVQMPipeConnectionOccupant, position, building);
    cIVQMNetworkManager* networks = WL::NetworkManager();
    if (networks && networks->IsOccupantSubwayStation(building))
        PlaceLotInsertConnection(new cVQMSubwayConnectionOccupant, position, building);
}
