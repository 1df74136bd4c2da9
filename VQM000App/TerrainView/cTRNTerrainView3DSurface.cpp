/*
 * Draws the ground for each frame, from the choice of stage down to the surface, its textures and
 * the optional grid. On the ground stage the windows are recomputed first, then changes of terrain
 * type, zoom, rotation and lighting are applied, and only then is anything drawn. The surface is
 * built in passes: lit but untextured ground, then each cover texture added by its weight, then
 * the grid, faded in by height above the water. The passes share sPoints and overwrite its colours
 * or alphas, so each fill must stay between the previous draw and the one that needs it.
 */
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/TRNOverlayGeometry.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/TerrainView/cTRNVertBufExtn.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr eGDVertexFormat kSurfaceVertexFormat = kGDVertexFormatV3F_C4UB_2T2F;
// The ground draws a little in front of what shares its depth.
constexpr int kGroundDepthOffset = -3;
constexpr float kSurfaceCellSize = 16.0f;
// The grid fades in from 2 m above the water surface and is full from 4 m.
constexpr float kGridFadeStart = 2.0f;
constexpr float kGridFadeLength = 2.0f;

// A context without a properties object counts as false, so Update then draws no terrain.
bool RenderProperty(const VQMDrawContext* context, uint32 index)
{
    const cIVQMRenderProperties* properties = context->GetRenderProperties();
    return properties && properties->BoolValue(index);
}

// A fraction from 0 to 1 as a colour byte: 255 * f to within one.
uint8 FractionToByte(float f)
{
    const int n = int(std::lround(f * 256.0f));
    // n runs from 0 to 256 for a valid f, and taking off n >> 8 turns 256 into 255, where it would
    // otherwise wrap to 0. An f of 0.5 gives 128.
    return uint8(n - (n >> 8));
}

// World positions to grid texture coordinates (x / 16, z / 16): one tile
// per cell.
constexpr cQ3DMatrix4 kWorldToGrid{{{1.0f / 16, 0, 0, 0}, {0, 0, 0, 0}, {0, 1.0f / 16, 1, 0}, {0, 0, 0, 1}}};
} // namespace

const cVQMPackedRenderState& cTRNTerrainView3D::ViewRenderState()
{
    static const cVQMPackedRenderState state = []
    {
        cVQMPackedRenderState s;
        s.PackRenderState(true, true, true, false, false, 1, true, kGDTestLessEqual, kGDBlendOne, kGDBlendOne,
                          kGDTestNever, 0.0f, -1, -1);
        return s;
    }();
    return state;
}

// The blend pair mixes by source alpha, which is how the alphas written by SetGridAlphas fade the
// grid.
const cVQMPackedRenderState& cTRNTerrainView3D::GridRenderState()
{
    static const cVQMPackedRenderState state = []
    {
        cVQMPackedRenderState s;
        s.PackRenderState(true, false, true, false, true, 1, true, kGDTestLessEqual, kGDBlendSourceAlpha,
                          kGDBlendOneMinusSourceAlpha, -1, -1.0f, kGDModulate, -1);
        return s;
    }();
    return state;
}

bool cTRNTerrainView3D::Update(VQMDrawContext* context)
{
    if (!mbInitialized || !context)
        return false;
    // Terrain that is switched off counts as success; false is kept for a missing context or an
    // uninitialised view.
    if (!RenderProperty(context, cIVQMRenderProperties::kRenderTerrain))
        return true;
    cTRNVertBufExtn* extension = cTRNVertBufExtn::GetVertexBufferExtension(context->GetDriver());
    const int savedDepthOffset = context->GetDepthOffset();
    context->SetDepthOffset(kGroundDepthOffset);
    context->SetRenderState(ViewRenderState());
    context->ResetModelViewTransform();
    // The ground's stage comes first in every frame; the water's stage uses
    // the windows it computed.
    if (context->mStage == kGroundStage)
        DrawTerrainLayers(context, extension);
    else
        DrawWaterLayers(context, extension);
    // Pairs with GetVertexBufferExtension above, so it runs only when that returned one.
    if (extension)
        cTRNVertBufExtn::ReleaseVertexBufferExtension();
    // The offset is put back before DrawPlumbingInfo, which saves and sets one of its own.
    context->SetDepthOffset(savedDepthOffset);
    if (context->mStage == kGroundStage && mpTerrain && mpTerrain->GetPlumbingInfoDisplayState())
        DrawPlumbingInfo(context);
    return true;
}

