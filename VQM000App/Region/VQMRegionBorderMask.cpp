/*
 * Paints a flat-coloured mask of the city, one quad per cell, through the draw context it is
 * handed. For each cell the distance to the nearest city edge picks a ring, the ring picks a
 * colour, and the quad takes its heights from the terrain map. The caller sets the camera and
 * render state beforehand, since only vertices are issued here.
 */
#include "VQM000App/Region/VQMRegionBorderMask.h"

#include "VQM000App/Region/cVQMRegionalTerrainView.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"

#include <algorithm>
#include <cmath>

namespace RegionBorderMask
{
constexpr uint32 kOuterRing = 0xFFFFFFFF;
constexpr uint32 kSecondRing = 0xFF00FFFF;
constexpr uint32 kInside = 0xFF0000FF;
constexpr float kCityCellWidth = 16.0f;
// Raises the mask over the ground it lies on.
constexpr float kDepthOffset = 12.0f;

struct cVertex
{
    float x, y, z;
    uint32 color;
};

// The cell's four corners, each at least at its water level, in whole metres.
void CellCorners(cITRNTerrainMap* map, int32 x, int32 z, float (&heights)[4])
{
    map->GetCellCornerAltitudes(uint32(x), uint32(z), heights);
    const int corners[4][2] = {{x, z}, {x, z + 1}, {x + 1, z + 1}, {x + 1, z}};
    for (int i = 0; i < 4; ++i)
    {
        const float water = map->GetWaterLevel(map->GetVertIndex(corners[i][0], corners[i][1]));
        // The floor comes before the lift: a corner at 270.6 over water at 250 is drawn at 270 +
        // 12 = 282.
        heights[i] = std::floor(std::max(heights[i], water)) + kDepthOffset;
    }
}

void DrawCell(cIVQMDrawContext* context, cITRNTerrainMap* map, cITRNTerrain* terrain, int32 x, int32 z,
              uint32 color)
{
    float heights[4];
    CellCorners(map, x, z, heights);
    const float x0 = float(x) * kCityCellWidth, x1 = x0 + kCityCellWidth;
    const float z0 = float(z) * kCityCellWidth, z1 = z0 + kCityCellWidth;
    const cVertex corners[4] = {{x0, heights[0], z0, color},
                                {x0, heights[1], z1, color},
                                {x1, heights[2], z1, color},
                                {x1, heights[3], z0, color}};
    // Two triangles along the diagonal the terrain splits the cell by.
    const bool flipped = terrain && terrain->IsTriangulationFlipped(uint32(x), uint32(z));
    // Unflipped, the triangles share corners 0 and 2; flipped, they share 1 and 3. Both rows keep
    // the same winding, so a change to one must not reverse it. Without a terrain the unflipped
    // row is used.
    const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {1, 2, 3, 1, 3, 0}};
    cVertex drawn[6];
    for (int i = 0; i < 6; ++i)
        drawn[i] = corners[order[flipped ? 1 : 0][i]];
    context->DrawPrims(kGDPrimTriangles, kGDVertexFormatV3F_C4UB, 6, drawn);
}
} // namespace RegionBorderMask

uint32 VQMRegionBorderMaskColor(int32 ring)
{
    using namespace RegionBorderMask;
    // Negative rings count as the outermost, and rings from 2 up share the inside colour.
    return ring <= 0 ? kOuterRing : ring == 1 ? kSecondRing : kInside;
}

void VQMDrawRegionBorderMaskCells(cIVQMDrawContext* context, cITRNTerrainMap* map, cITRNTerrain* terrain,
                                  int32 cellsX, int32 cellsZ)
{
    if (!context || !map)
        return;
    for (int32 z = 0; z < cellsZ; ++z)
        for (int32 x = 0; x < cellsX; ++x)
        {
            // The ring is the distance to the nearest edge: in a city of 64 x 64 cells, cell (62,
            // 10) has min(62, 10, 1, 53) = 1, the second ring.
            const int32 ring = std::min({x, z, cellsX - 1 - x, cellsZ - 1 - z});
            // The snapshot reads back what the driver drew, red byte first.
            RegionBorderMask::DrawCell(context, map, terrain, x, z,
                                       cVQMRegionalTerrainView::VertexColor(VQMRegionBorderMaskColor(ring)));
        }
}
