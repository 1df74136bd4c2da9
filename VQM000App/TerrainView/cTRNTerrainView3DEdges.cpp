/*
 * Builds, updates, lights and draws the cliffs along the four borders of the terrain, and keeps
 * the water boxes beside them up to date. Each cliff layer and each box is a row of d top vertices
 * followed by a row of d bottom vertices. BuildEdgePoints lays them out flat, TakeInEdgeHeights
 * and TakeInWaterBoxTops fill in the heights, LightBorderCliffs turns strip heights into greys,
 * and DrawSideCliffs draws what the frustum shows. Heights have to be in place before lighting.
 * Position k along an edge means the grid vertex sVertStart + k * sVertIncrement.
 */
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
using tBorderPoint = TRNWaterStatics::cBorderPoint;
constexpr float kEdgeCellSize = 16.0f;
// The bottom layer's texture repeats once per this many metres of height.
constexpr float kBottomLayerTextureHeight = 64.0f;
// Edge vertices this high or higher get the full edge brightness.
constexpr float kFullBrightnessHeight = 70.0f;
constexpr float kMaxEdgeGrey = 254.0f;
// Texture numbers of the three layers, top first.
constexpr uint32 kEdgeLayerTextures[TRNWaterStatics::kEdgeLayerCount] = {0x11, 0x10, 0x15};
// Far beyond any city, so that distant frustum crossings convert safely.
constexpr float kEdgeCoordinateLimit = 1.0e6f;

// Edges 0 and 2 run along x, 1 and 3 along z.
bool RunsAlongX(int edge)
{
    return edge % 2 == 0;
}

void SetGrey(tBorderPoint& point, float grey)
{
    const uint8 value = uint8(std::clamp(grey, 0.0f, 255.0f));
    point.r = point.g = point.b = value;
}
} // namespace

// Reverses the sVertStart and sVertIncrement walk: it turns a grid vertex into the edges it lies
// on and its position along each. The tests are independent because a corner belongs to two edges:
// vertex (0, 0) is visited as edge 2 at position sCellsX and as edge 3 at position 0. Interior
// vertices visit nothing.
template <class tVisit> void cTRNTerrainView3D::ForEachEdgeOfVertex(int i, int j, tVisit&& visit)
{
    const int cellsX = int(sCellsX), cellsZ = int(sCellsZ);
    if (j == cellsZ)
        visit(0, i);
    if (i == cellsX)
        visit(1, cellsZ - j);
    if (j == 0)
        visit(2, cellsX - i);
    if (i == 0)
        visit(3, j);
}

// Needs the vertex counts and the edge walk of the current size. Earlier heights and greys are
// discarded, so the height and lighting passes have to run again afterwards.
void cTRNTerrainView3D::BuildEdgePoints()
{
    uint8 rgb[3] = {0, 0, 255};
    if (const cIHBBuffer* gradient = sWater.mpWaterBoxGradient)
    {
        const uint32 pixel = gradient->GetPixel(0, 0);
        rgb[0] = uint8(pixel >> 16), rgb[1] = uint8(pixel >> 8), rgb[2] = uint8(pixel);
    }
    for (int edge = 0; edge < TRNWaterStatics::kEdgeCount; ++edge)
    {
        const size_t d = RunsAlongX(edge) ? sVertsX : sVertsZ;
        std::vector<TRNWaterStatics::cBoxPoint>& box = sWater.mWaterBoxPoints[edge];
        box.assign(2 * d, {});
        for (int layer = 0; layer < TRNWaterStatics::kEdgeLayerCount; ++layer)
            sWater.mBorderPoints[edge][layer].assign(2 * d, {});
        for (size_t k = 0; k < d; ++k)
        {
            // Turned back into column and row below: with 64 by 64 cells, edge 1 at k = 1 is 4224
            // - 65 = 4159, which is column 64, row 63.
            const int index = sVertStart[edge] + int(k) * sVertIncrement[edge];
            const float x = float(index % int(sVertsX)) * kEdgeCellSize;
            const float z = float(index / int(sVertsX)) * kEdgeCellSize;
            for (size_t at : {k, d + k})
                box[at] = {x, 0, z, rgb[0], rgb[1], rgb[2], 255};
            const float along = RunsAlongX(edge) ? x : z;
            for (int layer = 0; layer < TRNWaterStatics::kEdgeLayerCount; ++layer)
            {
                std::vector<tBorderPoint>& strip = sWater.mBorderPoints[edge][layer];
                const float u = sTuning.mEdgeTilings[layer] * along;
                const bool bottomLayer = layer == TRNWaterStatics::kEdgeLayerCount - 1;
                strip[k] = {x, 0, z, 0, 0, 0, 255, u, 0};
                // Upper layers stretch one texture repeat over their thickness, from v = 0 at the
                // top to 1 at the bottom. The bottom layer is anchored at its foot with v = 0, and
                // UpdateBorderHeight sets its top v.
                strip[d + k] = {x, 0, z, 0, 0, 0, 255, u, bottomLayer ? 0.0f : 1.0f};
            }
        }
    }
}

