/*
 * Provides the small city in which a surface-water object can run without the rest of the game.
 * The doubles for terrain, network map, occupants and neighbours answer from plain public members
 * that a test edits directly, and cSurfaceWaterWorld publishes them through the global accessors
 * before it creates the water. Init is left to the test, so that the ground can be shaped first.
 * As the accessors are global, one world at a time may exist.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Water/cTRNSurfaceWater.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMLib/tests/Utility/NullVQMNeighborsSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerPoleOccupant.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

// A city component test double with its two phases.
template <class I> class cWaterTestComponent : public cUncounted<I>
{
public:
    // Both phases succeed without doing anything, so a double overrides just the queries its test
    // depends on.
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

// Flat ground of the given cells at one altitude, altitudes changed by hand.
class cWaterTestTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    // Altitudes belong to vertices, one more than the cells on each axis: 8 by 6 cells need 9 * 7
    // = 63 values.
    cWaterTestTerrain(int cellsX, int cellsZ, float altitude)
        : mCellsX(cellsX), mCellsZ(cellsZ), mAltitudes(size_t(cellsX + 1) * size_t(cellsZ + 1), altitude)
    {
    }
    uint32 CellCountX() override { return uint32(mCellsX); }
    uint32 CellCountZ() override { return uint32(mCellsZ); }
    // The index is x + z * (cells in x + 1), the same layout as At, and has to lie on the grid.
    float GetAltitude(int index) const override { return mAltitudes[size_t(index)]; }
    float GetSeaLevel() const override { return mSeaLevel; }
    // Returns a reference so that a test can write through it. Nothing tells the water about the
    // change; it needs Init or ResetWaterToSeaLevel afterwards.
    float& At(int x, int z) { return mAltitudes[size_t(x + z * (mCellsX + 1))]; }

    int mCellsX;
    int mCellsZ;
    std::vector<float> mAltitudes;
    // Many expected depths in the tests are 100 minus the altitude. Change it before Init to get a
    // city without sea.
    float mSeaLevel = 100.0f;
};

// A city of 16 m cells that knows its bounds and whether it is established.
class cWaterTestCity : public cSizedCity
{
public:
    cWaterTestCity(int cellsX, int cellsZ) : cSizedCity(cellsX, cellsZ) { mpSimulator = nullptr; }
    bool CellIsInBounds(int x, int z) const override
    {
        return x >= 0 && z >= 0 && x < CellCountX() && z < CellCountZ();
    }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // The fraction is dropped, so any point within a cell maps to it: 67 m / 16 = 4.19 gives
        // cell 4.
        cellX = int(x / 16.0f);
        cellZ = int(z / 16.0f);
    }
    void CellCornerToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = 16.0f * float(cellX);
        z = 16.0f * float(cellZ);
    }
    bool GetEstablished() const override { return mbEstablished; }

    // Read at each query, so a test can switch it between two messages.
    bool mbEstablished = true;
};

// A network piece, optionally a bridge with a passage ceiling.
class cWaterTestPiece : public cFakeOccupant, public cNullVQMNetworkOccupant
{
public:
    cWaterTestPiece(int cellX, int cellZ, uint32 networkFlag) : cNullVQMNetworkOccupant(networkFlag)
    {
        mType = kTypeNetwork;
        // The bounding box shrinks to the centre of the cell, 16 * 4 + 8 = 72 m for cell 4, which
        // keeps it clear of the neighbouring cells.
        mMin[0] = mMax[0] = 16.0f * float(cellX) + 8.0f;
        mMin[2] = mMax[2] = 16.0f * float(cellZ) + 8.0f;
    }
    // The class has two interface bases at different addresses, so each id must be answered with
    // the matching cast. The unknown interface goes through the occupant base, which gives one
    // stable identity. No count is taken, as the counts here are constant.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMNetworkOccupant::kIID)
            *out = static_cast<cIVQMNetworkOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        return true;
    }
    // The count never moves: the test owns the object, often on its stack, and a release must not
    // delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

class cWaterTestNetworkMap : public cWaterTestComponent<cNullVQMTrafficNetworkMap>
{
public:
    // A piece is found when it shares at least one bit with the mask, so a bridge road answers
    // both to the bridge flag and to 0x1. The last argument is ignored.
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        const auto found = mPieces.find({x, z});
        if (found == mPieces.end() || !(found->second->GetNetworkFlag() & mask))
            return nullptr;
        return found->second;
    }
    // Borrowed pointers by cell (x, z). A piece must stay alive for as long as the map may be
    // asked.
    std::map<std::pair<int, int>, cWaterTestPiece*> mPieces;
};

class cWaterTestPole : public cFakeOccupant, public cNullVQMPowerPoleOccupant
{
public:
    // The cell is kept as given and reported by GetCell; the bounding box is not set from it.
    cWaterTestPole(int x, int z) : mX(x), mZ(z) { mType = kTypePowerPole; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // As with the network piece, each interface gets the address of its own base, and the
        // unknown interface follows the occupant.
        if (iid == cIVQMPowerPoleOccupant::kIID)
            *out = static_cast<cIVQMPowerPoleOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    void GetCell(int& x, int& z) override
    {
        x = mX;
        z = mZ;
    }
    bool IsPreview() override { return mbPreview; }

    int mX;
    int mZ;
    bool mbPreview = false;
};

// Finds the poles of a cell, and those of the cell to its east, as a
// manager filing by 64 m cells would.
class cWaterTestOccupants : public cWaterTestComponent<cNullVQMOccupantManager>
{
public:
    bool SetCitySize(float, float) override { return true; }
    bool LendOccupantsByBBox(IterateCallback fn, void* data, float const* min, float const*,
                             cIVQMOccupantFilter* filter) override
    {
        // Only the lower corner of the box counts, and the upper one is ignored. Rounding down
        // maps a corner at 32 m to cell 2, for which poles in columns 2 and 3 of that row are
        // offered.
        const int x = int(std::floor(min[0] / 16.0f)), z = int(std::floor(min[2] / 16.0f));
        // The callback stands last in the condition, so it runs just for poles that pass the
        // filter and the cell test; its false ends the search. Without a filter no pole is offered
        // at all.
        for (cWaterTestPole* pole : mPoles)
            if (filter && filter->IsOccupantIncluded(pole) && (pole->mX == x || pole->mX == x + 1) &&
                pole->mZ == z && !fn(pole, data))
                break;
        return true;
    }
    std::vector<cWaterTestPole*> mPoles;
};

// Remembers the water connections along the edges.
class cWaterTestNeighbours : public cWaterTestComponent<cNullVQMNeighborsSimulator>
{
public:
    using Connection = std::tuple<int, int, int>;
    // The vector keeps each call in order, duplicates included, while the set holds what exists
    // now. A test may clear the vector without losing the connections.
    void CreateConnection(int kind, int x, int z, bool) override
    {
        mCreated.push_back({kind, x, z});
        mExisting.insert({kind, x, z});
    }
    void DeleteConnection(int kind, int x, int z) override
    {
        // Recorded even when no such connection exists, so the list counts requests, not removals.
        mDeleted.push_back({kind, x, z});
        mExisting.erase({kind, x, z});
    }
    bool HasConnection(int kind, int x, int z) override { return mExisting.count({kind, x, z}) > 0; }

    std::vector<Connection> mCreated;
    std::vector<Connection> mDeleted;
    std::set<Connection> mExisting;
};

// A city with terrain, network map, occupants and neighbours published
// through the global accessors for as long as it lives, and its water.
class cSurfaceWaterWorld
{
public:
    cSurfaceWaterWorld(int cellsX, int cellsZ, float altitude)
        : mCity(cellsX, cellsZ), mTerrain(cellsX, cellsZ, altitude)
    {
        // The accessors are filled before the water is constructed, so that it finds the doubles
        // from its first moment.
        WL::spTerrain = &mTerrain;
        WL::spTrafficNetworkMap = &mNetworkMap;
        WL::spOccupantManager = &mOccupants;
        WL::spNeighborsSim = &mNeighbours;
        mpWater = new cTRNSurfaceWater;
        // The world's own reference, given back in the destructor. Water() lends the object
        // without adding another.
        mpWater->AddRef();
    }
    ~cSurfaceWaterWorld()
    {
        // The water goes first, while the accessors still lead to living doubles; clearing them
        // beforehand would leave its cleanup without them.
        mpWater->Release();
        WL::spTerrain = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spNeighborsSim = nullptr;
    }
    // A copy would release the same water twice, and the accessors would still point at the
    // members of the first world.
    cSurfaceWaterWorld(const cSurfaceWaterWorld&) = delete;
    cSurfaceWaterWorld& operator=(const cSurfaceWaterWorld&) = delete;

    cTRNSurfaceWater& Water() { return *mpWater; }
    // Ground at sea level minus depth over the inclusive vertex rectangle.
    void DigSea(int x1, int z1, int x2, int z2, float depth)
    {
        // Both ends are included because these are vertices: from 0 to 3 lowers four vertices and
        // floods three cells.
        for (int z = z1; z <= z2; ++z)
            for (int x = x1; x <= x2; ++x)
                mTerrain.At(x, z) = mTerrain.mSeaLevel - depth;
    }

    cWaterTestCity mCity;
    cWaterTestTerrain mTerrain;
    cWaterTestNetworkMap mNetworkMap;
    cWaterTestOccupants mOccupants;
    cWaterTestNeighbours mNeighbours;
    cTRNSurfaceWater* mpWater = nullptr;
};
