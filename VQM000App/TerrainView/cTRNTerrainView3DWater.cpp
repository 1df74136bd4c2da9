/*
 * Colours the water vertices and draws the water as sides along the city's edges and a blended
 * surface. DrawWaterLayers runs the sequence: it brings pending colours up to date, then draws the
 * box sides, then the surface. Changes only mark a rectangle through SetWaterColorUpdateRect, and
 * SetColorOfWaterSurface later writes that part of sWaterPoints, which the surface is drawn from.
 * The rows and columns drawn come from sDrawWindow, and the order of the sides from mVisibleEdges,
 * so both must be computed for the frame beforehand.
 */
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/TerrainView/cTRNVertBufExtn.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// The water points are handed over as raw memory in this format, so the layout of cPoint has to
// match it.
constexpr eGDVertexFormat kWaterVertexFormat = kGDVertexFormatV3F_C4UB_2T2F;
constexpr int kDepthLess = 1;
constexpr int kDepthLessOrEqual = 3;

bool IsSnapshot()
{
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    return properties && properties->BoolValue(cIVQMRenderProperties::kRenderSnapshot);
}

// The gradient's row for a depth, within the rows the image has.
int GradientRow(float depth, float rowsPerMetre, int lastRow)
{
    // With 10 rows per metre and a last row of 31, a depth of 2.5 gives row 25 and a depth of 4
    // gives 31. The limit is tested as a float, so a huge depth is not converted to an int.
    const float row = depth * rowsPerMetre;
    // NaN and negative depths take the first row.
    if (!(row > 0.0f))
        return 0;
    return row >= float(lastRow) ? lastRow : std::min(lastRow, int(row));
}

// Red, green and blue of the gradient's first column.
void GradientColour(const cIHBBuffer& gradient, int row, float* rgb)
{
    // A pixel of 0x336699 gives 51, 102 and 153; the top byte is ignored.
    const uint32 pixel = gradient.GetPixel(0, uint32(row));
    rgb[0] = float(pixel >> 16 & 0xFF);
    rgb[1] = float(pixel >> 8 & 0xFF);
    rgb[2] = float(pixel & 0xFF);
}
} // namespace

void cTRNTerrainView3D::SetWaterColorUpdateRect(const VQMRect<int>* rect)
{
    // Null stands for the whole city. Nothing is recoloured here; the rectangle waits for
    // SetColorOfWaterSurface.
    AddToPending(mbWaterColorClean, mWaterColorRect, rect ? *rect : WholeCityRect());
}

void cTRNTerrainView3D::DrawWaterLayers(VQMDrawContext* context, cTRNVertBufExtn* extension)
{
    if (!mpTerrain || !context || mpTerrain->GetPlumbingInfoDisplayState() ||
        !mpTerrain->GetWaterSurfaceDisplayState() || !sTuning.mbDrawWater)
        return;
    // Recolouring comes after the display checks, so hidden water costs nothing and its changes
    // stay pending until it is shown.
    if (!mbWaterColorClean)
        SetColorOfWaterSurface();
    // The surface blends with what is already on the screen, so the opaque-state box sides go
    // first.
    DrawWaterBox(context);
    DrawWaterSurface(context, extension);
}

