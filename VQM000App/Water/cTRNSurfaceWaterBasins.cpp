/*
 * Decides how water gathers on the terrain's vertex grid: the level at which a vertex floods, and
 * a rain brush that fills a hollow. Rain walks downhill to a resting point, collects the basin
 * around it up to a target level along with the ridges met on the way, and keeps that target if
 * the brush footprint covers those ridges. If it does not, the basin is collected again at the
 * present level. Depths are kept in mWater, one entry per vertex index.
 */
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Water/cTRNSurfaceWater.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace
{
// The terrain's neighbour order: (-1, 0), (-1, -1), (0, -1), (+1, -1), (+1, 0), (+1, +1), (0, +1), (-1, +1).
constexpr VQMPoint<int> kVertexNeighbourOffsets[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                                     {1, 0},  {1, 1},   {0, 1},  {-1, 1}};

// Independent bits: a vertex marked as a ridge from one side can still be collected when reached
// from another.
enum : uint8
{
    kBasinCollected = 1,
    kBasinSpill = 2,
};
} // namespace

// Visits the neighbours in the table's order and leaves out those off the grid, so a corner vertex
// has three. The visitor also gets the offset, which lets it look further in the same direction.
template <class Visit> void cTRNSurfaceWater::ForEachNeighbour(int index, Visit visit) const
{
    const int x = index % mVertexCountX;
    const int z = index / mVertexCountX;
    for (const VQMPoint<int>& offset : kVertexNeighbourOffsets)
        if (IsVertexOnGrid(x + offset.x, z + offset.z))
            visit(VertexIndex(x + offset.x, z + offset.z), offset.x, offset.z);
}

// Takes the highest water level among the vertex and its wet neighbours, but never less than sea
// level. With the sea at 250 and one wet neighbour at 262, the answer is 262; off the grid it is
// the sea level.
float cTRNSurfaceWater::AltitudeAtWhichFloodingWillOccur(int x, int z) const
{
    const float sea = SeaLevel();
    if (!IsVertexOnGrid(x, z))
        return sea;
    const int index = VertexIndex(x, z);
    float level = IsWet(index) ? std::max(WaterLevel(index), sea) : sea;
    ForEachNeighbour(index,
                     [&](int neighbour, int, int)
                     {
                         if (IsWet(neighbour))
                             level = std::max(level, WaterLevel(neighbour));
                     });
    return level;
}

tBrushFunction cTRNSurfaceWater::Rain(int vertex, tBrushContext& context, VQMRect<int>& changed, float amount)
{
    // An inverted rectangle means nothing changed; the first raised vertex turns it into a real
    // one through min and max.
    changed = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
               std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    if (!mpTerrain || vertex < 0 || size_t(vertex) >= mWater.size())
        return nullptr;
    // Rain may land on a slope, so the footprint is tested at the point where the water comes to
    // rest, not where it fell.
    const int bottom = FindLocalMinimumOrWater(vertex);
    if (!FootprintCovers(bottom, context))
        return nullptr;
    // Ground at 240 with 5 of water gives level 245; an amount of 2 makes the target 247, and a
    // basin vertex at 243 then gets a depth of 4.
    const float level = Altitude(bottom) + std::max(0.0f, mWater[size_t(bottom)].mDepth);
    float target = level + amount;
    std::vector<int> basin, spills;
    GetBasinVertices(bottom, target, basin, spills);
    if (!HoldsWater(spills, context))
    {
        // Water would run out where the brush does not reach: it cannot rise.
        target = level;
        GetBasinVertices(bottom, target, basin, spills);
    }
    const float maxDepth = TRNCurrentHeightTuning().mMaxTerrainHeight;
    for (int index : basin)
    {
        // Vertices already at or above the target keep their depth and stay out of the changed
        // rectangle.
        if (WaterLevel(index) >= target)
            continue;
        mWater[size_t(index)].mDepth = std::min(target - Altitude(index), maxDepth);
        const int x = index % mVertexCountX;
        const int z = index / mVertexCountX;
        changed = {std::min(changed.x1, x), std::min(changed.z1, z), std::max(changed.x2, x),
                   std::max(changed.z2, z)};
    }
    return nullptr;
}

// Steps to the lowest neighbour until it meets water or no neighbour is strictly lower. The strict
// test makes each step go down, so the walk ends even on level ground.
int cTRNSurfaceWater::FindLocalMinimumOrWater(int index) const
{
    while (!IsWet(index))
    {
        int lowest = -1;
        ForEachNeighbour(index,
                         [&](int neighbour, int, int)
                         {
                             if (lowest < 0 || Altitude(neighbour) < Altitude(lowest))
                                 lowest = neighbour;
                         });
        if (lowest < 0 || Altitude(lowest) >= Altitude(index))
            break;
        index = lowest;
    }
    return index;
}

// Spreads breadth first from the bottom. Vertices above the target are collected too, but the
// search does not go on from them. Both lists come back empty when the target is below the
// bottom's own ground.
void cTRNSurfaceWater::GetBasinVertices(int bottom, float target, std::vector<int>& basin,
                                        std::vector<int>& spills) const
{
    basin.clear();
    spills.clear();
    if (target < Altitude(bottom))
        return;
    std::vector<uint8> marks(mWater.size(), 0);
    std::deque<int> queue{bottom};
    marks[size_t(bottom)] = kBasinCollected;
    basin.push_back(bottom);
    while (!queue.empty())
    {
        const int v = queue.front();
        queue.pop_front();
        if (Altitude(v) > target)
            continue; // the rim holds the water but does not spread it
        ForEachNeighbour(v,
                         [&](int n, int dx, int dz)
                         {
                             // One step past n in the same direction: from (4, 4) over (5, 5) this
                             // is (6, 6).
                             const int beyondX = n % mVertexCountX + dx;
                             const int beyondZ = n / mVertexCountX + dz;
                             // A ridge: water rising over it would run down the far side.
                             const bool ridge = Altitude(n) > Altitude(v) &&
                                                IsVertexOnGrid(beyondX, beyondZ) &&
                                                Altitude(n) > Altitude(VertexIndex(beyondX, beyondZ));
                             uint8& mark = marks[size_t(n)];
                             if (ridge)
                             {
                                 if (!(mark & kBasinSpill))
                                     spills.push_back(n);
                                 mark |= kBasinSpill;
                             }
                             else if (!(mark & kBasinCollected))
                             {
                                 mark |= kBasinCollected;
                                 basin.push_back(n);
                                 queue.push_back(n);
                             }
                         });
    }
}

bool cTRNSurfaceWater::HoldsWater(const std::vector<int>& spills, tBrushContext& context) const
{
    // An empty spill list counts as holding.
    return std::all_of(spills.begin(), spills.end(),
                       [&](int spill) { return FootprintCovers(spill, context); });
}

bool cTRNSurfaceWater::FootprintCovers(int index, tBrushContext& context) const
{
    cITRNBrushFootprint* footprint = context.mpFootprint;
    // The texel in the context is read after the lookup has succeeded, so the order of these tests
    // matters.
    return footprint && footprint->GetTextureValue(index % mVertexCountX, index / mVertexCountX, context) &&
           context.mTexel != footprint->GetNeutralTexel();
}
