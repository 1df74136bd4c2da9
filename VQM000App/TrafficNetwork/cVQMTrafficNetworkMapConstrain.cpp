/*
 * Moves points onto cells whose first piece matches a network mask. One entry point looks for the
 * nearest such cell around a point; the other follows a step from one point to another and tries
 * to slide it along the border of the cell it started in, falling back on the first when there is
 * no step or no border was crossed. Moved points take their height from GetRoadAltitude.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Just inside a cell's far border.
constexpr float kNetworkMapBorderInset = 0.01f;
constexpr float kNetworkMapNoStep = 1e-5f;
constexpr int kNetworkMapSearchRadius = 2;

// Conversion to int cuts towards zero, so a coordinate less than one cell below zero still gives
// cell 0, where flooring would give -1.
int TruncatedCell(float metres)
{
    return int(metres / cVQMTrafficNetworkMap::kCellSize);
}

// The upper end stays short of the far border because a value of exactly low + kCellSize already
// belongs to the next cell.
float ClampIntoCell(float value, int cell)
{
    const float low = float(cell) * cVQMTrafficNetworkMap::kCellSize;
    return std::clamp(value, low, low + cVQMTrafficNetworkMap::kCellSize - kNetworkMapBorderInset);
}
} // namespace

bool cVQMTrafficNetworkMap::ConstrainPointToNetworkTile(cQ3DVector3& point, uint32 networkMask)
{
    const int cellX = TruncatedCell(point.x);
    const int cellZ = TruncatedCell(point.z);
    // A point that already lies on a matching cell keeps all its coordinates, the height included.
    if (FirstPieceOfMask(cellX, cellZ, networkMask))
        return true;
    bool found = false;
    float nearest = std::numeric_limits<float>::max();
    cQ3DVector3 best;
    // Covers the 5 by 5 cells around the point. Cells outside the map have no piece and drop out
    // in the lookup.
    for (int z = cellZ - kNetworkMapSearchRadius; z <= cellZ + kNetworkMapSearchRadius; ++z)
        for (int x = cellX - kNetworkMapSearchRadius; x <= cellX + kNetworkMapSearchRadius; ++x)
        {
            if (!FirstPieceOfMask(x, z, networkMask))
                continue;
            const float clampedX = ClampIntoCell(point.x, x);
            const float clampedZ = ClampIntoCell(point.z, z);
            const float distance = std::hypot(clampedX - point.x, clampedZ - point.z);
            // The strict comparison lets the first cell in row order win among equally near ones.
            if (distance < nearest)
            {
                nearest = distance;
                best = {clampedX, point.y, clampedZ};
                found = true;
            }
        }
    if (!found)
        return false;
    point = {best.x, GetRoadAltitude(best.x, best.z), best.z};
    return true;
}

bool cVQMTrafficNetworkMap::ConstrainVectorToNetworkTile(const cQ3DVector3& from, cQ3DVector3& to,
                                                         uint32 networkMask)
{
    // Only the end point is tested; cells passed on the way are not looked at.
    if (FirstPieceOfMask(TruncatedCell(to.x), TruncatedCell(to.z), networkMask))
        return true;
    const cQ3DVector3 step = to - from;
    if (std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z) <= kNetworkMapNoStep)
        return ConstrainPointToNetworkTile(to, networkMask);
    // Each border the step crosses gives one candidate just inside it, x before z. For example, a
    // step that ends 2 m beyond the high x border while heading towards +z yields x0 + far, with z
    // moved on by 2 m. A diagonal step can yield both.
    const int fromX = TruncatedCell(from.x);
    const int fromZ = TruncatedCell(from.z);
    const float x0 = float(fromX) * kCellSize;
    const float z0 = float(fromZ) * kCellSize;
    const float far = kCellSize - kNetworkMapBorderInset;
    // The overshoot beyond the border slides along it in the direction of
    // travel.
    const float slideX = to.x < from.x ? -1.0f : 1.0f;
    const float slideZ = to.z < from.z ? -1.0f : 1.0f;
    cQ3DVector3 candidates[2];
    int count = 0;
    if (to.x < x0)
        candidates[count++] = {x0, to.y, to.z + slideZ * (x0 - to.x)};
    else if (to.x >= x0 + kCellSize)
        candidates[count++] = {x0 + far, to.y, to.z + slideZ * (to.x - x0 - kCellSize)};
    if (to.z < z0)
        candidates[count++] = {to.x + slideX * (z0 - to.z), to.y, z0};
    else if (to.z >= z0 + kCellSize)
        candidates[count++] = {to.x + slideX * (to.z - z0 - kCellSize), to.y, z0 + far};
    // The end point is still in the starting cell, which the first test found unsuitable, so there
    // is no border to slide along.
    if (count == 0)
        return ConstrainPointToNetworkTile(to, networkMask);
    for (int k = 0; k < count; ++k)
        if (FirstPieceOfMask(TruncatedCell(candidates[k].x), TruncatedCell(candidates[k].z), networkMask))
        {
            to = {candidates[k].x, GetRoadAltitude(candidates[k].x, candidates[k].z), candidates[k].z};
            return true;
        }
    // No slide worked: the end point is held inside the starting cell. The caller gets false, yet
    // the point has been changed.
    const float x = std::clamp(to.x, x0, x0 + far);
    const float z = std::clamp(to.z, z0, z0 + far);
    to = {x, GetRoadAltitude(x, z), z};
    return false;
}