void cTRNTerrainView3D::DrawTerrainLayers(VQMDrawContext* context, cTRNVertBufExtn* extension)
{
    ComputeDrawFrustumOptimizationInfo(context);
    if (mbViewFrustumDirty)
        ComputeViewFrustumOptimizationInfo(context);
    DrawTerrainLayersInWindows(context, extension);
}

void cTRNTerrainView3D::DrawTerrainLayersInWindows(VQMDrawContext* context, cTRNVertBufExtn* extension)
{
    if (!mbInitialized || !context || !mpTerrain)
        return;
    // A change of zoom or rotation asks for the whole city to be relit, so these checks come
    // before the lighting test, and all of them before the first draw.
    if (mpTerrain->TerrainType() != sCurTerrainType)
        ChangeTerrainType(mpTerrain->TerrainType());
    if (context->mZoom != sCurrentZoom)
        ChangeZoomLevel(context);
    if (context->mRotation != sCurrentRotation)
        ChangeRotation(context);
    if (!mbLightingClean)
        DoLighting();
    if (sTuning.mbDrawGround)
        DrawTerrainSurface(context, extension);
    DrawSideCliffs(context);
    if (mbDisplayGrid)
    {
        DrawGrid(context, extension);
        // The grid leaves its own render state behind, so the view's state is set again for what
        // is drawn next.
        context->SetRenderState(ViewRenderState());
    }
}

void cTRNTerrainView3D::ChangeZoomLevel(VQMDrawContext* context)
{
    sCurrentZoom = context->mZoom;
    SetUpTexturesForCurrentTerrainTypeAndZoom(sCurrentZoom);
    MakeWholeCityLightingAndWaterPending();
    AssignTerrainAndWaterTextureCoordinates(context);
}

void cTRNTerrainView3D::ChangeRotation(VQMDrawContext* context)
{
    sCurrentRotation = context->mRotation;
    MakeWholeCityLightingAndWaterPending();
    // When the zoom changed in the same frame, ChangeZoomLevel has already assigned the
    // coordinates for the new rotation too, and this call returns at once.
    AssignTerrainAndWaterTextureCoordinates(context);
}

void cTRNTerrainView3D::MakeWholeCityLightingAndWaterPending()
{
    SetLightingUpdateRect(nullptr);
    AddToPending(mbWaterColorClean, mWaterColorRect, WholeCityRect());
}

void cTRNTerrainView3D::AssignTerrainAndWaterTextureCoordinates(VQMDrawContext* context)
{
    const int zoom = context->mZoom;
    const int rotation = context->mRotation;
    if (zoom == sTexCoordZoom && rotation == sTexCoordRotation)
        return;
    sTexCoordZoom = zoom;
    sTexCoordRotation = rotation;
    // An unknown zoom or rotation would index past the tables, so the vertices keep their old
    // coordinates.
    if (zoom < 0 || zoom >= kZoomLevels || rotation < 0 || rotation > 3)
        return;
    const float s = kTextureScale[zoom] * sTuning.mTextureTiling;
    const float w = sExtentX;
    const float d = sExtentZ;
    // The textures keep their orientation on the screen as the view turns.
    auto assign = [&](cPoint& point)
    {
        const float x = point.x, z = point.z;
        // Each quarter turn picks the next pair. With a city of 1024 by 1024, the point (100, 30)
        // gives (100, 30), (30, 924), (924, 994) and (994, 100) for rotations 0 to 3, before
        // scaling by s.
        const float u[4] = {x, z, w - x, d - z};
        const float v[4] = {z, w - x, d - z, x};
        point.u = u[rotation] * s;
        point.v = v[rotation] * s;
    };
    std::for_each(sPoints.begin(), sPoints.end(), assign);
    std::for_each(sWaterPoints.begin(), sWaterPoints.end(), assign);
}

void cTRNTerrainView3D::DoLighting()
{
    mpTerrain->DoLighting(mLightingRect);
    LightBorderCliffs();
    mbLightingClean = true;
}

