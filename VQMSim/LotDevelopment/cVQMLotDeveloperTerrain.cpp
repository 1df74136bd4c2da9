// The lot developer's questions about the ground under lots: vertex
// altitudes, extremes, averages, slopes, flatness and the cost of building.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The side of a cell in metric units. It turns metric positions into vertex numbers, and a rise
// per cell into a rise per unit of length.
constexpr float kLotTerrainCellSize = 16.0f;
// A metric rectangle's edges are sampled this often.
constexpr float kLotTerrainEdgeStep = 4.0f;
// A metric rectangle reaching past the city ends this far inside it.
constexpr float kLotTerrainFarEdgeInset = 0.1f;
// An occupant's box is narrowed by this much before its cells are taken, so
// that a box ending on a cell edge does not reach into the next cell.
constexpr float kLotTerrainCoverageInset = 0.05f;

// Calls visit(x, z) for every vertex of the cells, x outer and z inner, until
// it answers false; false when it stopped early.
template <class tVisit> bool ForEachLotTerrainVertex(const VQMRect<int>& cells, tVisit&& visit)
{
    // The far bounds are cells, and each cell has a vertex on both sides, hence the + 1. Cells 3
    // to 4 have vertices 3, 4 and 5, and a single cell has four vertices in all.
    for (int x = cells.x1; x <= cells.x2 + 1; ++x)
        for (int z = cells.z1; z <= cells.z2 + 1; ++z)
            if (!visit(x, z))
                return false;
    return true;
}

float StartOfExtreme(bool lowest)
{
    // The start is the worst possible value, so the first altitude replaces it. The negated
    // maximum is needed because numeric_limits<float>::min() is the smallest positive normal
    // float, which would hide altitudes below zero.
    return lowest ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
}

float Extreme(bool lowest, float a, float b)
{
    return lowest ? std::min(a, b) : std::max(a, b);
}

// Far slopes are damped more: a lot rises less steeply than its two
// extreme corners alone suggest.
float DampedSlopeDistance(float distance)
{
    // The first three tests run in turn on the distance as already reduced, so their order
    // matters. A distance of 8 becomes 2 and then stays. A distance of 100 becomes 25, then 7.5,
    // then 2.625. A distance of 6 misses the first test and becomes 1.8. Distances up to 3 pass
    // unchanged.
    if (distance > 6.0f)
        distance *= 0.25f;
    if (distance > 5.0f)
        distance *= 0.3f;
    if (distance > 4.0f)
        distance *= 0.35f;
    else if (distance > 3.0f)
        distance *= 0.4f;
    return distance;
}

// Samples from start every step and once at end; none on an empty edge.
template <class tVisit> void ForEachEdgeSample(float start, float end, tVisit&& visit)
{
    if (!(end > start))
        return;
    // From 0 to 10 the samples are 0, 4, 8 and 10. From 0 to 8 they are 0, 4 and 8: the strict
    // comparison keeps the end from being sampled twice.
    for (float t = start; t < end; t += kLotTerrainEdgeStep)
        visit(t);
    visit(end);
}
} // namespace

float cVQMLotDeveloper::GetTerrainAltitudeByVertex(int x, int z, bool water) const
{
    // Without terrain every vertex reads as 0, so the slopes built on this come out as 0.
    if (!mpTerrain)
        return 0.0f;
    // Vertices are numbered along x first, one row after another. With 257 vertices in a row,
    // vertex (3, 2) is 3 + 2 * 257 = 517. The row length must be that of the loaded terrain, or
    // the altitudes come from other places.
    const int index = x + z * mTerrainVertexCountX;
    const float ground = mpTerrain->GetAltitude(index);
    // With water asked for, a vertex under water answers with the surface above it, and dry ground
    // with its own height.
    return water ? std::max(ground, mpTerrain->GetWaterLevel(index)) : ground;
}

float cVQMLotDeveloper::GetLowestOrHighestAreaAltitude(const VQMRect<int>& cells, bool lowest, bool water)
{
    float extreme = StartOfExtreme(lowest);
    ForEachLotTerrainVertex(cells,
                            [&](int x, int z)
                            {
                                extreme = Extreme(lowest, extreme, GetTerrainAltitudeByVertex(x, z, water));
                                return true;
                            });
    return extreme;
}