// Restacks one position from the ground down: each layer's bottom becomes the next layer's top,
// and the last layer ends at 0. With altitude 50 and layer heights 10 and 20, the layers span 50
// to 40, 40 to 20 and 20 to 0. With altitude 5, the first spans 5 to 0 and the others have no
// height, so DrawSideCliffs leaves them out.
void cTRNTerrainView3D::UpdateBorderHeight(int edge, int position, float altitude, float seaLevel)
{
    if (edge < 0 || edge >= TRNWaterStatics::kEdgeCount)
        return;
    std::vector<TRNWaterStatics::cBoxPoint>& box = sWater.mWaterBoxPoints[edge];
    const size_t d = box.size() / 2;
    if (position < 0 || size_t(position) >= d)
        return;
    const size_t k = size_t(position);
    // The water box reaches down to the ground, but where the ground rises above the sea its foot
    // stays at sea level.
    box[d + k].y = std::min(seaLevel, altitude);
    // Layer thickness varies along the edge; positions past the end of the table reuse its last
    // entry.
    const size_t thickness = std::min<size_t>(k, TRNWaterStatics::kLayerHeightCount - 1);
    float top = altitude;
    for (int layer = 0; layer < TRNWaterStatics::kEdgeLayerCount; ++layer)
    {
        std::vector<tBorderPoint>& strip = sWater.mBorderPoints[edge][layer];
        const bool bottomLayer = layer == TRNWaterStatics::kEdgeLayerCount - 1;
        const float bottom =
            bottomLayer ? 0.0f : std::max(0.0f, top - sWater.mCityEdgeLayerHeights[layer][thickness]);
        strip[k].y = top;
        strip[d + k].y = bottom;
        if (bottomLayer)
            strip[k].v = top / kBottomLayerTextureHeight;
        top = bottom;
    }
}

// Expects an inclusive rectangle of vertices already clipped to the grid, as ObtainHeightFieldInfo
// passes it.
void cTRNTerrainView3D::TakeInEdgeHeights(const VQMRect<int>& rect)
{
    const float seaLevel = mpTerrain->GetSeaLevel();
    for (int j = rect.z1; j <= rect.z2; ++j)
    {
        const bool edgeRow = j == 0 || j == int(sCellsZ);
        for (int i = rect.x1; i <= rect.x2; ++i)
        {
            if (!edgeRow && i != 0 && i != int(sCellsX))
                continue;
            const float altitude = mpTerrain->GetAltitudeAtVertex(i, j);
            ForEachEdgeOfVertex(i, j,
                                [&](int edge, int position)
                                { UpdateBorderHeight(edge, position, altitude, seaLevel); });
        }
    }
}