void cTRNTerrainView3D::CopyLitColors(bool textured)
{
    const cWindow& window = sDrawWindow;
    const int endColumn = std::min(window.maxEndColumn, int(sVertsX));
    const int endRow = std::min(window.endTerrainRow, int(sVertsZ));
    for (int j = std::max(0, window.firstTerrainRow); j < endRow; ++j)
    {
        // Covers the bounding box of the window, not each row's own columns, and leaves alpha to
        // SetSpanAlphas and SetGridAlphas.
        for (int i = std::max(0, window.minFirstColumn); i < endColumn; ++i)
        {
            const cTRNTerrain::tTerrainVertex& vertex = mpTerrain->GetVertexRecord(uint32(i), uint32(j));
            const uint8* lit = textured ? vertex.litColor : vertex.litColorUntextured;
            cPoint& point = sPoints[size_t(i) + size_t(j) * sVertsX];
            point.r = lit[0];
            point.g = lit[1];
            point.b = lit[2];
        }
    }
}

template <class tDrawRow> void cTRNTerrainView3D::ForEachSurfaceRow(tDrawRow&& drawRow) const
{
    const cWindow& window = sDrawWindow;
    for (int j = std::max(0, window.firstTerrainRow); j < window.lastTerrainRow && j + 1 < int(sVertsZ); ++j)
        if (window.terrainVisible[size_t(j)] || window.terrainVisible[size_t(j) + 1])
            drawRow(j);
}

void cTRNTerrainView3D::DrawTerrainSurface(VQMDrawContext* context, cTRNVertBufExtn* extension)
{
    // The untextured colours must be drawn before the second copy below replaces them in sPoints.
    CopyLitColors(false);
    context->EnableTextureStateFlag(false, 0);
    DrawTextureLessTerrainSurface(context, extension);
    CopyLitColors(true);
    // Each texture adds its weighted share to the untextured ground.
    context->EnableBlendStateFlag(true);
    // A vertex with weight 128 adds about half of its lit texture colour, and the ground already
    // drawn is not darkened.
    context->SetBlendFunc(kGDBlendSourceAlpha, kGDBlendOne);
    context->EnableTextureStateFlag(true, 0);
    context->SetTexEnvMode(kGDModulate, 0);
    context->SetTexFiltering(kGDLinear, kGDLinearMipmapLinear, 0);
    context->SetTexWrapModes(kGDRepeat, kGDRepeat, 0);
    DrawTexturedTerrainSurface(context, extension);
    context->EnableBlendStateFlag(false);
}

void cTRNTerrainView3D::DrawTextureLessTerrainSurface(VQMDrawContext* context, cTRNVertBufExtn* extension)
{
    // The whole city's rows and cells within the draw window, levelled cells
    // included.
    DrawTerrainMeshSubsetWithVertBufExtensionInDrawFrustum(context, extension, WholeVertexRect());
}

void cTRNTerrainView3D::DrawTexturedTerrainSurface(VQMDrawContext* context, cTRNVertBufExtn* extension)
{
    std::vector<int> rows;
    ForEachSurfaceRow(
        [&](int j)
        {
            // Spans are rebuilt only for visible rows marked dirty, so the work for a changed row
            // waits until the row is seen.
            if (IsTextureSpanDirty(j))
                ComputeTextureSpansForRow(j);
            // Later steps index sTextureSpansForRows by these rows unchecked, so a row without a
            // list is left out here.
            if (size_t(j) < sTextureSpansForRows.size())
                rows.push_back(j);
        });
    std::vector<uint32> drawn;
    std::vector<tRenderTexInfo> texRows;
    size_t cursor = 0;
    uint32 value = 0;
    while (GetNextTextureToDraw(rows, cursor, drawn, value, texRows))
    {
        // Recorded before the texture is tested; otherwise a value without a texture would be
        // returned again and again and the loop would not end.
        drawn.push_back(value);
        const uint32 texture = DriverTextureForValue(value);
        // A texture the factory could not make is left out rather than
        // adding the lit colour untextured.
        if (texture == 0)
            continue;
        context->SetTexture(int(texture), 0);
        if (extension)
            DrawTerrainSurfaceRowsWithVertBufExtension(extension, value, texRows);
        else
            DrawTerrainSurfaceRows(context, value, texRows);
    }
}

