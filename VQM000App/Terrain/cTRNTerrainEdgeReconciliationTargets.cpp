// Where this city's borders should lie: the saved borders of the cities
// next to it in the region, or the region's flat ground beside empty tiles.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <vector>

namespace
{
// Vertex steps along one side of a region tile. A side has 65 vertices counting both ends, and
// neighbouring tiles share the end ones.
constexpr int kTileVertices = 64;

// The tiles just outside one edge of a city: where the walk starts and
// which way it steps.
struct tEdgeTileWalk
{
    int x;
    int z;
    int stepX;
    int stepZ;
    int count;
};

// Edges are numbered 0 for low x, 1 for low z, 2 for high x and 3 for high z, so opposite edges
// differ by 2. For a city at tile (4, 6) of size 2 by 2, edge 2 starts at (6, 6) and steps twice
// along z.
tEdgeTileWalk EdgeTileWalk(int edge, int tx, int tz, int sx, int sz)
{
    switch (edge)
    {
    case 0:
        return {tx - 1, tz, 0, 1, sz};
    case 1:
        return {tx, tz - 1, 1, 0, sx};
    case 2:
        return {tx + sx, tz, 0, 1, sz};
    default:
        return {tx, tz + sz, 1, 0, sx};
    }
}

bool IsTileInRect(const VQMRect<int>& tiles, int x, int z)
{
    // Both ends of the rectangle count as inside.
    return x >= tiles.x1 && x <= tiles.x2 && z >= tiles.z1 && z <= tiles.z2;
}

// A target altitude is set when there is none and raised when the new one
// is higher.
void RaiseTarget(cTRNTerrain::tEdgeTargets& targets, int vertex, float altitude)
{
    // Corner vertices belong to two edges and tile ends to two tiles, so a vertex can be offered
    // several heights; the highest wins in whatever order they come.
    const auto [entry, added] = targets.emplace(vertex, altitude);
    if (!added && altitude > entry->second)
        entry->second = altitude;
}

// Every target within the threshold means the borders already meet;
// otherwise only the ones already in place are dropped.
void DropTargetsInPlace(cTRNTerrain::tEdgeTargets& targets, const cTRNTerrain& terrain)
{
    const float threshold = cTRNTerrainConfig::Get().Tuning().kEdgeReconcilliationHtDifferenceThreshold;
    bool allClose = true;
    for (const auto& [vertex, target] : targets)
        allClose = allClose && std::fabs(target - terrain.GetAltitude(vertex)) <= threshold;
    // One difference above the threshold keeps the small ones too. With a threshold of 2,
    // differences of 0, 1 and 5 leave the targets for 1 and 5, while 0 and 1 alone leave none.
    if (allClose)
    {
        targets.clear();
        return;
    }
    // The comparison is exact, so a vertex that is off by less than the threshold still gets moved
    // once the border as a whole is being matched.
    std::erase_if(targets,
                  [&terrain](const auto& entry) { return entry.second == terrain.GetAltitude(entry.first); });
}
} // namespace

void cTRNTerrain::GetCityVertRect(cIVQMRegionalCity& city, VQMRect<int>& out)
{
    int x = 0, z = 0, width = 0, height = 0;
    city.GetPosition(x, z);
    city.GetCitySize(width, height);
    // Region-wide vertex coordinates, with the far side included: a city at tile (1, 2) of size 2
    // by 2 gives 64, 128 to 192, 256. Cities side by side therefore have one coordinate in common,
    // which GetEdgeSharedWithNeighboringCity looks for.
    out = {kTileVertices * x, kTileVertices * z, kTileVertices * (x + width), kTileVertices * (z + height)};
}