// Refreshes every position of every box, whatever part of the water changed. sWaterPoints must
// already hold the new surface, and the box bottoms must come from current ground heights, or the
// depth that picks the colour is wrong.
void cTRNTerrainView3D::TakeInWaterBoxTops()
{
    const cIHBBuffer* gradient = sWater.mpWaterColorDepthGradient;
    for (int edge = 0; edge < TRNWaterStatics::kEdgeCount; ++edge)
    {
        std::vector<TRNWaterStatics::cBoxPoint>& box = sWater.mWaterBoxPoints[edge];
        const size_t d = box.size() / 2;
        for (size_t k = 0; k < d; ++k)
        {
            box[k].y = sWaterPoints[size_t(sVertStart[edge] + int(k) * sVertIncrement[edge])].y;
            const float height = box[k].y - box[d + k].y;
            // The negated test also skips a NaN height. A box without height keeps its old bottom
            // colour.
            if (!(height > 0.0f) || !gradient)
                continue;
            // Rows beyond the gradient's own last row are not read.
            const float wanted = height * sTuning.mWaterGradientRowsPerMetre;
            const int lastRow = sWater.mWaterColorDepthGradientLastRow;
            // Compared as floats before the conversion, so a very deep column cannot overflow the
            // int.
            const int row = wanted >= float(lastRow) ? lastRow : std::max(0, int(wanted));
            const uint32 pixel = gradient->GetPixel(0, uint32(row));
            box[d + k].r = uint8(pixel >> 16);
            box[d + k].g = uint8(pixel >> 8);
            box[d + k].b = uint8(pixel);
        }
    }
}

// Intersects the edge's line with both sides of the draw frustum in the x-z plane and turns the
// crossings into positions. Both ends of the result are included and clamped to 0 through d - 1.
bool cTRNTerrainView3D::EdgeWindow(int edge, int& first, int& last)
{
    const std::vector<TRNWaterStatics::cBoxPoint>& box = sWater.mWaterBoxPoints[edge];
    const int d = int(box.size() / 2);
    // A frame whose draw frustum sees no row sees no edge either.
    if (d < 2 || sDrawWindow.firstRow >= sDrawWindow.endRow)
        return false;
    const bool alongX = RunsAlongX(edge);
    const int n = alongX ? int(sCellsX) : int(sCellsZ);
    const float start[2] = {box[0].x, box[0].z};
    const float direction[2] = {box[size_t(n)].x - start[0], box[size_t(n)].z - start[1]};
    float a = 0, b = 0;
    const float* sides[2] = {sDrawFrustum.side1, sDrawFrustum.side2};
    float* crossings[2] = {&a, &b};
    for (int side = 0; side < 2; ++side)
    {
        float point[2];
        // A side along the edge bounds nothing: the whole edge may show.
        if (!VQMGeometryUtilities::RaysIntersect2D(start, direction, sides[side], sides[side] + 2, point))
        {
            first = 0, last = d - 1;
            return true;
        }
        *crossings[side] =
            std::clamp(alongX ? point[0] : point[1], -kEdgeCoordinateLimit, kEdgeCoordinateLimit);
    }
    const int lo = int(std::floor(std::min(a, b) / kEdgeCellSize));
    const int hi = int(std::ceil(std::max(a, b) / kEdgeCellSize));
    // Edges 1 and 2 are numbered against their axis, so their window is mirrored. With n = 64 and
    // crossings at 100 and 300, lo is 6 and hi is 19: edge 0 shows 6 to 19, edge 2 shows 45 to 58.
    const bool forwards = edge == 0 || edge == 3;
    first = std::clamp(forwards ? lo : n - hi, 0, d - 1);
    last = std::clamp(forwards ? hi : n - lo, 0, d - 1);
    return last >= first;
}

// Draws the cells that touch an open vertex, merged into runs so that closed stretches cost no
// draw call. Cell k lies between vertices k and k + 1. With only vertices 3 to 5 open, the run
// covers cells 2 to 5, which is 24 indices from index 12; its outer cells taper off to the closed
// vertices.
void cTRNTerrainView3D::DrawEdgeRuns(VQMDrawContext* context, eGDVertexFormat format, const void* strip,
                                     size_t d, int first, int last, const std::function<bool(int)>& isOpen)
{
    bool bound = false;
    auto drawCells = [&](int from, int to)
    {
        if (to < from)
            return;
        if (!bound)
        {
            context->SetVertexBuffer(format, uint32(2 * d), strip);
            // The ground's row indices serve here because a strip has the same two-row layout;
            // they pair vertex c with c + sVertsX.
            context->SetIndexBuffer(uint32(sNumTriangleIndicesPerRow), sTriangleIndices.data());
            bound = true;
        }
        context->DrawPrimsIndexed(kGDPrimTriangles, 6 * from, 6 * (to - from + 1));
    };
    int runStart = -1;
    for (int k = first; k <= last; ++k)
    {
        if (isOpen(k))
        {
            if (runStart < 0)
                runStart = std::max(0, k - 1);
        }
        else if (runStart >= 0)
        {
            drawCells(runStart, k - 1);
            runStart = -1;
        }
    }
    // A run still open at the window's end takes in the cell beyond last, unless last is the final
    // vertex.
    if (runStart >= 0)
        drawCells(runStart, std::min(last + 1, int(d) - 1) - 1);
}