float cVQMLotDeveloper::GetLowestOrHighestAreaAltitude(const VQMRect<float>& area, bool lowest,
                                                       bool water) const
{
    const float x1 = std::max(0.0f, area.x1);
    const float z1 = std::max(0.0f, area.z1);
    // A far edge exactly on the city's border is also pulled in, since the comparison is strict.
    // In a city 1024 wide, 1024 becomes 1023.9, so the last vertex taken below is 63.
    const float x2 = area.x2 < mCitySizeX ? area.x2 : mCitySizeX - kLotTerrainFarEdgeInset;
    const float z2 = area.z2 < mCitySizeZ ? area.z2 : mCitySizeZ - kLotTerrainFarEdgeInset;
    float extreme = StartOfExtreme(lowest);
    const auto take = [&](float altitude) { extreme = Extreme(lowest, extreme, altitude); };
    // The loop starts at the first vertex strictly beyond the near edge: 20 gives 36 / 16, so
    // vertex 2 at 32, and 16 also gives vertex 2. Vertices on the near edge itself are left to the
    // edge samples below.
    for (int x = int((x1 + kLotTerrainCellSize) / kLotTerrainCellSize); x <= int(x2 / kLotTerrainCellSize);
         ++x)
        for (int z = int((z1 + kLotTerrainCellSize) / kLotTerrainCellSize);
             z <= int(z2 / kLotTerrainCellSize); ++z)
            take(GetTerrainAltitudeByVertex(x, z, water));
    // A rectangle smaller than a cell may hold no vertex at all, so its four edges are sampled as
    // well. Corners are taken twice, which does not alter an extreme. An area with neither width
    // nor depth gives no edge samples.
    ForEachEdgeSample(x1, x2, [&](float x) { take(GetMetricEdgeAltitude(x, z1, water)); });
    ForEachEdgeSample(z1, z2, [&](float z) { take(GetMetricEdgeAltitude(x2, z, water)); });
    ForEachEdgeSample(x1, x2, [&](float x) { take(GetMetricEdgeAltitude(x, z2, water)); });
    ForEachEdgeSample(z1, z2, [&](float z) { take(GetMetricEdgeAltitude(x1, z, water)); });
    return extreme;
}

float cVQMLotDeveloper::GetMetricEdgeAltitude(float x, float z, bool water) const
{
    if (!mpTerrain)
        return 0.0f;
    // This takes a metric position, not a vertex number, so points between vertices can be asked
    // for.
    const float ground = mpTerrain->GetAltitude(x, z);
    return water ? std::max(ground, mpTerrain->GetWaterLevel(x, z)) : ground;
}

float cVQMLotDeveloper::GetAverageAreaAltitude(const VQMRect<int>& cells, bool water) const
{
    float sum = 0.0f;
    int count = 0;
    ForEachLotTerrainVertex(cells,
                            [&](int x, int z)
                            {
                                sum += GetTerrainAltitudeByVertex(x, z, water);
                                ++count;
                                return true;
                            });
    // Each vertex weighs the same, whether on the rim or inside: two cells side by side average
    // six altitudes. A rectangle with no vertices answers 0 and avoids a division by zero.
    return count ? sum / float(count) : 0.0f;
}

void cVQMLotDeveloper::GetCornerAltitudes(const VQMRect<int>& cells, float corners[4], bool water) const
{
    // The corners go round the rectangle: near x and near z, far x and near z, far x and far z,
    // near x and far z. Neighbours in the array share an edge, and 0 and 2 are diagonal.
    corners[0] = GetTerrainAltitudeByVertex(cells.x1, cells.z1, water);
    corners[1] = GetTerrainAltitudeByVertex(cells.x2 + 1, cells.z1, water);
    corners[2] = GetTerrainAltitudeByVertex(cells.x2 + 1, cells.z2 + 1, water);
    corners[3] = GetTerrainAltitudeByVertex(cells.x1, cells.z2 + 1, water);
}

float cVQMLotDeveloper::GetAreaAltitudeRange(const VQMRect<int>& cells, bool water) const
{
    float lowest = StartOfExtreme(true);
    float highest = StartOfExtreme(false);
    ForEachLotTerrainVertex(cells,
                            [&](int x, int z)
                            {
                                const float altitude = GetTerrainAltitudeByVertex(x, z, water);
                                lowest = std::min(lowest, altitude);
                                highest = std::max(highest, altitude);
                                return true;
                            });
    return highest - lowest;
}

float cVQMLotDeveloper::GetLotAltitudeRange(cIVQMLot* lot, bool water) const
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    return GetAreaAltitudeRange(cells, water);
}

float cVQMLotDeveloper::GetAreaSlope(const VQMRect<int>& cells, bool water)
{
    return GetSlopeBetweenExtremes(cells, water);
}

float cVQMLotDeveloper::GetLotSlope(cIVQMLot* lot, bool water)
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    return GetAreaSlope(cells, water);
}