// Walks the tiles outside the four edges and gathers a target height for each border vertex that
// has something to match. The early returns leave targets as it was passed in, which the caller
// reads as no mismatch when it was empty.
void cTRNTerrain::ComputeEdgeVerticesToReconcile(tEdgeTargets& targets, bool assumeDefaultHeight)
{
    cIVQMRegion* region = WL::spVQM ? WL::spVQM->GetRegion() : nullptr;
    if (!region)
        return;
    cJXAutoRefCount<cIVQMRegionalCity> mine;
    // GetRegionalCity hands over a reference.
    if (cIVQMRegionalCity* city = WL::spVQM->GetRegionalCity())
    {
        // The counted pointer takes its own reference first; releasing the other one before that
        // could destroy the city.
        mine = city;
        city->Release();
    }
    if (!mine)
        return;
    VQMRect<int> tiles, mineRect;
    region->GetBoundingRect(tiles);
    GetCityVertRect(*mine, mineRect);
    // The summary comes from a file: a city whose tiles disagree with its
    // ground has no borders to match.
    if (mineRect.x2 - mineRect.x1 != int(mCellsX) || mineRect.z2 - mineRect.z1 != int(mCellsZ))
    {
        cJXString path;
        mine->GetCitySaveFilePath(path);
        VQMAppLogNote("The city's tiles do not match its terrain, its edges are not reconciled", path);
        return;
    }
    int tx = 0, tz = 0, sx = 0, sz = 0;
    mine->GetPosition(tx, tz);
    mine->GetCitySize(sx, sz);
    // The region's base height is scaled by the same tuning factor as imported height images, to
    // be comparable with altitudes.
    const float defaultHeight =
        float(region->GetBaseTerrainHeight()) * cTRNTerrainConfig::Get().Tuning().kImageImportScaleFactor;
    // A large neighbour covers several tiles of the walk, but its file should be opened and read
    // only once.
    std::set<cIVQMRegionalCity*> handled;
    for (int edge = 0; edge < 4; ++edge)
    {
        const tEdgeTileWalk walk = EdgeTileWalk(edge, tx, tz, sx, sz);
        // An edge on the region's border has no tiles outside it. Testing the first tile is
        // enough, as the walk runs parallel to that border.
        if (walk.count <= 0 || !IsTileInRect(tiles, walk.x, walk.z))
            continue;
        for (int step = 0; step < walk.count; ++step)
        {
            const int x = walk.x + step * walk.stepX, z = walk.z + step * walk.stepZ;
            cIVQMRegion::tCityHolder* holder = region->GetCity(x, z);
            cIVQMRegionalCity* neighbour = holder ? static_cast<cIVQMRegionalCity*>(*holder) : nullptr;
            if (neighbour && handled.insert(neighbour).second)
                ComputeMaxHeightsForEdgeVertices(edge, mineRect, neighbour, targets);
            else if (!neighbour && assumeDefaultHeight)
                UpdateMaxHeightsForEdgeVerticesAssumingDefaultNeighborHt(edge, tx, tz, x, z, defaultHeight,
                                                                         targets);
        }
    }
    // This has to wait until all four edges are in, because the threshold is judged over the whole
    // border at once.
    DropTargetsInPlace(targets, *this);
}

// Reads the neighbour's saved edge and raises the targets along the stretch both cities share.
// Each failure skips this neighbour only, and the walk goes on with the others.
void cTRNTerrain::ComputeMaxHeightsForEdgeVertices(int edge, const VQMRect<int>& cityVertRect,
                                                   cIVQMRegionalCity* neighbour, tEdgeTargets& targets)
{
    cJXString path;
    neighbour->GetCitySaveFilePath(path);
    // Without a save file there is no recorded edge to match.
    if (path.Strlen() == 0)
        return;
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(path, false, true);
    if (!segment)
    {
        VQMAppLogNote("A neighbouring city's file could not be read, its edge is not reconciled", path);
        return;
    }
    std::vector<float> theirEdge;
    VQMRect<int> theirs;
    VQMPoint<int> p1, p2;
    GetCityVertRect(*neighbour, theirs);
    // The neighbour's opposite edge is the one that touches ours: our edge 0 meets its edge 2, our
    // edge 3 its edge 1.
    if (!LoadEdgeAltitudes((edge + 2) % 4, segment, theirEdge))
        VQMAppLogNote("A neighbouring city has no edge to reconcile with", path);
    else if (GetEdgeSharedWithNeighboringCity(cityVertRect, theirs, p1, p2) &&
             !ComputeMaxHeightsForEdgeVertices(cityVertRect, theirs, p1, p2, theirEdge, targets))
        VQMAppLogNote("A neighbouring city's edge does not fit the border, it is not reconciled", path);
    // Reached on success and on failure alike, so an opened file is closed in each case.
    VQMCloseSaveGame(segment);
}

