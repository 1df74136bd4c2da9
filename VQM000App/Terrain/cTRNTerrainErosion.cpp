/*
 * Wears the ground down by simulated rain and wind. Water erosion keeps its own water and sediment
 * for each vertex in a tErosionState: every step rains on the rectangle, then lets each vertex
 * pass water downhill, digging and depositing directly in the altitudes. The terrain's real water
 * depths are not touched during this and are reset to sea level at the end. Wind erosion moves
 * height from steep vertices to their neighbours through LowerVertex and RaiseVertex, which handle
 * limits and depths themselves. DoErosion picks between the two and ends a water erosion with some
 * wind passes as smoothing.
 */
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"

#include <algorithm>

namespace
{
// Ground this far below the sea holds standing water that does not erode.
constexpr float kErosionBaseBelowSea = 15.0f;
// One over the square root of two: a diagonal neighbour is that much farther away, so the same
// drop makes a gentler slope.
constexpr float kDiagonalSlopeFactor = 0.70710677f;
} // namespace

// The rain's water and sediment by vertex index; only the rectangle's
// vertices are used.
struct cTRNTerrain::tErosionState
{
    // Clipped to the grid before use; the vectors still cover all vertices, so plain vertex
    // indices work in them.
    VQMRect<int> rect;
    float baseLevel;
    std::vector<float> water;
    std::vector<float> sediment;
};

void cTRNTerrain::DoErosion(uint32 kind, bool forRegion)
{
    const cTRNTerrainConfig& config = cTRNTerrainConfig::Get();
    if (kind == kErosionWind)
    {
        DoWindErosion(int(config.Ini().kNumWindErosionIterationsPerUserClick));
        return;
    }
    if (kind != kErosionWater)
        return;
    // The region screen's tuning carries no erosion values of its own, so a
    // region's height image erodes as the terrain's own ground does.
    (void)forRegion;
    // Each pass starts with fresh water and no sediment; only the changed ground carries over to
    // the next.
    for (uint32 pass = 0; pass < config.Ini().kNumWaterErosionIterationsPerPlayerClick; ++pass)
        DoWaterErosion(WholeVertexRect(), int(config.Ini().kNumFlowStepsForGlobalWaterErosion));
    // The digging works on single vertices and leaves the ground rough, which the wind passes even
    // out.
    DoWindErosion(int(config.Tuning().kNumSmoothingIterationsAfterWaterErosion));
}

void cTRNTerrain::DoWaterErosion(VQMRect<int> vertexRect, int flowSteps)
{
    tErosionState state;
    if (mVertices.empty() || !ClipToGrid(vertexRect, state.rect))
        return;
    state.baseLevel = mSeaLevel - kErosionBaseBelowSea;
    state.water.assign(mVertices.size(), 0.0f);
    state.sediment.assign(mVertices.size(), 0.0f);
    const VQMRect<int>& r = state.rect;
    for (int z = r.z1; z <= r.z2; ++z)
        for (int x = r.x1; x <= r.x2; ++x)
        {
            const int vertex = GetVertIndex(x, z);
            // Low ground starts out filled to the base level. With the sea at 250 the base is 235,
            // so ground at 230 begins with 5 of water and ground at 240 with none.
            state.water[size_t(vertex)] =
                std::max(state.baseLevel - mVertices[size_t(vertex)].altitude, 0.0f);
        }
    // The sweep works in place, so water handed to a vertex further on in the order can move again
    // within the same step.
    for (int step = 0; step < flowSteps; ++step)
    {
        RainOnto(state);
        for (int z = r.z1; z <= r.z2; ++z)
            for (int x = r.x1; x <= r.x2; ++x)
                FlowFromVertex(state, x, z);
    }
    VQMRect<int> settled;
    // Altitudes were written directly, so the depths no longer fit them. One more row and column
    // on each side is reset along with the rectangle.
    if (mpWater && ClipToGrid({r.x1 - 1, r.z1 - 1, r.x2 + 1, r.z2 + 1}, settled))
        mpWater->ResetWaterToSeaLevel(settled);
}

