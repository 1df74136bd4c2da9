/*
 * Builds a small city in memory for the drivable-cell tests: water, occupants, network pieces and
 * lots are plain maps and sets keyed by cell, which a test fills before it asks a question. The
 * world object puts its terrain, occupant manager and network map into the WL globals when built
 * and calls the city shutdown when destroyed. The lot manager is left out of the globals, so a
 * test hands it over itself or installs it. Pieces, buildings and lots are held by bare pointer
 * and have to outlive the lookups made on them.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

using tDriveCell = std::pair<int, int>;

// Terrain at height 0 with water on the listed cells.
class cDriveCellTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool CellHasWater(uint32 x, uint32 z) const override { return mWater.contains({int(x), int(z)}); }
    std::set<tDriveCell> mWater;
};

// Finds one occupant of a type on the cells it was given for that type.
class cDriveCellOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z, uint32 type) override
    {
        // The type is part of the key, so a power pole on a cell does not answer a query for
        // landfill there. On a miss the out pointer is left as it was.
        if (!mOccupied.contains({type, {x, z}}))
            return false;
        out = &mOccupant;
        return true;
    }
    std::set<std::pair<uint32, tDriveCell>> mOccupied;
    cUncounted<cFakeOccupant> mOccupant;
};

// A network piece at a fixed height, on pylons or not.
class cDriveCellPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    cDriveCellPiece(uint32 networkFlag, float height, bool pylon) : mbPylon(pylon)
    {
        mNetworkFlag = networkFlag;
        // The height is captured by value, so the function stays valid after the constructor's
        // argument is gone. The ground is level: the position asked for is ignored.
        mPieceGround = [height](float, float) { return height; };
    }
    bool IsSupportPylonPresent() override { return mbPylon; }
    bool mbPylon;
};

class cDriveCellMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override
    {
        auto found = mTiles.find({x, z});
        return found == mTiles.end() ? nullptr : &found->second;
    }
    // The tile across the edge (-x, -z, +x, +z) of the piece's cell.
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant* piece, int edge, bool,
                                                   uint32) override
    {
        static constexpr int kStepX[4] = {-1, 0, 1, 0};
        static constexpr int kStepZ[4] = {0, -1, 0, 1};
        // The piece's cell is found by searching the tiles in order of x, then z, so a piece put
        // on several cells answers from the first of them. From (1, 1), edge 2 leads to (2, 1) and
        // edge 1 to (1, 0).
        for (auto& [cell, tile] : mTiles)
            if (tile.piece == piece && edge >= 0 && edge < 4)
                return SafeGetTileInfoAtCell(cell.first + kStepX[edge], cell.second + kStepZ[edge]);
        return nullptr;
    }
    void Put(int x, int z, cIVQMNetworkOccupant* piece) { mTiles[{x, z}].piece = piece; }
    // Lookups hand out pointers into this map. Map nodes do not move, so those pointers stay valid
    // when later Put calls add tiles.
    std::map<tDriveCell, tVQMTrafficTileInfo> mTiles;
};

// A building whose box has the given horizontal diagonal on the x axis.
class cDriveCellBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    explicit cDriveCellBuilding(float length)
    {
        mBox.mMin[0] = 0.0f;
        mBox.mMax[0] = length;
    }
    cIVQMOccupant* AsOccupant() override { return &mBox; }
    cUncounted<cFakeOccupant> mBox;
};

class cDriveCellLot : public cUncounted<cNullVQMLot>
{
public:
    cDriveCellLot(HabitationState state, int zone, cIVQMBuildingOccupant* building)
        : mState(state), mZone(zone), mpBuilding(building)
    {
    }
    HabitationState GetState() const override { return mState; }
    int GetZoneType() const override { return mZone; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    HabitationState mState;
    int mZone;
    cIVQMBuildingOccupant* mpBuilding;
    // Set by cDriveCellLots::Place. A lot written straight into mLots keeps the default rectangle,
    // so its bounds do not tell where it lies.
    VQMRect<int> mCells{};
};

class cDriveCellLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        auto found = mLots.find({x, z});
        return found == mLots.end() ? nullptr : found->second;
    }
    cIVQMLot* GetLot(const cQ3DVector3& position) override
    {
        // Rounding down before the conversion matters west and north of the city: x = -8 gives
        // cell -1, where plain truncation would give cell 0 and find a lot that is not there.
        return GetLot(int(std::floor(position.x / 16.0f)), int(std::floor(position.z / 16.0f)), false);
    }
    // The lot over every cell of the rectangle.
    void Place(cDriveCellLot& lot, const VQMRect<int>& cells)
    {
        lot.mCells = cells;
        // Both ends are inclusive: {2, 2, 3, 2} covers the cells (2, 2) and (3, 2).
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int z = cells.z1; z <= cells.z2; ++z)
                mLots[{x, z}] = &lot;
    }
    std::map<tDriveCell, cIVQMLot*> mLots;
};

// The terrain, occupants and network map the drivable-cell test reads,
// installed in the global pointers for the world's life.
class cVehicleDriveCellWorld
{
public:
    static constexpr uint32 kCells = 8;

    cVehicleDriveCellWorld()
    {
        WL::spTerrainMap = &mTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spTrafficNetworkMap = &mMap;
    }
    // The destructor body runs before the members are destroyed, so the shutdown still finds the
    // installed objects alive.
    ~cVehicleDriveCellWorld() { WL::OnCityShutdown(); }
    // The globals hold addresses of this object's own members. A copy would not be the installed
    // world, yet its destructor would shut down the city under the first one.
    cVehicleDriveCellWorld(const cVehicleDriveCellWorld&) = delete;
    cVehicleDriveCellWorld& operator=(const cVehicleDriveCellWorld&) = delete;

    cDriveCellTerrain mTerrain;
    cDriveCellOccupants mOccupants;
    cDriveCellMap mMap;
    cDriveCellLots mLots;
};