void cTRNTerrainView3D::SetColorOfWaterSurface()
{
    const cIHBBuffer* mask = sWater.mpWaterGlareMask;
    const cIHBBuffer* gradient = sWater.mpWaterColorDepthGradient;
    // Without the images the colours stay pending until they come.
    if (!mpTerrain || !mask || !gradient || mbWaterColorClean)
        return;
    // The rectangle is inclusive at both ends and is cut to the vertex grid, which keeps the index
    // into sWaterPoints in range.
    const VQMRect<int> r{std::max(mWaterColorRect.x1, 0), std::max(mWaterColorRect.z1, 0),
                         std::min(mWaterColorRect.x2, int(sVertsX) - 1),
                         std::min(mWaterColorRect.z2, int(sVertsZ) - 1)};
    // Darkness blends each channel's factor from 1 towards its night multiplier. With a multiplier
    // of 0.4, a darkness of 0.5 gives 1 - 0.6 * 0.5 = 0.7, and a darkness of 1 gives 0.4.
    const float darkness = mDarkness;
    float night[3] = {1, 1, 1};
    if (darkness > 0.0f)
        for (int c = 0; c < 3; ++c)
            night[c] = 1.0f - (1.0f - sTuning.mNightMultipliers[c]) * darkness;
    const bool snapshot = IsSnapshot();
    // Glare belongs to full daylight only, and snapshots leave it out.
    const bool glare = darkness <= 0.0f && !snapshot && mbWaterGlareEnabled;
    const float opaqueDepth = sTuning.mWaterOpaqueDepth;
    const float alpha0 = float(sTuning.mWaterAlphaAtZeroDepth);
    // Alpha rises evenly from its value at zero depth to 255 at the opaque depth. With 155 at zero
    // and an opaque depth of 10, each metre adds 10, so a depth of 4 gives 195. For an opaque
    // depth of zero or less the 1 merely avoids the division, since any positive depth is then
    // opaque.
    const float slope = opaqueDepth > 0.0f ? (255.0f - alpha0) / opaqueDepth : 1.0f;
    const int64 maskWidth = int64(mask->Width()), maskHeight = int64(mask->Height());
    const int64 cellsX = int64(sCellsX), cellsZ = int64(sCellsZ);
    for (int row = r.z1; row <= r.z2; ++row)
    {
        for (int column = r.x1; column <= r.x2; ++column)
        {
            const float depth = mpTerrain->GetWaterDepthAtVertex(column, row);
            float rgb[3];
            GradientColour(*gradient,
                           GradientRow(depth, sTuning.mWaterGradientRowsPerMetre,
                                       sWater.mWaterColorDepthGradientLastRow),
                           rgb);
            if (darkness > 0.0f)
                for (int c = 0; c < 3; ++c)
                    rgb[c] *= night[c];
            else if (glare)
            {
                // The mask lies over the city as the screen shows it.
                int64 h = 0, i = 0;
                // h runs down the mask and i across it. In a city of 64 by 64 cells, column 10 and
                // row 20 give h, i of 20, 10 unrotated, then 54, 20, then 44, 54, then 10, 44 for
                // rotations 1 to 3.
                switch (sCurrentRotation)
                {
                case 0:
                    h = row, i = column;
                    break;
                case 1:
                    h = cellsZ - column, i = row;
                    break;
                case 2:
                    h = cellsZ - row, i = cellsX - column;
                    break;
                case 3:
                    h = column, i = cellsX - row;
                    break;
                default:
                    break;
                }
                // The clamp matters when the city is not square, as a quarter turn subtracts a
                // column from the count of rows and can go below 0 or past the far side.
                const int64 x = std::clamp<int64>(i * (maskWidth - 1) / int64(sVertsX), 0, maskWidth - 1);
                const int64 y = std::clamp<int64>(h * (maskHeight - 1) / int64(sVertsZ), 0, maskHeight - 1);
                const float m = float(mask->GetPixel(uint32(x), uint32(y)) & 0xFF) / 255.0f;
                // The mask pulls the colour towards white: 0 leaves it alone and 255 makes it
                // white. A mask byte of 51 is 0.2, so a channel of 100 becomes 80 + 51 = 131.
                for (float& channel : rgb)
                    channel = (1.0f - m) * channel + m * 255.0f;
            }
            cPoint& point = sWaterPoints[size_t(column) + size_t(row) * sVertsX];
            point.r = uint8(std::clamp(rgb[0], 0.0f, 255.0f));
            point.g = uint8(std::clamp(rgb[1], 0.0f, 255.0f));
            point.b = uint8(std::clamp(rgb[2], 0.0f, 255.0f));
            // The opaque case is tested first, so snapshots show solid water at any depth. The
            // negated test also sends a NaN depth to the zero-depth alpha.
            if (snapshot || depth >= opaqueDepth)
                point.a = 255;
            else if (!(depth > 0.0f))
                point.a = uint8(alpha0);
            else
                point.a = uint8(std::clamp(std::lround(depth * slope + alpha0), 0L, 255L));
        }
    }
    mbWaterColorClean = true;
}