void cTRNTerrain::RainOnto(tErosionState& state) const
{
    const float rainFall = cTRNTerrainConfig::Get().Ini().kRainFallFactor;
    for (int z = state.rect.z1; z <= state.rect.z2; ++z)
        for (int x = state.rect.x1; x <= state.rect.x2; ++x)
        {
            const int vertex = GetVertIndex(x, z);
            const float altitude = mVertices[size_t(vertex)].altitude;
            if (altitude > state.baseLevel)
                state.water[size_t(vertex)] += altitude * rainFall;
        }
}

// Half the difference of levels runs to the lowest neighbour, carrying
// what the water can hold; what it cannot hold is dug from the ground, more
// on steep slopes. Water on the border runs off.
void cTRNTerrain::FlowFromVertex(tErosionState& state, int x, int z)
{
    const cTRNTerrainIniSettings& ini = cTRNTerrainConfig::Get().Ini();
    const int vertex = GetVertIndex(x, z);
    float& water = state.water[size_t(vertex)];
    if (water <= 0.0f)
        return;
    tTerrainVertex& ground = mVertices[size_t(vertex)];
    if (ground.altitude < state.baseLevel)
    {
        // Standing water is held at the base level, whatever has flowed in, and does not flow on.
        water = state.baseLevel - ground.altitude;
        return;
    }
    const VQMRect<int>& r = state.rect;
    int direction = -1;
    int target = -1;
    // On the rectangle's border this stays the full amount with no target, so the water and what
    // it carries leave the simulation.
    float moving = water;
    if (x != r.x1 && x != r.x2 && z != r.z1 && z != r.z2)
    {
        // Neighbours are compared by water surface, not by ground, so a filled hollow can stop
        // attracting water.
        direction = LowestNeighborBy(
            x, z, [&](int index) { return mVertices[size_t(index)].altitude + state.water[size_t(index)]; });
        if (direction < 0)
            return;
        target = GetVertIndex(x + kXIncrement[direction], z + kZIncrement[direction]);
        const float targetLevel = mVertices[size_t(target)].altitude + state.water[size_t(target)];
        // Half the difference makes the two surfaces level. Ground at 100 with 4 of water beside a
        // surface at 98 moves 3, and both end at 101. No more than the water present can move.
        moving = std::min(water, (ground.altitude + water - targetLevel) / 2.0f);
    }
    if (moving <= 0.0f)
        return;
    const bool locked = ground.flags & kFlagLocked;
    float& sediment = state.sediment[size_t(vertex)];
    const float capacity = ini.kMaxSedimentPerUnitWater * moving;
    float carried = 0.0f;
    // More sediment than the moving water can hold: it takes its fill, the rest stays behind, and
    // nothing is dug. With 5 of sediment and a capacity of 2, 3 remain.
    if (sediment > capacity)
    {
        sediment -= capacity;
        carried = capacity;
    }
    else if (!locked)
    {
        float slope = 0.0f;
        if (target >= 0)
            slope = (ground.altitude - mVertices[size_t(target)].altitude) *
                    (direction % 2 == 1 ? kDiagonalSlopeFactor : 1.0f);
        // Digging stops at the lowest allowed ground, which the rest of the
        // terrain keeps to.
        const float dug =
            std::clamp((capacity - sediment) * HydraulicErosionRate(slope), 0.0f,
                       std::max(ground.altitude - TRNCurrentHeightTuning().mMinTerrainHeight, 0.0f));
        ground.altitude -= dug;
        carried = dug + sediment;
        sediment = 0.0f;
    }
    water -= moving;
    // What flows into ground at or below the base level is not recorded, since such ground is
    // refilled or rained on by rules of its own.
    if (target >= 0 && mVertices[size_t(target)].altitude > state.baseLevel)
    {
        state.water[size_t(target)] += moving;
        state.sediment[size_t(target)] += carried;
    }
    if (water <= 0.0f)
        sediment = 0.0f;
    else if (!locked)
    {
        // After digging, the sediment is 0 and this does nothing; it matters when the water was
        // overloaded. Of 3 left behind at a rate of 0.1, 0.3 goes to the ground and 2.7 waits for
        // the next step.
        const float dropped = sediment * ini.kHydrDepositRate;
        ground.altitude += dropped;
        sediment -= dropped;
    }
}