float cVQMLotDeveloper::GetOccupantSlope(cIVQMOccupant* occupant, bool water) const
{
    VQMRect<int> cells;
    // The occupant's box is turned into whole cells first, so the slope covers all the ground of
    // those cells and not just the part under the box.
    GetOccupantCellCoverage(occupant, cells);
    return GetSlopeBetweenExtremes(cells, water);
}

// The rise between the first lowest and the first highest vertex over their
// damped distance in vertex units.
float cVQMLotDeveloper::GetSlopeBetweenExtremes(const VQMRect<int>& cells, bool water) const
{
    float lowest = StartOfExtreme(true);
    float highest = StartOfExtreme(false);
    int low[2] = {0, 0};
    int high[2] = {0, 0};
    ForEachLotTerrainVertex(cells,
                            [&](int x, int z)
                            {
                                const float altitude = GetTerrainAltitudeByVertex(x, z, water);
                                // Strict comparisons keep the first of several equal vertices, in
                                // order of x and then z. Accepting equal ones would move the two
                                // points and so change the distance and the slope.
                                if (altitude < lowest)
                                {
                                    lowest = altitude;
                                    low[0] = x;
                                    low[1] = z;
                                }
                                if (altitude > highest)
                                {
                                    highest = altitude;
                                    high[0] = x;
                                    high[1] = z;
                                }
                                return true;
                            });
    const float distance = std::hypot(float(high[0] - low[0]), float(high[1] - low[1]));
    // On level ground the lowest and the highest vertex are both the first one visited, so the
    // distance is 0 and must not reach the division.
    if (distance == 0.0f)
        return 0.0f;
    // Points 3 vertices apart in x and 4 in z are 5 apart, which is damped to 1.75; a rise of 7
    // then gives a slope of 4.
    return (highest - lowest) / DampedSlopeDistance(distance);
}

void cVQMLotDeveloper::GetOccupantCellCoverage(cIVQMOccupant* occupant, VQMRect<int>& cells) const
{
    // Without a city the caller gets the rectangle as reset here, not its earlier contents.
    cells = {};
    if (!mpCity)
        return;
    float min[3];
    float max[3];
    occupant->GetBoundingBox(min, max);
    // Entries 0 and 2 of the box are x and z; the height in entry 1 plays no part. With cells of
    // 16, a box from 16 to 32 is narrowed to 16.05 and 31.95 and covers cell 1 alone.
    mpCity->PositionToCell(min[0] + kLotTerrainCoverageInset, min[2] + kLotTerrainCoverageInset, cells.x1,
                           cells.z1);
    mpCity->PositionToCell(max[0] - kLotTerrainCoverageInset, max[2] - kLotTerrainCoverageInset, cells.x2,
                           cells.z2);
}

// The water surface counts at the reference corner, so that a lot on a
// shore is judged against its waterline.
bool cVQMLotDeveloper::IsAreaFlat(const VQMRect<int>& cells, bool water) const
{
    const float reference = GetTerrainAltitudeByVertex(cells.x1, cells.z1, true);
    // Each vertex is compared with the one reference corner, not with its neighbours. One vertex a
    // full tolerance above it and another a full tolerance below still count as flat, though they
    // differ by twice that. The walk stops at the first vertex outside the tolerance.
    return ForEachLotTerrainVertex(
        cells, [&](int x, int z)
        { return std::fabs(GetTerrainAltitudeByVertex(x, z, water) - reference) <= mFlatnessTolerance; });
}

bool cVQMLotDeveloper::IsLotFlat(cIVQMLot* lot, bool water) const
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    return IsAreaFlat(cells, water);
}

bool cVQMLotDeveloper::IsAreaDeveloped(const VQMRect<int>&) const
{
    return false;
}

bool cVQMLotDeveloper::IsLotDeveloped(cIVQMLot* lot) const
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    return IsAreaDeveloped(cells);
}

int64 cVQMLotDeveloper::GetLotDevelopmentCost(const VQMRect<int>& cells) const
{
    // Water counts here, so the bed below a level water surface adds nothing to the slope or to
    // the cost.
    const float slope = GetSlopeBetweenExtremes(cells, true);
    // The slope is a rise per vertex step, and the curve is asked with a rise per unit of length:
    // a slope of 4 becomes 4 / 16 = 0.25.
    const float perCell = mDevelopmentCostCurve.GetOutputValue(slope / kLotTerrainCellSize);
    // Both ends of the rectangle belong to it, hence the + 1. Cells 4 to 6 by 2 to 3 make 3 by 2
    // cells, which at 10.5 each cost 63.
    const float cost = float(cells.x2 - cells.x1 + 1) * perCell * float(cells.z2 - cells.z1 + 1);
    return VQMSimNumbers::Truncate<int64>(cost);
}
