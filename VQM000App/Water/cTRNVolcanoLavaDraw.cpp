/*
 * Draws the lava surface row by row, and vertical walls where it meets the city's edge. Update
 * cuts the active rectangle down to what the camera can see and hands the rest to DrawLava.
 * Rectangles here hold vertices with both ends included, while rows and runs count cells, which
 * lie between vertices; most of the offsets by one come from that. Vertices with alpha 0 count as
 * showing no lava, so the display step must have filled in the surface points first.
 */
#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/TerrainView/cTRNVertBufExtn.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kTerrainVisibilityMargin = 12;
// Far beyond any city, yet safe to convert to int.
constexpr float kFarthestCell = 1.0e6f;

bool IsEmptyDrawnRect(const VQMRect<int>& r)
{
    return r.x1 > r.x2 || r.z1 > r.z2;
}

// False, leaving out alone, when either is empty or they do not meet.
bool IntersectLavaRects(const VQMRect<int>& a, const VQMRect<int>& b, VQMRect<int>& out)
{
    // Worked out in a local, because Update passes the same rectangle as input and as output.
    VQMRect<int> both;
    if (IsEmptyDrawnRect(a) || IsEmptyDrawnRect(b) || !both.IntersectRect(a, b))
        return false;
    out = both;
    return true;
}

// A cell coordinate from metres; not a number counts as 0.
int LavaCellFrom(float cells)
{
    if (std::isnan(cells))
        return 0;
    return int(std::clamp(cells, -kFarthestCell, kFarthestCell));
}
} // namespace

VQMRect<int> cTRNVolcanoLava::ComputeVisibleRect(const float* bounds) const
{
    // With cells 16 m wide, bounds from 40 to 100 m give 2 to 7. The upper limit is the cell count
    // itself, since that is the index of the last vertex.
    return {std::clamp(LavaCellFrom(std::floor(bounds[0] / mCellWidth)), 0, mCellsX),
            std::clamp(LavaCellFrom(std::floor(bounds[1] / mCellWidth)), 0, mCellsZ),
            std::clamp(LavaCellFrom(std::ceil(bounds[2] / mCellWidth)), 0, mCellsX),
            std::clamp(LavaCellFrom(std::ceil(bounds[3] / mCellWidth)), 0, mCellsZ)};
}

VQMRect<int> cTRNVolcanoLava::ComputeBoundRectBasedOnTerrainVisibility(const float* square) const
{
    // The result is not clamped and can be negative near the edge. Update intersects it with
    // rectangles that lie on the grid before anything is indexed.
    return {LavaCellFrom(std::round(square[0] / mCellWidth)) - kTerrainVisibilityMargin,
            LavaCellFrom(std::round(square[1] / mCellWidth)) - kTerrainVisibilityMargin,
            LavaCellFrom(std::round(square[2] / mCellWidth)) + kTerrainVisibilityMargin,
            LavaCellFrom(std::round(square[3] / mCellWidth)) + kTerrainVisibilityMargin};
}

const cVQMPackedRenderState& cTRNVolcanoLava::RenderState()
{
    static const cVQMPackedRenderState state = []
    {
        cVQMPackedRenderState s;
        s.PackRenderState(true, false, true, false, true, 1, false, kGDTestLessEqual, kGDBlendSourceAlpha,
                          kGDBlendOneMinusSourceAlpha, -1, -1.0f, kGDModulate, -1);
        return s;
    }();
    return state;
}

bool cTRNVolcanoLava::Update(VQMDrawContext* context)
{
    if (!mbInitialized || !context || IsEmptyDrawnRect(mActiveRect))
        return true;
    const VQMViewUtilities* utilities = context->GetViewUtilities();
    if (!utilities)
        return true;
    cQ3DVector3 min;
    cQ3DVector3 max;
    utilities->GetFrustumAABBCityClipped(true, min, max);
    const float bounds[4] = {min.x, min.z, max.x, max.z};
    float square[4];
    utilities->GetVisibleTerrainSquare(square);
    VQMRect<int> drawn;
    if (IntersectLavaRects(mActiveRect, ComputeVisibleRect(bounds), drawn) &&
        IntersectLavaRects(drawn, ComputeBoundRectBasedOnTerrainVisibility(square), drawn))
        DrawLava(context, drawn);
    return true;
}

void cTRNVolcanoLava::DrawLava(VQMDrawContext* context, const VQMRect<int>& drawn)
{
    if (!mbInitialized || IsEmptyDrawnRect(drawn))
        return;
    // The side walls read ground altitudes, so the vertex records must be current before drawing
    // starts.
    TakeVertexRecords();
    context->SetRenderState(RenderState());
    context->ResetModelViewTransform();
    DrawSurface(context, drawn);
    if (drawn.x1 == 0 || drawn.z1 == 0 || drawn.x2 == mCellsX || drawn.z2 == mCellsZ)
        DrawSideWalls(context, drawn);
}

void cTRNVolcanoLava::DrawSurface(VQMDrawContext* context, const VQMRect<int>& drawn)
{
    const int zoom = std::clamp(int(context->GetZoom()), 0, kZoomLevels - 1);
    // Texture coordinates are rewritten for the whole grid, so this is done only when the zoom has
    // changed.
    if (zoom != mTextureZoom)
        AssignTexturePositions(zoom);
    const cQ3DTextureBinding* texture = spSurfaceTextures[mTextureZoom];
    context->SetTexture(texture ? int(texture->GetTextureID(mFrame)) : 0, 0);
    context->SetSelfLitShade(cQ3DVector3{1, 1, 1});
    cTRNVertBufExtn* extension = cTRNVertBufExtn::GetVertexBufferExtension(context->GetDriver());
    if (extension)
    {
        extension->SetVertexData(mSurfacePoints.data());
        extension->SetIndexBuffer(sRowTriangleIndices.data(), false);
    }
    // The rows on either side of the lava fade it out to nothing.
    const int lastRow = std::min(drawn.z2, mCellsZ - 1);
    // Cell row r lies between vertex rows r and r + 1, so lava on vertex rows 5 to 7 touches cell
    // rows 4 to 7. The last vertex row has no cell row beyond it, hence the limit at mCellsZ - 1.
    for (int row = std::max(drawn.z1 - 1, 0); row <= lastRow; ++row)
        DrawSurfaceRow(context, extension, row, drawn);
    if (extension)
        cTRNVertBufExtn::ReleaseVertexBufferExtension();
}