// Finds the line where two vertex rectangles touch and cuts it to the part both cover. With mine
// at z 64 to 192 and theirs at 128 to 256, the shared part is 128 to 192. Without overlap p1 lies
// beyond p2, which the caller takes as an empty stretch.
bool cTRNTerrain::GetEdgeSharedWithNeighboringCity(const VQMRect<int>& mine, const VQMRect<int>& theirs,
                                                   VQMPoint<int>& p1, VQMPoint<int>& p2)
{
    if (theirs.x2 == mine.x1 || theirs.x1 == mine.x2)
    {
        const int x = theirs.x2 == mine.x1 ? mine.x1 : mine.x2;
        p1 = {x, std::max(mine.z1, theirs.z1)};
        p2 = {x, std::min(mine.z2, theirs.z2)};
        return true;
    }
    if (theirs.z2 == mine.z1 || theirs.z1 == mine.z2)
    {
        const int z = theirs.z2 == mine.z1 ? mine.z1 : mine.z2;
        p1 = {std::max(mine.x1, theirs.x1), z};
        p2 = {std::min(mine.x2, theirs.x2), z};
        return true;
    }
    return false;
}

bool cTRNTerrain::ComputeMaxHeightsForEdgeVertices(const VQMRect<int>& mine, const VQMRect<int>& theirs,
                                                   const VQMPoint<int>& p1, const VQMPoint<int>& p2,
                                                   const std::vector<float>& theirEdge,
                                                   tEdgeTargets& targets) const
{
    const bool alongRow = p1.z == p2.z;
    // Where the shared part begins in the neighbour's record, which starts at the neighbour's own
    // low corner. The 64-bit arithmetic keeps the sums below from overflowing.
    const int64 first = alongRow ? int64(p1.x) - theirs.x1 : int64(p1.z) - theirs.z1;
    // Both end vertices count, so 128 to 192 gives 65.
    const int64 count = alongRow ? int64(p2.x) - p1.x + 1 : int64(p2.z) - p1.z + 1;
    if (count <= 0)
        return true;
    // The neighbour's record is outside input: it must hold the whole
    // shared border.
    if (first < 0 || first + count > int64(theirEdge.size()))
        return false;
    // The targets are keyed by this city's vertices, so the region-wide point is made relative to
    // the city's corner.
    return RaiseEdgeTargets(p1.x - mine.x1, p1.z - mine.z1, alongRow, theirEdge.data() + first, size_t(count),
                            targets);
}

// Treats an empty neighbouring tile as flat ground of the given height and offers that height to
// the 65 vertices along its side.
void cTRNTerrain::UpdateMaxHeightsForEdgeVerticesAssumingDefaultNeighborHt(int edge, int tx, int tz,
                                                                           int tileX, int tileZ, float height,
                                                                           tEdgeTargets& targets) const
{
    // Offset of the tile from the city's own corner. Each edge uses only the one that runs along
    // it; the other coordinate is fixed at 0 or at the far border.
    const int alongX = kTileVertices * (tileX - tx), alongZ = kTileVertices * (tileZ - tz);
    const std::vector<float> flat(kTileVertices + 1, height);
    switch (edge)
    {
    case 0:
        RaiseEdgeTargets(0, alongZ, false, flat.data(), flat.size(), targets);
        break;
    case 1:
        RaiseEdgeTargets(alongX, 0, true, flat.data(), flat.size(), targets);
        break;
    case 2:
        RaiseEdgeTargets(int(mCellsX), alongZ, false, flat.data(), flat.size(), targets);
        break;
    default:
        RaiseEdgeTargets(alongX, int(mCellsZ), true, flat.data(), flat.size(), targets);
        break;
    }
}

bool cTRNTerrain::RaiseEdgeTargets(int x, int z, bool alongRow, const float* values, size_t count,
                                   tEdgeTargets& targets) const
{
    const int last = int(count) - 1;
    // Both ends are tested before anything is written, so a run that does not fit leaves the
    // targets untouched. A straight run with both ends on the grid has no vertex outside it.
    if (count == 0 || !IsVertexOnGrid(x, z) ||
        !IsVertexOnGrid(alongRow ? x + last : x, alongRow ? z : z + last))
        return false;
    for (int step = 0; step <= last; ++step)
        RaiseTarget(targets, alongRow ? GetVertIndex(x + step, z) : GetVertIndex(x, z + step), values[step]);
    return true;
}
