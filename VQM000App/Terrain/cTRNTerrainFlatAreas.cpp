/*
 * Finds gently sloping land within an altitude band, levels it into flat areas and smooths the
 * ground around them. CreateFlatAreas scans the grid and lets LevelAreaStartingAt grow an area
 * from each suitable vertex. The passes talk to each other through two bits in the vertex flags:
 * mark 1 stands for levelled ground, mark 2 for the surrounding vertices that smoothing may move.
 * The levelling must be finished before SmoothenAroundChanges runs, and both marks are cleared at
 * the end, because a mark 1 left behind would keep its vertex out of the next run.
 */
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"

bool cTRNTerrain::CreateFlatAreas(bool redisplay)
{
    if (mVertices.empty())
        return false;
    const cTRNTerrainTuning& tuning = cTRNTerrainConfig::Get().Tuning();
    FindMinAndMaxHeights();
    // The band is measured up from the sea by shares of mMaxHeight, which is why the heights are
    // searched first. With sea level 250, a highest point of 1000 and factors 0.1 and 0.5, an area
    // may start between 350 and 750, both ends excluded.
    const float bandLow = mSeaLevel + tuning.kMinTerraceAltitudeFactor * mMaxHeight;
    const float bandHigh = mSeaLevel + tuning.kMaxTerraceAltitudeFactor * mMaxHeight;
    const float maxDifference =
        TRNCurrentHeightTuning().mMaxTerrainHeight * tuning.kMaxHtChangeToFlattenFactor;
    bool levelled = false;
    for (uint32 vertex = 0; vertex < mVertices.size(); ++vertex)
    {
        const tTerrainVertex& record = mVertices[vertex];
        // The call stands before "|| levelled" on purpose: the other way round, the first success
        // would short-circuit every later call. Vertices of areas already levelled carry the mark
        // and are passed over.
        if (!(record.flags & kFlagMark1) && record.altitude > bandLow && record.altitude < bandHigh)
            levelled = LevelAreaStartingAt(int(vertex), maxDifference, kFlagMark1) || levelled;
    }
    // No marks need clearing here, since areas that were too small have already taken theirs back.
    if (!levelled)
        return false;
    SmoothenAroundChanges(int(tuning.kAutoFlatAreaEdgeSmootheningRadius), &cTRNTerrain::IsVertexWithMark1,
                          &cTRNTerrain::IsLandAndNotMark1,
                          int(tuning.kNumSmoothingPassesAfterAutoFlattening));
    ClearVertexPropertyFlags(uint16(kFlagMark1 | kFlagMark2));
    if (redisplay)
        RedisplayTerrain(true, true, WholeVertexRect(), 0);
    return true;
}

// Spreads breadth-first from the vertex, with area serving as both queue and result. Altitudes
// change only after the search, and each candidate is compared with the starting altitude, not
// with the vertex it was reached from, so a long gentle slope cannot creep in step by step. With
// base 100 and maxDifference 5, a vertex at 104 joins and one at 105 does not. The altitude band
// binds the start alone; members need only lie above the sea.
bool cTRNTerrain::LevelAreaStartingAt(int vertex, float maxDifference, uint16 mark)
{
    const float base = mVertices[size_t(vertex)].altitude;
    std::vector<int> area{vertex};
    mVertices[size_t(vertex)].flags |= mark;
    // Indexed because push_back inside the loop may reallocate the vector, which would invalidate
    // iterators.
    for (size_t next = 0; next < area.size(); ++next)
    {
        // Edge neighbours only: x - 1, z - 1, x + 1, z + 1.
        for (int direction = 0; direction < 8; direction += 2)
        {
            const int neighbor = NeighborInDirection(area[next], direction);
            if (neighbor < 0)
                continue;
            tTerrainVertex& record = mVertices[size_t(neighbor)];
            if ((record.flags & mark) || record.altitude <= mSeaLevel ||
                std::abs(record.altitude - base) >= maxDifference)
                continue;
            record.flags |= mark;
            area.push_back(neighbor);
        }
    }
    // An area of exactly the minimum size is still too small. Its marks are removed, so its
    // vertices can join an area grown from another start with a different base.
    const bool useful = area.size() > cTRNTerrainConfig::Get().Tuning().kMinCellsInUsefulFlatArea;
    for (const int member : area)
    {
        if (useful)
            SetAltitude(member, base);
        else
            mVertices[size_t(member)].flags &= uint16(~mark);
    }
    return useful;
}

void cTRNTerrain::SmoothenAroundChanges(int radius, tVertexTest changed, tVertexTest land, int passes)
{
    // Marking, bounds and smoothing must run in this order and share mark 2. The bounds merely
    // limit the scan; the mark decides what moves.
    MarkRegion(radius, changed, land, kFlagMark2);
    VQMRect<int> bounds;
    ComputeBoundsOfMarkedRegion(bounds, kFlagMark2);
    SmoothenMarkedRegion(bounds, passes, kFlagMark2);
}