void cTRNTerrainView3D::DrawTerrainSurfaceRows(VQMDrawContext* context, uint32 value,
                                               const std::vector<tRenderTexInfo>& rows)
{
    for (const tRenderTexInfo& info : rows)
    {
        context->SetVertexBuffer(kSurfaceVertexFormat, 2 * sVertsX, &sPoints[size_t(info.row) * sVertsX]);
        context->SetIndexBuffer(uint32(sNumTriangleIndicesPerRow), RowTriangleIndices(info.row));
        for (const tSpan& span : info.spans)
        {
            SetSpanAlphas(value, info.row, span);
            // A span from 2 to 7 covers cells 2 to 6: 30 indices from index 12. A single-column
            // span has no cell to draw.
            if (span.first < span.last)
                context->DrawPrimsIndexed(kGDPrimTriangles, 6 * span.first, 6 * (span.last - span.first));
        }
    }
}

void cTRNTerrainView3D::DrawTerrainSurfaceRowsWithVertBufExtension(cTRNVertBufExtn* extension, uint32 value,
                                                                   const std::vector<tRenderTexInfo>& rows)
{
    // Each texture rewrites the alphas in sPoints, so the flush comes before the first span of a
    // new one.
    extension->FlushBuffer();
    for (const tRenderTexInfo& info : rows)
    {
        for (const tSpan& span : info.spans)
        {
            // The buffer copies the vertices as they are now.
            SetSpanAlphas(value, info.row, span);
            extension->DrawPrimsIndexedUsingVertBuf(info.row, span.first, span.last);
        }
    }
}

void cTRNTerrainView3D::DrawGrid(VQMDrawContext* context, cTRNVertBufExtn* extension)
{
    if (!mpGridTexture || RenderProperty(context, cIVQMRenderProperties::kRenderSnapshot))
        return;
    context->SetRenderState(GridRenderState());
    context->SetTexture(int(mpGridTexture->GetTextureID()), 0);
    context->SetTexFiltering(kGDLinear, kGDLinearMipmapLinear, 0);
    context->SetTexWrapModes(kGDRepeat, kGDRepeat, 0);
    // The reset comes before the matrix is read, so the inverse below belongs to the transform the
    // mesh is drawn with. A point at x = 40 then lands at 2.5, the middle of the third tile.
    context->ResetModelViewTransform();
    cQ3DMatrix4 modelView;
    context->GetModelViewMatrix(&modelView.m[0][0]);
    // Eye positions back to the world, then to one grid tile per cell.
    context->SetTexTransform4(TRNInverseMatrix(modelView) * kWorldToGrid, 0);
    SetGridAlphas();
    cIHBGDriver* driver = context->GetDriver();
    // The colours in sPoints hold the lighting, so vertex colour is switched off and only alpha is
    // used; both are on again after the draw.
    driver->EnableVertexColors(false, true);
    DrawTerrainMeshSubsetWithVertBufExtensionInDrawFrustum(context, extension, WholeVertexRect());
    driver->EnableVertexColors(true, true);
    context->ClearTexTransform(0);
}

void cTRNTerrainView3D::SetGridAlphas()
{
    const cWindow& window = sDrawWindow;
    const int endRow = std::min(window.endTerrainRow, int(sVertsZ));
    for (int j = std::max(0, window.firstTerrainRow); j < endRow; ++j)
    {
        const int endColumn = std::min(window.endColumn[size_t(j)], int(sVertsX));
        for (int i = std::max(0, window.firstColumn[size_t(j)]); i < endColumn; ++i)
        {
            const size_t index = size_t(i) + size_t(j) * sVertsX;
            // e is the height above the water less the 2 m start: ground 3 m above it gives e = 1,
            // half of the fade length, so alpha 128; from 4 m it is 255 and below 2 m it is 0.
            const float e = sPoints[index].y - sWaterPoints[index].y - kGridFadeStart;
            sPoints[index].a = e >= kGridFadeLength ? 255
                               : e < 0.0f           ? 0
                                                    : FractionToByte(e / kGridFadeLength);
        }
    }
}
