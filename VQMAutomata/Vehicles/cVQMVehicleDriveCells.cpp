#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Vehicles/CanDriveOnCell.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cmath>
#include <cstdlib>

// Which city cells the player's car may enter, and where a straight move
// first runs into one it may not.

namespace
{
// Road, rail, highway, street, avenue, light rail, monorail, one-way road,
// dirt road and ground highway.
constexpr uint32 kDriveCellNetworkFlags = 0x1F4F;
// A piece on pylons higher than this above the terrain is out of reach.
constexpr float kDriveCellMaxPylonClearance = 1.0f;
// Lots of this zone type stay open to the car unless a big building stands
// on them.
constexpr int kDriveCellOpenZoneType = 7;
constexpr float kDriveCellMaxOpenBuildingDiagonal = 10.0f;
constexpr float kDriveCellSide = 16.0f;
// A hit when moving towards + stays this far inside the cell it leaves, so
// that the point still lies in the drivable cell.
constexpr float kDriveCellHitInset = 0.1f;

bool CellHasOccupantOfType(int cellX, int cellZ, uint32 type)
{
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    cIVQMOccupant* found = nullptr;
    if (!occupants || !occupants->GetFirstOccupantByStandardCityCell(found, cellX, cellZ, type) || !found)
        return false;
    found->Release();
    return true;
}

// A raised piece on pylons can't be driven onto from the ground below it.
bool IsDrivablePiece(cIVQMNetworkOccupant& piece, float x, float z)
{
    if (!piece.IsSupportPylonPresent())
        return true;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    const float ground = terrain ? terrain->GetAltitude(x, z) : 0.0f;
    return piece.GetAltitude(x, z) - ground <= kDriveCellMaxPylonClearance;
}

bool IsDevelopedState(cIVQMLot::HabitationState state)
{
    return state == cIVQMLot::kConstructing || state == cIVQMLot::kOccupied || state == cIVQMLot::kVacant;
}

float BuildingDiagonal(cIVQMBuildingOccupant& building)
{
    cIVQMOccupant* occupant = building.AsOccupant();
    if (!occupant)
        return 0.0f;
    float min[3];
    float max[3];
    occupant->GetBoundingBox(min, max);
    return std::hypot(max[0] - min[0], max[1] - min[1], max[2] - min[2]);
}

bool IsLotOpen(int cellX, int cellZ, cIVQMLotManager* lotManager)
{
    cIVQMLot* lot = lotManager ? lotManager->GetLot(cellX, cellZ, false) : nullptr;
    if (!lot || !IsDevelopedState(lot->GetState()))
        return true;
    if (lot->GetZoneType() != kDriveCellOpenZoneType)
        return false;
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    return !building || BuildingDiagonal(*building) <= kDriveCellMaxOpenBuildingDiagonal;
}

int DriveCellOf(float metres)
{
    return int(std::floor(metres / kDriveCellSide));
}

// The move's parameter where it reaches the next boundary of its cell along
// one axis; infinity when it does not move along that axis.
float NextBoundaryParameter(float from, float delta, int cell)
{
    if (delta == 0.0f)
        return INFINITY;
    const float boundary = (delta > 0.0f ? float(cell + 1) : float(cell)) * kDriveCellSide;
    return (boundary - from) / delta;
}

// The hit on a crossed boundary at `along` (x or z) and the normal facing
// back along the move.
void CrossingOnAxis(float boundary, float delta, float& hitAlong, float& normalAlong)
{
    hitAlong = delta > 0.0f ? boundary - kDriveCellHitInset : boundary;
    normalAlong = delta > 0.0f ? -1.0f : 1.0f;
}
} // namespace

bool CanDriveOnCell(int cellX, int cellZ, cIVQMLotManager* lotManager, uint32 cellCountX, uint32 cellCountZ,
                    float x, float z)
{
    if (cellX < 0 || cellZ < 0 || uint32(cellX) >= cellCountX || uint32(cellZ) >= cellCountZ)
        return false;
    if (cITRNTerrainMap* terrain = WL::spTerrainMap;
        terrain && terrain->CellHasWater(uint32(cellX), uint32(cellZ)))
        return false;
    if (CellHasOccupantOfType(cellX, cellZ, cIVQMOccupant::kTypePowerPole))
        return false;
    tVQMTrafficTileInfo* tile =
        WL::spTrafficNetworkMap ? WL::spTrafficNetworkMap->SafeGetTileInfoAtCell(cellX, cellZ) : nullptr;
    if (tile && tile->piece && tile->piece->HasAnyNetworkFlag(kDriveCellNetworkFlags))
        return IsDrivablePiece(*tile->piece, x, z);
    if (CellHasOccupantOfType(cellX, cellZ, cIVQMOccupant::kTypeLandfill))
        return false;
    return IsLotOpen(cellX, cellZ, lotManager);
}

bool FindBlockedCellCrossing(const cQ3DVector3& from, const cQ3DVector3& to,
                             const std::function<bool(int, int)>& drivable, cQ3DVector2* hit,
                             cQ3DVector2* normal)
{
    int cellX = DriveCellOf(from.x);
    int cellZ = DriveCellOf(from.z);
    const int endX = DriveCellOf(to.x);
    const int endZ = DriveCellOf(to.z);
    if ((cellX == endX && cellZ == endZ) || !drivable(cellX, cellZ) || drivable(endX, endZ))
        return false;
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    // Every step crosses one boundary towards the end cell, so this many
    // steps reach it.
    const int steps = std::abs(endX - cellX) + std::abs(endZ - cellZ);
    for (int step = 0; step < steps; ++step)
    {
        const float alongX = NextBoundaryParameter(from.x, dx, cellX);
        const float alongZ = NextBoundaryParameter(from.z, dz, cellZ);
        cQ3DVector2 crossing;
        cQ3DVector2 facing;
        if (alongX <= alongZ)
        {
            const float boundary = (dx > 0.0f ? float(cellX + 1) : float(cellX)) * kDriveCellSide;
            cellX += dx > 0.0f ? 1 : -1;
            CrossingOnAxis(boundary, dx, crossing.x, facing.x);
            crossing.y = from.z + dz * alongX;
        }
        else
        {
            const float boundary = (dz > 0.0f ? float(cellZ + 1) : float(cellZ)) * kDriveCellSide;
            cellZ += dz > 0.0f ? 1 : -1;
            CrossingOnAxis(boundary, dz, crossing.y, facing.y);
            crossing.x = from.x + dx * alongZ;
        }
        if (!drivable(cellX, cellZ))
        {
            if (hit)
                *hit = crossing;
            if (normal)
                *normal = facing;
            return true;
        }
    }
    return false;
}