void cTRNTerrainView3D::DrawWaterBox(VQMDrawContext* context)
{
    // When even the lowest ground is above the sea there is no water to show at the edges.
    if (!mpTerrain || mpTerrain->MinHeight() > mpTerrain->GetSeaLevel())
        return;
    const int savedOffset = context->GetDepthOffset();
    // With culling off, a side is drawn whichever way its triangles wind. Box points carry no
    // texture coordinates, hence texturing is off too.
    context->EnableCullFaceFlag(false);
    context->EnableTextureStateFlag(false, 0);
    context->SetDepthFunc(kDepthLess);
    for (int edge = 0; edge < TRNWaterStatics::kEdgeCount; ++edge)
    {
        int first = 0, last = 0;
        if (!EdgeWindow(edge, first, last))
            continue;
        // The sides towards the viewer stay in front of those behind.
        const bool facing = edge == mVisibleEdges[0] || edge == mVisibleEdges[1];
        context->SetDepthOffset(facing ? -1 : -5);
        const std::vector<TRNWaterStatics::cBoxPoint>& strip = sWater.mWaterBoxPoints[edge];
        // The first half of the strip is the top line and the second half the bottom line, in the
        // same order. With 65 points per line, column 3 pairs points 3 and 68, and it counts as
        // water only where the top is higher.
        const size_t d = strip.size() / 2;
        DrawEdgeRuns(context, kGDVertexFormatV3F_C4UB, strip.data(), d, first, last,
                     [&](int k) { return strip[size_t(k)].y > strip[d + size_t(k)].y; });
    }
    // Only the depth offset is put back to its earlier value; the other states are set to fixed
    // values for the drawing that follows.
    context->SetDepthOffset(savedOffset);
    context->SetDepthFunc(kDepthLessOrEqual);
    context->EnableTextureStateFlag(true, 0);
    context->EnableCullFaceFlag(true);
}

void cTRNTerrainView3D::DrawWaterSurface(VQMDrawContext* context, cTRNVertBufExtn* extension)
{
    context->EnableBlendStateFlag(true);
    context->SetBlendFunc(kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha);
    context->SetTexEnvMode(kGDModulate, 0);
    const int zoom = std::clamp(sCurrentZoom, 0, TRNWaterStatics::kZoomCount - 1);
    if (const cQ3DTextureBinding* texture = sWater.mpWaterSurfaceTexture[zoom])
        context->SetTexture(int(texture->GetTextureID()), 0);
    context->SetDepthFunc(kDepthLess);
    // The extension gets the whole grid's vertices and indices once, so each row below needs only
    // a draw call.
    if (extension)
    {
        extension->SetVertexData(sWaterPoints.data());
        extension->SetIndexBuffer(sAllTriangleIndices.data(), true);
    }
    const cWindow& window = sDrawWindow;
    // Step j draws the cells between vertex rows j and j + 1, so the last row only closes the
    // strip before it.
    for (int j = window.firstWaterRow; j < window.lastWaterRow; ++j)
    {
        // A strip is skipped only if both its bounding rows show no water.
        if (!window.waterVisible[size_t(j)] && !window.waterVisible[size_t(j) + 1])
            continue;
        const int first = window.firstColumn[size_t(j)];
        // The end column is exclusive and counts vertices. A first column of 4 and an end of 10
        // cover vertices 4 to 9, which makes 5 cells.
        const int cells = window.endColumn[size_t(j)] - 1 - first;
        if (cells < 1)
            continue;
        if (extension)
        {
            extension->DrawPrimsIndexedUsingVertBuf(j, first, first + cells);
            continue;
        }
        // The buffer starts at row j and spans two rows of vertices, enough for one strip. Each
        // cell is two triangles, or 6 indices, so first column 4 with 5 cells starts at index 24
        // and draws 30.
        context->SetVertexBuffer(kWaterVertexFormat, 2 * sVertsX, &sWaterPoints[size_t(j) * sVertsX]);
        context->SetIndexBuffer(uint32(sNumTriangleIndicesPerRow), RowTriangleIndices(j));
        context->DrawPrimsIndexed(kGDPrimTriangles, 6 * first, 6 * cells);
    }
    context->SetDepthFunc(kDepthLessOrEqual);
    context->EnableBlendStateFlag(false);
}
