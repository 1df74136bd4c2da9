/*
 * Draws the parts of the terrain and water meshes that lie in a caller's rectangle and in one of
 * two visibility windows. The InDrawFrustum and InViewFrustum methods only choose sDrawWindow or
 * sViewWindow; the shared versions behind them clip row by row and draw from the shared vertex
 * arrays. Terrain goes straight to the draw context, or through a vertex buffer extension when one
 * is given, and its level-cell quads are drawn in addition to the row triangles. The windows must
 * be up to date before a call. The methods at the end draw a single cell.
 */
#include "HBFrame/Graphic/cIHBGDriverVertexBufferExtension.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/TerrainView/cTRNVertBufExtn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr eGDVertexFormat kTerrainVertexFormat = kGDVertexFormatV3F_C4UB_2T2F;

// Values outside 0 to 1 are clamped, and 0.5 becomes 127.5, which rounds to 128.
uint8 AlphaByte(float alpha)
{
    // A NaN alpha draws transparent rather than converting out of range.
    return std::isnan(alpha) ? 0 : uint8(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}
} // namespace

// Calls drawRow(j, h, o) for each row of cells with a visible vertex row; j and j + 1 are the
// vertex rows around it, and the vertex columns run from h up to but not including o. That makes o
// - h - 1 cells. A lone column still gets a call, with no cells in it, so each callback has to
// cope with that.
template <class tDrawRow>
void cTRNTerrainView3D::ForEachSubsetRow(const cWindow& window, tSubset subset, const cJXRect& rect,
                                         tDrawRow&& drawRow) const
{
    const bool water = subset == tSubset::kWater;
    const std::vector<bool>& visible = water ? window.waterVisible : window.terrainVisible;
    const int firstRow = water ? window.firstWaterRow : window.firstTerrainRow;
    const int endRow = water ? window.endWaterRow : window.endTerrainRow;
    // The last vertex row starts no cells, hence the minus one: with rect.bottom 10 the last j is
    // 8, which uses vertex rows 8 and 9.
    const int end = std::min({rect.bottom, int(sVertsZ), endRow}) - 1;
    for (int j = std::max({0, rect.top, firstRow}); j < end; ++j)
    {
        if (!visible[size_t(j)] && !visible[size_t(j) + 1])
            continue;
        const int h = std::max({0, rect.left, window.firstColumn[size_t(j)]});
        const int o = std::min({rect.right, int(sVertsX), window.endColumn[size_t(j)]});
        if (h < o)
            drawRow(j, h, o);
    }
}

void cTRNTerrainView3D::DrawTerrainMeshSubsetInDrawFrustum(cJXRect rect, VQMDrawContext* context)
{
    DrawTerrainMeshSubset(sDrawWindow, rect, context);
}

void cTRNTerrainView3D::DrawTerrainMeshSubsetInViewFrustum(cJXRect rect, VQMDrawContext* context)
{
    DrawTerrainMeshSubset(sViewWindow, rect, context);
}

void cTRNTerrainView3D::DrawTerrainMeshSubset(const cWindow& window, const cJXRect& rect,
                                              VQMDrawContext* context)
{
    ForEachSubsetRow(window, tSubset::kTerrain, rect,
                     [&](int j, int h, int o)
                     {
                         context->SetVertexBuffer(kTerrainVertexFormat, 2 * sVertsX,
                                                  &sPoints[size_t(j) * sVertsX]);
                         context->SetIndexBuffer(uint32(sNumTriangleIndicesPerRow), RowTriangleIndices(j));
                         // For h = 3 and o = 6 there are two cells, so four triangles: 12 indices
                         // starting at index 18, at six indices a cell.
                         const int triangles = 2 * (o - h) - 2;
                         if (triangles > 0)
                             context->DrawPrimsIndexed(kGDPrimTriangles, 6 * h, 3 * triangles);
                         // prefix holds a running count of level cells, so the entry at h gives
                         // the first quad's place in the row's list and the difference of two
                         // entries the number of quads. With {0, 0, 1, 2, 2}, h = 1 and o = 5 give
                         // two quads starting at quad 0.
                         const std::vector<uint16>& prefix = sAllLevelCellIndices[size_t(j)];
                         const int firstQuad = prefix[size_t(h)];
                         const int quads = prefix[size_t(o) - 1] - firstQuad;
                         if (quads > 0)
                             context->DrawPrims(kGDPrimQuads, kTerrainVertexFormat, uint32(4 * quads),
                                                &sLevelCellQuads[size_t(j)][size_t(firstQuad)]);
                     });
}

void cTRNTerrainView3D::DrawTerrainMeshSubsetWithVertBufExtensionInDrawFrustum(VQMDrawContext* context,
                                                                               cTRNVertBufExtn* extension,
                                                                               cJXRect rect)
{
    DrawTerrainMeshSubsetWithVertBufExtension(sDrawWindow, context, extension, rect);
}