void cTRNVolcanoLava::DrawSurfaceRow(VQMDrawContext* context, cTRNVertBufExtn* extension, int row,
                                     const VQMRect<int>& drawn)
{
    // Gathers neighbouring columns that show lava on either vertex row into runs, so that dry gaps
    // are not drawn. If vertices 4 to 6 show lava, the run opens at 4, closes at x = 7 and draws
    // cells 3 to 6.
    int runStart = -1;
    // Goes one step past the rectangle to close a run still open at its end. At that step the test
    // on x stops before any vertex is read.
    for (int x = drawn.x1; x <= drawn.x2 + 1; ++x)
    {
        const bool shows = x <= drawn.x2 && (ShowsLava(Index(x, row)) || ShowsLava(Index(x, row + 1)));
        if (shows && runStart < 0)
            runStart = x;
        if (shows || runStart < 0)
            continue;
        // A run starts a cell before its first vertex that shows lava.
        DrawSurfaceRun(context, extension, row, std::max(runStart - 1, 0), std::min(x, mCellsX));
        runStart = -1;
    }
}

void cTRNVolcanoLava::DrawSurfaceRun(VQMDrawContext* context, cTRNVertBufExtn* extension, int row, int first,
                                     int last)
{
    if (first >= last)
        return;
    if (extension)
    {
        extension->DrawPrimsIndexedUsingVertBuf(row, first, last);
        return;
    }
    // Without the extension, the buffer starts at this row's first vertex and spans two vertex
    // rows, so the same index list serves every row.
    context->SetVertexBuffer(kGDVertexFormatV3F_C4UB_2T2F, uint32(2 * mVertsX),
                             &mSurfacePoints[size_t(row) * size_t(mVertsX)]);
    context->SetIndexBuffer(uint32(sRowTriangleIndices.size()), sRowTriangleIndices.data());
    // A cell is two triangles, or six indices: cells 3 to 6 start at index 18 and take 24.
    context->DrawPrimsIndexed(kGDPrimTriangles, 6 * first, 6 * (last - first));
}

void cTRNVolcanoLava::DrawSideWalls(VQMDrawContext* context, const VQMRect<int>& drawn)
{
    // The segments on either side of the lava's last vertices count too.
    const VQMRect<int> ends = GrownByOne(drawn);
    // These are counts of vertices; AddSideWall makes at most one quad fewer than that.
    const int columns = ends.x2 - ends.x1 + 1;
    const int rows = ends.z2 - ends.z1 + 1;
    std::vector<tSidePoint> quads;
    if (drawn.z1 == 0)
        AddSideWall(quads, ends.x1, 0, 1, 0, columns);
    if (drawn.z2 == mCellsZ)
        AddSideWall(quads, ends.x1, mCellsZ, 1, 0, columns);
    if (drawn.x1 == 0)
        AddSideWall(quads, 0, ends.z1, 0, 1, rows);
    if (drawn.x2 == mCellsX)
        AddSideWall(quads, mCellsX, ends.z1, 0, 1, rows);
    // The walls of all edges are gathered first and go out in a single draw call, which is skipped
    // when no edge vertex shows lava.
    if (quads.empty())
        return;
    context->SetTexture(spSideTexture ? int(spSideTexture->GetTextureID()) : 0, 0);
    context->DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB_T2F, uint32(quads.size()), quads.data());
}

void cTRNVolcanoLava::AddSideWall(std::vector<tSidePoint>& quads, int x, int z, int stepX, int stepZ,
                                  int count) const
{
    for (int k = 0; k + 1 < count; ++k)
    {
        const int a = Index(x + k * stepX, z + k * stepZ);
        const int b = Index(x + (k + 1) * stepX, z + (k + 1) * stepZ);
        // A segment with lava at one end only is still drawn, so the wall follows the surface down
        // to where it fades out.
        if (!ShowsLava(a) && !ShowsLava(b))
            continue;
        // The corners go around the quad: top at a, top at b, ground at b, ground at a. Another
        // order would twist it.
        const tSurfacePoint* top[4] = {&mSurfacePoints[size_t(a)], &mSurfacePoints[size_t(b)],
                                       &mSurfacePoints[size_t(b)], &mSurfacePoints[size_t(a)]};
        // The first two entries are fillers, as the upper corners take their height from the
        // surface.
        const float ground[4] = {0, 0, Altitude(b), Altitude(a)};
        for (int corner = 0; corner < 4; ++corner)
        {
            // The template supplies the colour; position and texture coordinates are overwritten
            // below.
            tSidePoint point = mSideWall[corner];
            point.x = top[corner]->x;
            point.z = top[corner]->z;
            point.y = corner < 2 ? top[corner]->y : ground[corner];
            // Along the edge and down the wall.
            point.u = (stepX ? point.x : point.z) * kTextureScaleUnit;
            point.v = point.y * kTextureScaleUnit;
            quads.push_back(point);
        }
    }
}
