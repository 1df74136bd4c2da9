/*
 * Builds a small square city in memory and puts it behind the WL service pointers, so code that
 * asks for zones, water or network pieces gets what the test painted. The painting methods write
 * into arrays with one value a cell, and the nested service doubles answer from those same arrays.
 * The constructor installs the services and the destructor sets the pointers to null, so one
 * ground at a time may live. The lot doubles stand apart and are not installed here.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/NullTRNSurfaceWater.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"

#include <list>
#include <utility>
#include <vector>

// One lot, of the rectangle the test gives, for every occupant.
class cCoverageLot : public cUncounted<cNullVQMLot>
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mRect; }
    VQMRect<int> mRect;
};

class cCoverageLots : public cUncounted<cNullVQMLotManager>
{
public:
    // A null occupant has no lot. The others all share mpLot, which is null until the test sets
    // it.
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override { return occupant ? mpLot : nullptr; }
    cIVQMLot* mpLot = nullptr;
};

// A network piece standing in its cell, which the occupant queries find.
class cCoveragePiece : public cFakeOccupant, public cNullVQMNetworkOccupant
{
public:
    cCoveragePiece(int cellX, int cellZ, uint32 networkFlag) : cNullVQMNetworkOccupant(networkFlag)
    {
        mType = kTypeNetwork;
        mPieceCellX = uint32(cellX);
        mPieceCellZ = uint32(cellZ);
        // The piece is a single point in the middle of its cell, at 16 units a cell: cell 3 gives
        // 16 * 3 + 8 = 56.
        mMin[0] = mMax[0] = 16.0f * float(cellX) + 8.0f;
        mMin[2] = mMax[2] = 16.0f * float(cellZ) + 8.0f;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMNetworkOccupant::kIID)
            *out = static_cast<cIVQMNetworkOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        return true;
    }
    // The ground's list owns the pieces, so counting references does nothing and a Release can't
    // destroy one.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

// A square city's ground for the coverage: each cell's zone, water and
// network pieces, painted by rectangle, and the city services that answer
// from it, installed while it lives.
class cCoverageGround
{
public:
    explicit cCoverageGround(int cells = 64) : mGrid(cells), mTerrain(cells), mWater(cells), mNetwork(cells)
    {
        // The zone manager hands out the grid by pointer, so it has to be linked before anyone
        // asks for zones. All these pointers lead into this object, which must outlive the code
        // that uses them.
        mZones.mpGrid = &mGrid;
        WL::spZoneManager = &mZones;
        WL::spTerrainMap = &mTerrain;
        WL::spSurfaceWater = &mWater;
        WL::spTrafficNetworkMap = &mNetwork;
    }
    ~cCoverageGround()
    {
        WL::spZoneManager = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spSurfaceWater = nullptr;
        WL::spTrafficNetworkMap = nullptr;
    }
    // A copy's zone manager would still point at the first ground's grid, and the copy's
    // destructor would take the services away from the first.
    cCoverageGround(const cCoverageGround&) = delete;
    cCoverageGround& operator=(const cCoverageGround&) = delete;

    // Both corners included.
    void Zone(int x1, int z1, int x2, int z2, signed char zone)
    {
        Paint(x1, z1, x2, z2, [&](int x, int z) { mGrid.mZones.At(x, z) = zone; });
    }
    // Water a ship can sail on.
    void Water(int x1, int z1, int x2, int z2)
    {
        // One assignment marks both layers, so painted water is wet for the terrain and navigable
        // for ships. It writes to the arrays directly and so doesn't add to WaterQuestions.
        Paint(x1, z1, x2, z2,
              [&](int x, int z) { mTerrain.mWater.At(x, z) = mWater.mNavigable.At(x, z) = true; });
    }
    // A piece of the network on every cell, which the occupant list gets too.
    void Network(int x1, int z1, int x2, int z2, uint32 flag, std::vector<cIVQMOccupant*>& occupants)
    {
        Paint(x1, z1, x2, z2,
              [&](int x, int z)
              {
                  cCoveragePiece& piece = mPieces.emplace_back(x, z, flag);
                  tVQMTrafficTileInfo& tile = mTiles.emplace_back();
                  tile.piece = &piece;
                  // A reference into the map's cell, so the new tile becomes the head of the
                  // chain. Painting one network and then a second over the same cell gives second,
                  // then first, then null.
                  tVQMTrafficTileInfo*& first = mNetwork.mFirst.At(x, z);
                  tile.next = first;
                  first = &tile;
                  occupants.push_back(static_cast<cIVQMOccupant*>(&piece));
              });
    }

    // How often a cell's water was asked for.
    uint64 WaterQuestions() const { return mTerrain.mAsked; }

private:
    template <class tPaint> static void Paint(int x1, int z1, int x2, int z2, tPaint paint)
    {
        // The corners must be in order and inside the city: a reversed rectangle paints nothing,
        // and At doesn't check its indices.
        for (int x = x1; x <= x2; ++x)
            for (int z = z1; z <= z2; ++z)
                paint(x, z);
    }

    // One value a cell, x outer.
    template <class T> struct tCells
    {
        // The values start at zero, which means zone 0, no water and no network tile until
        // something is painted.
        explicit tCells(int cells) : mCells(cells), mValues(size_t(cells) * size_t(cells)) {}
        bool Holds(int x, int z) const { return x >= 0 && z >= 0 && x < mCells && z < mCells; }
        // With 64 cells a side, cell (2, 3) is at 2 * 64 + 3 = 131.
        T& At(int x, int z) { return mValues[size_t(x) * size_t(mCells) + size_t(z)]; }
        T At(int x, int z) const { return mValues[size_t(x) * size_t(mCells) + size_t(z)]; }
        int mCells;
        std::vector<T> mValues;
    };
    class cGrid : public cUncounted<cNullVQMSimGrid<signed char>>
    {
    public:
        explicit cGrid(int cells) : mZones(cells) {}
        signed char GetCellValue(int x, int z) const override { return mZones.At(x, z); }
        tCells<signed char> mZones;
    };
    class cZones : public cUncounted<cNullVQMZoneManager>
    {
    public:
        cIVQMSimGrid<signed char>* GetZoneGrid() override { return mpGrid; }
        cIVQMSimGrid<signed char>* mpGrid = nullptr;
    };
    class cTerrain : public cUncounted<cNullTRNTerrain>
    {
    public:
        explicit cTerrain(int cells) : mWater(cells) {}
        bool CellHasWater(uint32 x, uint32 z) const override
        {
            // Counted in a const method, hence the mutable counter. The cell must lie in the city,
            // as there is no Holds check here.
            ++mAsked;
            return mWater.At(int(x), int(z));
        }
        mutable uint64 mAsked = 0;
        tCells<char> mWater;
    };
    class cWater : public cUncounted<cNullTRNSurfaceWater>
    {
    public:
        explicit cWater(int cells) : mNavigable(cells) {}
        bool Init() override { return true; }
        bool Shutdown() override { return true; }
        bool IsNavigable(int x, int z, int, cIVQMLot*) const override
        {
            // A cell outside the city is simply not navigable, so callers may look past the edge.
            return mNavigable.Holds(x, z) && mNavigable.At(x, z);
        }
        // Kept as char because At returns a reference to the element, which std::vector<bool>
        // can't give.
        tCells<char> mNavigable;
    };
    class cNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
    {
    public:
        explicit cNetworkMap(int cells) : mFirst(cells) {}
        tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override { return SafeGetTileInfoAtCell(x, z); }
        tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override
        {
            return mFirst.Holds(x, z) ? mFirst.At(x, z) : nullptr;
        }
        tCells<tVQMTrafficTileInfo*> mFirst;
    };

    cGrid mGrid;
    cZones mZones;
    cTerrain mTerrain;
    cWater mWater;
    cNetworkMap mNetwork;
    // Lists, because tiles and the test's occupant vector keep plain pointers to the elements, and
    // a list doesn't move them as it grows. Those pointers end with the ground.
    std::list<cCoveragePiece> mPieces;
    std::list<tVQMTrafficTileInfo> mTiles;
};