void cTRNTerrainView3D::DrawTerrainMeshSubsetWithVertBufExtensionInViewFrustum(VQMDrawContext* context,
                                                                               cTRNVertBufExtn* extension,
                                                                               cJXRect rect)
{
    DrawTerrainMeshSubsetWithVertBufExtension(sViewWindow, context, extension, rect);
}

void cTRNTerrainView3D::DrawTerrainMeshSubsetWithVertBufExtension(const cWindow& window,
                                                                  VQMDrawContext* context,
                                                                  cTRNVertBufExtn* extension,
                                                                  const cJXRect& rect)
{
    if (!extension)
    {
        DrawTerrainMeshSubset(window, rect, context);
        return;
    }
    extension->SetVertexData(sPoints.data());
    extension->SetIndexBuffer(sAllTriangleIndices.data(), true);
    ForEachSubsetRow(window, tSubset::kTerrain, rect,
                     [&](int j, int h, int o)
                     {
                         // The extension takes the last vertex column itself, not one past it, so
                         // o - 1 is passed, and a row with a single column is skipped.
                         if (o - 1 > h)
                             extension->DrawPrimsIndexedUsingVertBuf(j, h, o - 1);
                     });
    DrawLevelCellQuadsThroughExtension(extension, window, rect);
}

void cTRNTerrainView3D::DrawLevelCellQuadsThroughExtension(cTRNVertBufExtn* extension, const cWindow& window,
                                                           const cJXRect& rect)
{
    cIHBGDriverVertexBufferExtension* driver = extension->Extension();
    if (!driver)
        return;
    const uint32 name = extension->BufferName();
    // Non-null while a batch is open; it is only tested, since the vertices are written through
    // the pointer obtained for each row.
    uint8* memory = nullptr;
    uint32 batchQuads = 0;
    auto drawBatch = [&]
    {
        if (!memory)
            return;
        // The vertices are released before the draw uses them. Each quad is four vertices and two
        // triangles, so 10 quads take 60 indices and 40 vertices.
        driver->ReleaseVertices(name);
        driver->DrawPrimsIndexed(name, kGDPrimTriangles, 6 * batchQuads, sLevelCellQuadTriIndices.data(),
                                 nullptr, 4 * batchQuads * cTRNVertBufExtn::kVertexSize);
        memory = nullptr;
        batchQuads = 0;
    };
    ForEachSubsetRow(window, tSubset::kTerrain, rect,
                     [&](int j, int h, int o)
                     {
                         const std::vector<uint16>& prefix = sAllLevelCellIndices[size_t(j)];
                         const uint32 first = prefix[size_t(h)];
                         const uint32 quads = uint32(prefix[size_t(o) - 1]) - first;
                         if (quads == 0)
                             return;
                         void* more = nullptr;
                         // One batch holds at most a row's worth of cells.
                         if (memory && 6 * (batchQuads + quads) <= uint32(sNumTriangleIndicesPerRow))
                             more = driver->ContinueVertices(name, 4 * quads);
                         // Either no batch is open, the row would overfill it, or it could not be
                         // extended. The open batch is drawn before new vertices are requested; if
                         // that request fails, this row's quads are dropped and the next row tries
                         // again.
                         if (!more)
                         {
                             drawBatch();
                             more = driver->GetVertices(name, 4 * quads);
                             if (!more)
                                 return;
                             memory = static_cast<uint8*>(more);
                         }
                         // Relies on cCellQuad being exactly four vertices of the buffer's vertex
                         // size.
                         std::memcpy(more, &sLevelCellQuads[size_t(j)][first], quads * sizeof(cCellQuad));
                         batchQuads += quads;
                     });
    // Draws the batch still open after the last row; with none open it does nothing.
    drawBatch();
}

void cTRNTerrainView3D::DrawWaterSurfaceSubsetInDrawFrustum(cJXRect rect, VQMDrawContext* context)
{
    DrawWaterSurfaceSubset(sDrawWindow, rect, context);
}

void cTRNTerrainView3D::DrawWaterSurfaceSubsetInViewFrustum(cJXRect rect, VQMDrawContext* context)
{
    DrawWaterSurfaceSubset(sViewWindow, rect, context);
}

void cTRNTerrainView3D::DrawWaterSurfaceSubset(const cWindow& window, const cJXRect& rect,
                                               VQMDrawContext* context)
{
    ForEachSubsetRow(window, tSubset::kWater, rect,
                     [&](int j, int h, int o)
                     {
                         const int cells = o - h - 1;
                         if (cells <= 0)
                             return;
                         context->SetVertexBuffer(kTerrainVertexFormat, 2 * sVertsX,
                                                  &sWaterPoints[size_t(j) * sVertsX]);
                         // Each water row uses the same index list, unlike the terrain, which asks
                         // RowTriangleIndices for the list of its row.
                         context->SetIndexBuffer(uint32(sNumTriangleIndicesPerRow), sTriangleIndices.data());
                         context->DrawPrimsIndexed(kGDPrimTriangles, 6 * h, 6 * cells);
                     });
}

void cTRNTerrainView3D::DrawMixedMeshSubsetInDrawFrustum(const cJXRect& rect, VQMDrawContext* context)
{
    DrawMixedMeshSubset(sDrawWindow, rect, context);
}