void cTRNTerrain::CreateVertRectAroundVertex(VQMRect<int>& out, int x, int z, int radius) const
{
    // Both ends are inclusive and the upper limit is the cell count, as there is one more vertex
    // than cells along a side. Radius 3 around x = 1 gives columns 0 to 4.
    out = {std::max(x - radius, 0), std::max(z - radius, 0), std::min(x + radius, int(mCellsX)),
           std::min(z + radius, int(mCellsZ))};
}

void cTRNTerrain::MarkRegion(int radius, tVertexTest seed, tVertexTest grow, uint16 mark)
{
    for (uint32 vertex = 0; vertex < mVertices.size(); ++vertex)
    {
        if (!(this->*seed)(int(vertex)))
            continue;
        int x = 0;
        int z = 0;
        GetVertex(int(vertex), x, z);
        VQMRect<int> square;
        CreateVertRectAroundVertex(square, x, z, radius);
        for (int row = square.z1; row <= square.z2; ++row)
            for (int column = square.x1; column <= square.x2; ++column)
                if ((this->*grow)(GetVertIndex(column, row)))
                    Vertex(uint32(column), uint32(row)).flags |= mark;
    }
}

void cTRNTerrain::ComputeBoundsOfMarkedRegion(VQMRect<int>& out, uint16 mark) const
{
    // With nothing marked, the result stays kEmptyRect.
    out = kEmptyRect;
    for (uint32 vertex = 0; vertex < mVertices.size(); ++vertex)
    {
        if (!(mVertices[vertex].flags & mark))
            continue;
        int x = 0;
        int z = 0;
        GetVertex(int(vertex), x, z);
        out.UnionRect(out, {x, z, x, z});
    }
}

void cTRNTerrain::SmoothenMarkedRegion(const VQMRect<int>& vertexRect, int passes, uint16 mark)
{
    const float factor = cTRNTerrainConfig::Get().Ini().kWindErosionFactor;
    VQMRect<int> on;
    // Without erosion nothing would move, but the raise and lower
    // primitives would still reset the water.
    if (factor == 0.0f || !ClipToGrid(vertexRect, on))
        return;
    for (int pass = 0; pass < passes; ++pass)
        for (int z = on.z1; z <= on.z2; ++z)
            for (int x = on.x1; x <= on.x2; ++x)
                SmoothenVertex(x, z, mark, factor);
}

// Evens out slopes steeper than the threshold between this vertex and its neighbours. With
// threshold 16 and factor 0.5, a drop of 20 gives an amount of (20 - 16) * 0.5 = 2. Altitudes are
// read afresh for each direction, as an earlier shift may have moved this vertex.
void cTRNTerrain::SmoothenVertex(int x, int z, uint16 mark, float factor)
{
    const cTRNTerrainIniSettings& ini = cTRNTerrainConfig::Get().Ini();
    const int vertex = GetVertIndex(x, z);
    const uint16 flags = mVertices[size_t(vertex)].flags;
    const uint8 neighbors = GetNeighbors(x, z);
    for (int direction = 0; direction < 8; ++direction)
    {
        if (!(neighbors & (1u << direction)))
            continue;
        const int neighbor = GetVertIndex(x + kXIncrement[direction], z + kZIncrement[direction]);
        if (!((flags | mVertices[size_t(neighbor)].flags) & mark))
            continue;
        // Even directions are edge neighbours; odd ones are diagonal, lie farther away and so have
        // their own threshold.
        const float threshold = direction % 2 == 0 ? ini.kCrossHtDiffThreshold : ini.kDiagonalHtDiffThreshold;
        const float difference = mVertices[size_t(vertex)].altitude - mVertices[size_t(neighbor)].altitude;
        if (difference > threshold)
            ShiftMarkedPair(vertex, neighbor, mark, (difference - threshold) * factor);
        else if (difference < -threshold)
            ShiftMarkedPair(neighbor, vertex, mark, (-difference - threshold) * factor);
    }
}

void cTRNTerrain::ShiftMarkedPair(int down, int up, uint16 mark, float amount)
{
    // An end without the mark keeps its height, so the levelled ground stays flat while the land
    // beside it is drawn towards it.
    if (mVertices[size_t(down)].flags & mark)
        LowerVertex(down, amount);
    if (mVertices[size_t(up)].flags & mark)
        RaiseVertex(up, amount);
}

void cTRNTerrain::ClearVertexPropertyFlags(uint16 mask)
{
    for (tTerrainVertex& vertex : mVertices)
        vertex.flags &= uint16(~mask);
}
