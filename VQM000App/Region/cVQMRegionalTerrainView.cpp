/*
 * Draws the ground as a single quad sized from the current terrain map, with a render state packed
 * once in the constructor. Update returns false and draws nothing without a context or a map.
 */
#include "VQM000App/Region/cVQMRegionalTerrainView.h"

#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Passed to DrawPrims as raw memory, so the field order must match the vertex format named there.
struct cVertex
{
    float x, y, z;
    uint32 color;
};

constexpr int kDepthFuncAlways = 7;
constexpr int kBlendSetting = 1;
} // namespace

cVQMRegionalTerrainView::cVQMRegionalTerrainView()
{
    mRenderState.PackRenderState(true, true, true, false, true, 0, false, kDepthFuncAlways, kBlendSetting, -1,
                                 0, -1.0f, -1, -1);
}

bool cVQMRegionalTerrainView::Update(VQMDrawContext* context)
{
    cITRNTerrainMap* map = WL::spTerrainMap;
    if (!context || !map)
        return false;
    context->SetRenderState(mRenderState);
    const float height = map->MinHeight();
    const float width = float(map->CellCountX()) * map->CellWidth();
    const float depth = float(map->CellCountZ()) * map->CellWidth();
    constexpr uint32 kColor = VertexColor(kGroundColor);
    // The corners go round the edge, so the fan makes triangles 0-1-2 and 0-2-3; another order
    // would leave part of the ground uncovered.
    const cVertex quad[4] = {{0.0f, height, 0.0f, kColor},
                             {0.0f, height, depth, kColor},
                             {width, height, depth, kColor},
                             {width, height, 0.0f, kColor}};
    context->DrawPrims(kGDPrimTriangleFan, kGDVertexFormatV3F_C4UB, 4, quad);
    return true;
}