void cTRNTerrainView3D::DrawMixedMeshSubsetInViewFrustum(const cJXRect& rect, VQMDrawContext* context)
{
    DrawMixedMeshSubset(sViewWindow, rect, context);
}

void cTRNTerrainView3D::DrawMixedMeshSubset(const cWindow& window, const cJXRect& rect,
                                            VQMDrawContext* context)
{
    const int endRow = std::min({rect.bottom, int(sVertsZ), window.endRow}) - 1;
    for (int j = std::max({0, rect.top, window.firstRow}); j < endRow; ++j)
    {
        const size_t row = size_t(j);
        // This mesh shows both surfaces, so a row is skipped only when neither of them is visible
        // on either of its vertex rows.
        if (!window.terrainVisible[row] && !window.waterVisible[row] && !window.terrainVisible[row + 1] &&
            !window.waterVisible[row + 1])
            continue;
        // The last column of vertices starts no cell.
        const int end = std::min({rect.right, window.endColumn[row], int(sCellsX)});
        for (int x = std::max({0, rect.left, window.firstColumn[row]}); x < end; ++x)
        {
            cPoint corners[4];
            const size_t indices[4] = {size_t(x) + row * sVertsX, size_t(x) + 1 + row * sVertsX,
                                       size_t(x) + (row + 1) * sVertsX, size_t(x) + 1 + (row + 1) * sVertsX};
            for (int k = 0; k < 4; ++k)
            {
                // The corner takes the ground's vertex and, where the water stands higher, the
                // water's height: ground 10 and water 12 give 12. Working on copies leaves sPoints
                // unchanged.
                corners[k] = sPoints[indices[k]];
                corners[k].y = std::max(sPoints[indices[k]].y, sWaterPoints[indices[k]].y);
            }
            DrawQuad(context, corners, IsCellFlipped(uint32(x), uint32(j)));
        }
    }
}

bool cTRNTerrainView3D::IsCellFlipped(uint32 x, uint32 z) const
{
    return mpTerrain && mpTerrain->IsTriangulationFlipped(x, z);
}

// Corners must come as (x, z), (x + 1, z), (x, z + 1), (x + 1, z + 1), the order both callers use
// and the index lists count on.
void cTRNTerrainView3D::DrawQuad(VQMDrawContext* context, const cPoint* corners, bool flipped)
{
    context->SetVertexBuffer(kTerrainVertexFormat, 4, corners);
    context->DrawPrimsIndexed(kGDPrimTriangles, 6, flipped ? kFlippedTriQuadIndices : kTriQuadIndices);
}

bool cTRNTerrainView3D::IsCellInDrawWindow(uint32 x, uint32 z) const
{
    const cWindow& window = sDrawWindow;
    // The city bounds are tested first because z then indexes the window's arrays, including entry
    // z + 1.
    if (x >= sCellsX || z >= sCellsZ || int(z) < window.firstTerrainRow || int(z) >= window.endTerrainRow)
        return false;
    return int(x) >= window.firstColumn[z] && int(x) < window.endColumn[z] &&
           (window.terrainVisible[z] || window.terrainVisible[z + 1]);
}

void cTRNTerrainView3D::DrawTerrainQuad(VQMDrawContext* context, uint32 x, uint32 z)
{
    if (!context || !IsCellInDrawWindow(x, z))
        return;
    const std::vector<uint16>& indices = IsCellFlipped(x, z) ? sFlippedTriangleIndices : sTriangleIndices;
    context->SetVertexBuffer(kTerrainVertexFormat, 2 * sVertsX, &sPoints[size_t(z) * sVertsX]);
    // Indices count from the start of vertex row z at six a cell, so cell x = 5 starts at index
    // 30.
    context->DrawPrimsIndexed(kGDPrimTriangles, 6, indices.data() + 6 * size_t(x));
}

void cTRNTerrainView3D::DrawTexturedTerrainQuad(cIVQMDrawContext* drawContext, uint32 x, uint32 z,
                                                cQ3DVector2* uv, float alpha, bool anywhere)
{
    // The city view has only the one kind of draw context.
    auto* context = static_cast<VQMDrawContext*>(drawContext);
    // anywhere lifts the window test but not the city bounds, which guard the vertex reads below.
    // uv must hold four entries in DrawQuad's corner order.
    if (!context || !uv || x >= sCellsX || z >= sCellsZ || (!anywhere && !IsCellInDrawWindow(x, z)))
        return;
    const uint8 a = AlphaByte(alpha);
    const size_t first = size_t(x) + size_t(z) * sVertsX;
    const size_t indices[4] = {first, first + 1, first + sVertsX, first + sVertsX + 1};
    cPoint corners[4];
    for (int k = 0; k < 4; ++k)
    {
        corners[k] = sPoints[indices[k]];
        corners[k].u = uv[k].x;
        corners[k].v = uv[k].y;
        corners[k].a = a;
    }
    DrawQuad(context, corners, IsCellFlipped(x, z));
}
