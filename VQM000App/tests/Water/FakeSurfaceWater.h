/*
 * Stands in for the surface water with plain arrays that a test can read and set directly. Init
 * sizes the arrays from the terrain and fills the depths through ResetWaterToSeaLevel, so
 * mpTerrain must be set before it is called. The brush calls leave the depths alone: they are only
 * recorded, and Rain answers with whatever the test has put in its two result fields.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"
#include "VQMLib/tests/Utility/NullTRNSurfaceWater.h"

#include <cstdint>
#include <utility>
#include <vector>

// Surface water that keeps depths and sediment per vertex of the terrain it
// is given, and counts its Init calls.
class cFakeSurfaceWater : public cUncounted<cNullTRNSurfaceWater>, public cITRNSurfaceWaterRecords
{
public:
    bool Init() override
    {
        // Counted even when already initialised, although such a call keeps the present depths.
        ++mInits;
        if (mbInitialized)
            return true;
        mbInitialized = true;
        mDepths.assign(VertexCount(), -1.0f);
        mSediment.assign(mDepths.size(), 0.0f);
        // The rectangle's ends are inclusive vertices, so the cell counts themselves reach the
        // last row and column.
        ResetWaterToSeaLevel({0, 0, int(mpTerrain->CellCountX()), int(mpTerrain->CellCountZ())});
        return true;
    }
    bool Shutdown() override
    {
        mbInitialized = false;
        return true;
    }

    float GetDepth(int index) const override { return mDepths.at(size_t(index)); }
    void SetDepth(int index, float depth) override { mDepths.at(size_t(index)) = depth; }
    float GetSediment(int index) const override { return mSediment.at(size_t(index)); }
    void ResetWaterToSeaLevel(const VQMRect<int>& r) override
    {
        ++mResets;
        for (int z = r.z1; z <= r.z2; ++z)
            for (int x = r.x1; x <= r.x2; ++x)
            {
                const int index = mpTerrain->GetVertIndex(x, z);
                // Not clamped, so ground above the sea gets a negative depth: sea level 250 and
                // altitude 270 give -20.
                mDepths.at(size_t(index)) = mpTerrain->GetSeaLevel() - mpTerrain->GetAltitude(index);
            }
    }

    tBrushFunction Rain(int vertex, tBrushContext&, VQMRect<int>& changed, float amount) override
    {
        mRains.push_back({vertex, amount});
        changed = mRainChanges;
        return mpRainFunction;
    }
    void CreateSpring(int vertex) override { mSprings.push_back(vertex); }
    void EndBrushScrub(uint32 brushID, uint32 mode) override { mEndedScrubs.push_back({brushID, mode}); }

    size_t VertexCount() const { return size_t(mpTerrain->CellCountX() + 1) * (mpTerrain->CellCountZ() + 1); }

    cITRNTerrainMap* mpTerrain = nullptr;
    bool mbInitialized = false;
    int mInits = 0;
    int mResets = 0;
    std::vector<float> mDepths;
    std::vector<float> mSediment;
    // The brushes' calls, and what rain answers them.
    std::vector<std::pair<int, float>> mRains;
    // Starts inside out, with minimums above maximums, so it covers no cell until a test sets it.
    VQMRect<int> mRainChanges{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    tBrushFunction mpRainFunction = nullptr;
    std::vector<int> mSprings;
    std::vector<std::pair<uint32, uint32>> mEndedScrubs;
};
