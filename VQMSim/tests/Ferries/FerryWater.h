#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullTRNSurfaceWater.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"

#include <vector>

// Water by cell for the ferries: a depth in metres and a body-of-water
// number per cell; a cell with water is navigable. The terrain answers
// which cells hold water from the same depths.
class cFerryWater : public cUncounted<cNullTRNSurfaceWater>
{
public:
    cFerryWater(int cellsX, int cellsZ)
        : mCellsX(cellsX), mCellsZ(cellsZ), mDepths(size_t(cellsX) * size_t(cellsZ), 0.0f),
          mBodies(new cTestTractGrid<uint16>(cellsX, cellsZ, 1))
    {
    }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    float GetWaterDepthForCell(int x, int z) const override { return Depth(x, z); }
    bool IsNavigable(int x, int z, int, cIVQMLot*) const override { return Depth(x, z) > 0.0f; }
    cIVQMSimGrid<unsigned short>* GetBodyOfWaterMap() const override { return mBodies; }

    // A rectangle of water of one depth and body, corners included.
    void Fill(int x0, int z0, int x1, int z1, float depth, uint16 body)
    {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
            {
                mDepths[Index(x, z)] = depth;
                mBodies->SetTractValue(x, z, depth > 0.0f ? body : 0);
            }
    }
    float Depth(int x, int z) const
    {
        return x >= 0 && z >= 0 && x < mCellsX && z < mCellsZ ? mDepths[Index(x, z)] : 0.0f;
    }

    class cTerrain : public cUncounted<cNullTRNTerrain>
    {
    public:
        explicit cTerrain(const cFerryWater& water) : mWater(water) {}
        bool CellHasWater(uint32 x, uint32 z) const override { return mWater.Depth(int(x), int(z)) > 0.0f; }
        const cFerryWater& mWater;
    };
    cTerrain mTerrain{*this};

private:
    size_t Index(int x, int z) const { return size_t(x) * size_t(mCellsZ) + size_t(z); }

    int mCellsX;
    int mCellsZ;
    std::vector<float> mDepths;
    cJXAutoRefCount<cTestTractGrid<uint16>> mBodies;
};
