#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

namespace
{

// Neighbours in the order west, north, east, south: the offset and the
// edge (0 west, 1 north, 2 east, 3 south) that points the same way.
struct tJoinDirection
{
    int dx;
    int dz;
    int edge;
};
constexpr tJoinDirection kJoinDirections[4] = {{-1, 0, 0}, {0, -1, 1}, {1, 0, 2}, {0, 1, 3}};
constexpr int kJoinEdges = 4;

// Pieces a new road may join: road, street, one-way road and dirt road.
constexpr uint32 kJoinableMask = 0xC09;
constexpr uint32 kJoinRailFlag = 0x2;
constexpr uint32 kJoinStreetFlag = 0x8;
constexpr uint32 kJoinDirtRoadFlag = 0x800;

cJXAutoRefCount<cIVQMNetworkOccupant> JoinPieceOf(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (occupant)
        occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam());
    return piece;
}

// The top-left cell the piece covers.
void JoinOrigin(cIVQMOccupant* occupant, int& x, int& z)
{
    VQMRect<int> cells{};
    occupant->GetBoundingCityCells(cells);
    x = cells.x1;
    z = cells.z1;
}

// A street or dirt-road piece connected on exactly one edge, that edge.
int SingleStreetEdge(cIVQMNetworkOccupant* piece)
{
    int connected = 0, only = -1;
    for (int edge = 0; edge < kJoinEdges; ++edge)
    {
        if (piece->ConnectsToNeighbor(edge, cIVQMNetworkManager::kStreet) ||
            piece->ConnectsToNeighbor(edge, cIVQMNetworkManager::kDirtRoad))
        {
            ++connected;
            only = edge;
        }
    }
    return connected == 1 ? only : -1;
}

// A rail piece with no other surface network that runs straight across the
// direction, connecting on the two edges beside it and not on the others.
bool IsPlainRailAcross(cIVQMNetworkOccupant* rail, const tJoinDirection& direction)
{
    if (!rail || (rail->GetNetworkFlag() & kNetworkMaskSurfaceTransport) != kJoinRailFlag)
        return false;
    for (int edge = 0; edge < kJoinEdges; ++edge)
    {
        const bool across = edge % 2 != direction.edge % 2;
        if (rail->ConnectsToNeighbor(edge, cIVQMNetworkManager::kRail) != across)
            return false;
    }
    return true;
}
} // namespace

void cVQMZoneDeveloper::ConnectRoadToAnyAdjacentStreets(cIVQMOccupant* occupant)
{
    const cJXAutoRefCount<cIVQMNetworkOccupant> piece = JoinPieceOf(occupant);
    if (!piece)
        return;
    cIVQMNetworkTool* tool = nullptr;
    if (piece->IsOfType(cIVQMNetworkManager::kRoad) || piece->IsOfType(cIVQMNetworkManager::kOneWayRoad))
        tool = mpRoadTool;
    else if (piece->IsOfType(cIVQMNetworkManager::kStreet))
        tool = mpStreetTool;
    else if (piece->IsOfType(cIVQMNetworkManager::kDirtRoad))
        tool = mpDirtRoadTool;
    if (!tool || piece->IsImmovable())
        return;
    int x = 0, z = 0;
    JoinOrigin(occupant, x, z);
    for (const tJoinDirection& direction : kJoinDirections)
    {
        const int nx = x + direction.dx, nz = z + direction.dz;
        cIVQMNetworkOccupant* neighbour = CellIsInCity(nx, nz) ? GetNetwork(nx, nz, kJoinableMask) : nullptr;
        // A dead-end street whose open end faces the new piece.
        if (neighbour && IsConnectable(neighbour) && SingleStreetEdge(neighbour) == direction.edge)
            tool->PlaceNetworkOccupants(x, z, nx, nz, 0, nullptr, true, -1);
    }
}

void cVQMZoneDeveloper::ConnectStreetsAcrossRail(cIVQMOccupant* occupant)
{
    const cJXAutoRefCount<cIVQMNetworkOccupant> piece = JoinPieceOf(occupant);
    if (!piece || !mpDirtRoadTool || !mpStreetTool || piece->IsImmovable())
        return;
    int x = 0, z = 0;
    JoinOrigin(occupant, x, z);
    for (const tJoinDirection& direction : kJoinDirections)
    {
        const int railX = x + direction.dx, railZ = z + direction.dz;
        const int farX = railX + direction.dx, farZ = railZ + direction.dz;
        if (!CellIsInCity(railX, railZ) || !CellIsInCity(farX, farZ) ||
            !IsPlainRailAcross(GetNetwork(railX, railZ, kJoinRailFlag), direction))
            continue;
        cIVQMNetworkOccupant* street = GetNetwork(farX, farZ, kJoinStreetFlag);
        cIVQMNetworkOccupant* dirtRoad = GetNetwork(farX, farZ, kJoinDirtRoadFlag);
        if (street && street->IsOfType(cIVQMNetworkManager::kStreet))
            mpStreetTool->PlaceNetworkOccupants(x, z, farX, farZ, 0, nullptr, true, -1);
        else if (dirtRoad && dirtRoad->IsOfType(cIVQMNetworkManager::kDirtRoad))
            mpDirtRoadTool->PlaceNetworkOccupants(x, z, farX, farZ, 0, nullptr, true, -1);
    }
}