// Rises in a straight line between the two slopes and is flat outside them. With a ramp from 2 to
// 6 and rates from 0.1 to 0.5, a slope of 3 is a quarter of the way and gives 0.2. The two early
// returns also keep a ramp of no width from dividing by zero.
float cTRNTerrain::HydraulicErosionRate(float slope) const
{
    const cTRNTerrainIniSettings& ini = cTRNTerrainConfig::Get().Ini();
    if (slope <= ini.kHydrErosionRateRampBegin)
        return ini.kMinHydrErosionRate;
    if (slope >= ini.kHydrErosionRateRampEnd)
        return ini.kMaxHydrErosionRate;
    const float along = (slope - ini.kHydrErosionRateRampBegin) /
                        (ini.kHydrErosionRateRampEnd - ini.kHydrErosionRateRampBegin);
    return ini.kMinHydrErosionRate + (ini.kMaxHydrErosionRate - ini.kMinHydrErosionRate) * along;
}

void cTRNTerrain::DoWindErosion(int passes)
{
    const float factor = cTRNTerrainConfig::Get().Ini().kWindErosionFactor;
    // Without erosion nothing would move, but the raise and lower
    // primitives would still reset the water.
    if (factor == 0.0f || mVertices.empty())
        return;
    for (int pass = 0; pass < passes; ++pass)
        for (int z = 0; z <= int(mCellsZ); ++z)
            for (int x = 0; x <= int(mCellsX); ++x)
                ShedToNeighbors(x, z, factor);
}

// Each comparison sees what the ones before it moved.
void cTRNTerrain::ShedToNeighbors(int x, int z, float factor)
{
    const cTRNTerrainIniSettings& ini = cTRNTerrainConfig::Get().Ini();
    const int vertex = GetVertIndex(x, z);
    const uint8 neighbors = GetNeighbors(x, z);
    for (int direction = 0; direction < 8; ++direction)
    {
        // Directions off the grid are skipped before their index is formed.
        if (!(neighbors & (1u << direction)))
            continue;
        const int neighbor = GetVertIndex(x + kXIncrement[direction], z + kZIncrement[direction]);
        const float threshold = direction % 2 == 0 ? ini.kCrossHtDiffThreshold : ini.kDiagonalHtDiffThreshold;
        // Only the part above the threshold counts. Heights of 120 and 100 with a threshold of 12
        // leave 8; a factor of 0.25 moves 2 and gives 118 and 102.
        const float excess =
            mVertices[size_t(vertex)].altitude - mVertices[size_t(neighbor)].altitude - threshold;
        if (excess <= 0.0f)
            continue;
        LowerVertex(vertex, excess * factor);
        RaiseVertex(neighbor, excess * factor);
    }
}

// Lifts ground below the allowed minimum straight in the altitudes, without going through the lock
// test or the water depths.
void cTRNTerrain::EnsureMinAllowedHeight()
{
    const float minimum = TRNCurrentHeightTuning().mMinTerrainHeight;
    // The stored range may be out of date, and the test below relies on it to skip the loop.
    FindMinAndMaxHeights();
    if (mVertices.empty() || !(minimum > mMinHeight))
        return;
    for (tTerrainVertex& vertex : mVertices)
        vertex.altitude = std::max(vertex.altitude, minimum);
    mMinHeight = minimum;
}