// Greys depend on the strip heights, so this has to follow any change to them. Without a lighting
// manager the old greys stay.
void cTRNTerrainView3D::LightBorderCliffs()
{
    cIVQMLightingManager* lighting = WL::spLightingManager;
    if (!lighting)
        return;
    static const cQ3DVector3 kOutward[TRNWaterStatics::kEdgeCount] = {
        {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int edge = 0; edge < TRNWaterStatics::kEdgeCount; ++edge)
    {
        const cQ3DVector3 colour = lighting->GetColor(kOutward[edge]);
        const float luminance = 0.299f * colour.x + 0.587f * colour.y + 0.114f * colour.z;
        const float grey = std::trunc(std::clamp(luminance * 255.0f, 0.0f, 255.0f));
        const float low = std::min(kMaxEdgeGrey, grey * sTuning.mEdgeBrightness);
        const float high = std::min(kMaxEdgeGrey, 2 * low);
        // Blends from low at height 0 to high at 70: with low 60 and high 120, a vertex at 35 gets
        // 90. Heights below 0 count as 0.
        auto topGrey = [&](float y)
        {
            return y >= kFullBrightnessHeight
                       ? high
                       : low + (high - low) * std::max(0.0f, y) / kFullBrightnessHeight;
        };
        std::vector<tBorderPoint>* layers = sWater.mBorderPoints[edge];
        const size_t d = layers[0].size() / 2;
        for (size_t k = 0; k < d; ++k)
        {
            for (int layer = 0; layer < TRNWaterStatics::kEdgeLayerCount; ++layer)
                SetGrey(layers[layer][k], topGrey(layers[layer][k].y));
            // A bottom row takes the grey of the next layer's top row, which lies at the same
            // height, so no seam shows. The top rows must be done first.
            for (int layer = 0; layer + 1 < TRNWaterStatics::kEdgeLayerCount; ++layer)
                SetGrey(layers[layer][d + k], float(layers[layer + 1][k].r));
            SetGrey(layers[TRNWaterStatics::kEdgeLayerCount - 1][d + k], std::trunc(low));
        }
    }
}

// Gives the context its depth offset back at the end, but leaves the texture and the texture mode
// changed.
void cTRNTerrainView3D::DrawSideCliffs(VQMDrawContext* context)
{
    if (!context)
        return;
    const int savedOffset = context->GetDepthOffset();
    context->SetDepthOffset(1);
    context->SetTexEnvMode(kGDModulate, 0);
    for (const int edge : mVisibleEdges)
    {
        int first = 0, last = 0;
        if (edge < 0 || edge >= TRNWaterStatics::kEdgeCount || !EdgeWindow(edge, first, last))
            continue;
        for (int layer = 0; layer < TRNWaterStatics::kEdgeLayerCount; ++layer)
        {
            // A layer without its texture would show untextured: it is left out.
            const cQ3DTextureBinding* texture = CityEdgeTexture(kEdgeLayerTextures[layer]);
            if (!texture || texture->GetTextureID() == 0)
                continue;
            context->SetTexture(int(texture->GetTextureID()), 0);
            const std::vector<tBorderPoint>& strip = sWater.mBorderPoints[edge][layer];
            const size_t d = strip.size() / 2;
            DrawEdgeRuns(context, kGDVertexFormatV3F_C4UB_T2F, strip.data(), d, first, last,
                         [&](int k) { return strip[size_t(k)].y > strip[d + size_t(k)].y; });
        }
    }
    context->SetDepthOffset(savedOffset);
}

// The edge layers take their textures from the ground's bindings of the
// current zoom, which hold only what the terrain type lists.
const cQ3DTextureBinding* cTRNTerrainView3D::CityEdgeTexture(uint32 number)
{
    return TerrainTextureBinding(sCurrentZoom, number);
}
