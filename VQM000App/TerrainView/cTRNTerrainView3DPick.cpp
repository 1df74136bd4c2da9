/*
 * Finds the terrain cell that a ray hits, on the ground or on the water surface. Pick clips the
 * ray to a box around the city, then walks the grid one cell per step along the ray's longer
 * horizontal axis. At each step PickCell tests the two triangles of the current cell and of its
 * neighbours on either side, and the first hit ends the walk.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"

#include <cmath>

namespace
{
constexpr float kPickCellSize = 16.0f;
// Tall enough for any ground or water.
constexpr float kPickBoxHeight = 32768.0f;
// The entry point moves this far into the city so that the first cell
// stepped on lies inside.
constexpr float kPickEntryInset = 4.0f;

float Sign(float value)
{
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}
} // namespace

// With mbAutomaticCellCursorUpdate set, a hit also marks the cell, so picking can change the
// selection.
bool cTRNTerrainView3D::Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext*,
                             float* hit, bool water)
{
    // A ray with a NaN in it would "hit" every triangle at a NaN point.
    const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
                        std::isfinite(direction.x) && std::isfinite(direction.y) &&
                        std::isfinite(direction.z);
    if (!finite || !mpTerrain || sCellsX == 0 || sCellsZ == 0)
        return false;
    const float boxMin[3] = {0.0f, -kPickBoxHeight, 0.0f};
    const float boxMax[3] = {sExtentX, kPickBoxHeight, sExtentZ};
    float entry[3];
    if (!VQMGeometryUtilities::RayIntersectsBoundingBox(&origin.x, &direction.x, boxMin, boxMax, entry))
        return false;
    // Without the inset, an entry on the far side lands one past the last cell: with 64 cells, x =
    // 1024 gives cell 64, while 1020 gives 63.75 and so cell 63.
    const float insetX = entry[0] < sExtentX / 2 ? kPickEntryInset : -kPickEntryInset;
    const float insetZ = entry[2] < sExtentZ / 2 ? kPickEntryInset : -kPickEntryInset;
    float sx = (entry[0] + insetX) / kPickCellSize;
    float sz = (entry[2] + insetZ) / kPickCellSize;

    const float dx = direction.x, dz = direction.z;
    const bool alongX = std::fabs(dx) > std::fabs(dz);
    // The longer axis steps a whole cell and the other in proportion: 2 along x and 1 along z
    // gives steps of 1 and 0.5. In a vertical ray both are zero, and the test on dz avoids
    // dividing zero by zero.
    const float stepX = alongX ? Sign(dx) : (dz == 0.0f ? 0.0f : Sign(dx) * std::fabs(dx) / std::fabs(dz));
    const float stepZ = alongX ? Sign(dz) * std::fabs(dz) / std::fabs(dx) : Sign(dz);
    // Neighbours across the ray's minor axis, where it may cross a cell edge.
    const int neighbourX = std::fabs(dz) > std::fabs(dx) ? 1 : 0;
    const int neighbourZ = 1 - neighbourX;

    for (int step = 0; step < kMaxPickSteps; ++step)
    {
        const int d = int(std::trunc(sx));
        const int e = int(std::trunc(sz));
        if (d < 0 || e < 0 || d >= int(sCellsX) || e >= int(sCellsZ))
            return false;
        for (int k = -1; k <= 1; ++k)
        {
            const int i = d + k * neighbourX;
            const int j = e + k * neighbourZ;
            if (i < 0 || j < 0 || i >= int(sCellsX) || j >= int(sCellsZ) ||
                !PickCell(i, j, origin, direction, water, hit))
                continue;
            if (mbAutomaticCellCursorUpdate)
                MarkSelected(VQMPoint<int>{i, j}, cITRNTerrain::kHilightBlue, true);
            return true;
        }
        // A vertical ray has tested its only cells.
        if (stepX == 0.0f && stepZ == 0.0f)
            return false;
        sx += stepX;
        sz += stepZ;
    }
    return false;
}

// Relies on Pick having checked mpTerrain. i and j are vertices, so they may equal the cell
// counts. A negative depth counts as dry.
float cTRNTerrainView3D::PickHeight(int i, int j, bool water) const
{
    const float altitude = mpTerrain->GetAltitudeAtVertex(i, j);
    return water ? altitude + std::max(0.0f, mpTerrain->GetWaterDepthAtVertex(i, j)) : altitude;
}

// Heights come from mpTerrain, not from sPoints or the levelled quads, so a levelled cell is
// picked at its terrain height. The split has to match SetTriangleIndicesForCell, or hits on
// uneven ground would leave the drawn surface.
bool cTRNTerrainView3D::PickCell(int i, int j, const cQ3DVector3& origin, const cQ3DVector3& direction,
                                 bool water, float* hit) const
{
    const float x0 = kPickCellSize * float(i), x1 = x0 + kPickCellSize;
    const float z0 = kPickCellSize * float(j), z1 = z0 + kPickCellSize;
    const float a[3] = {x0, PickHeight(i, j, water), z0};
    const float b[3] = {x0, PickHeight(i, j + 1, water), z1};
    const float c[3] = {x1, PickHeight(i + 1, j + 1, water), z1};
    const float d[3] = {x1, PickHeight(i + 1, j, water), z0};
    // Relies on x, y and z lying next to each other in cQ3DVector3.
    const float* o = &origin.x;
    const float* v = &direction.x;
    // Hidden triangles count: the ground is still there under a lot.
    if (mpTerrain->IsTriangulationFlipped(uint32(i), uint32(j)))
        return VQMGeometryUtilities::RayIntersectsTriangle(o, v, a, b, d, hit) ||
               VQMGeometryUtilities::RayIntersectsTriangle(o, v, d, b, c, hit);
    return VQMGeometryUtilities::RayIntersectsTriangle(o, v, a, b, c, hit) ||
           VQMGeometryUtilities::RayIntersectsTriangle(o, v, a, c, d, hit);
}
