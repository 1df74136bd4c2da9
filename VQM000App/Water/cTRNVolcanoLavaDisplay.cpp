/*
 * Turns lava depths into the heights, colours and opacities of the surface vertices, and shrinks
 * the active rectangle to the vertices that still hold lava. It runs after the flow step, which
 * has already widened that rectangle. Texture coordinates depend only on position and zoom, so
 * they are assigned separately.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kLavaTextureScale[cTRNVolcanoLava::kZoomLevels] = {1, 2, 4, 8, 16};

// Not a number counts as the low end.
float ClampLavaFloat(float value, float low, float high)
{
    return value >= low ? std::min(value, high) : low;
}
} // namespace

void cTRNVolcanoLava::PrepareForDisplay()
{
    UpdateVaporClouds();
    // The extra ring also refreshes vertices around the lava, so that one which has just run dry
    // gets alpha 0.
    const VQMRect<int> region = GrownByOne(mActiveRect);
    VQMRect<int> withLava = kNoVertices;
    for (int z = region.z1; z <= region.z2; ++z)
        for (int x = region.x1; x <= region.x2; ++x)
        {
            // Without a gradient image the vertices keep their old look and raise no vapour, but
            // the active rectangle is still recomputed.
            if (spColorGradient)
                PrepareVertexForDisplay(x, z);
            if (mLavaDepth[size_t(Index(x, z))] > 0.0f)
                withLava.UnionRect(withLava, {x, z, x, z});
        }
    mActiveRect = withLava;
}

void cTRNVolcanoLava::PrepareVertexForDisplay(int x, int z)
{
    const int vertex = Index(x, z);
    const float lava = mLavaDepth[size_t(vertex)];
    tSurfacePoint& point = mSurfacePoints[size_t(vertex)];
    point.y = Altitude(vertex) + lava;
    if (IsVertexGoodForVapor(x, z))
        AddVaporCloud(x, z);
    const uint32 pixel =
        spColorGradient->GetPixel(0, uint32(GradientRowForDepth(lava, sColorGradientLastRow)));
    point.r = uint8(pixel >> 16);
    point.g = uint8(pixel >> 8);
    point.b = uint8(pixel);
    point.a = AlphaForDepth(lava);
}

// With a map factor of 10 and a last row of 63, a depth of 2.57 gives row 25, and anything from
// 6.3 up gives row 63.
int cTRNVolcanoLava::GradientRowForDepth(float depth, int lastRow)
{
    const float row = std::trunc(depth * sTuning.kLavaColorGradientMapFactor);
    return int(ClampLavaFloat(row, 0.0f, float(std::max(lastRow, 0))));
}

uint8 cTRNVolcanoLava::AlphaForDepth(float depth)
{
    const float minDepth = sTuning.kMinAlphaDepth;
    const float maxDepth = sTuning.kMaxAlphaDepth;
    const uint8 minAlpha = sTuning.kMinAlpha;
    if (!(depth > 0.0f))
        return 0;
    if (depth <= minDepth)
        return minAlpha;
    if (depth >= maxDepth)
        return 255;
    // Only between two distinct depths, so never a division by zero.
    const float range = float(255 - minAlpha);
    // With depths 1 to 3 and a minimum alpha of 55, a depth of 2 gives 1 * 200 / 2 = 100, so alpha
    // 155.
    const float above = std::trunc((depth - minDepth) * range / (maxDepth - minDepth));
    return uint8(minAlpha + int(ClampLavaFloat(above, 0.0f, range)));
}

void cTRNVolcanoLava::AssignTexturePositions(int zoom)
{
    mTextureZoom = std::clamp(zoom, 0, kZoomLevels - 1);
    const float scale = kLavaTextureScale[mTextureZoom] * kTextureScaleUnit;
    for (tSurfacePoint& point : mSurfacePoints)
    {
        point.u = point.x * scale;
        point.v = point.z * scale;
    }
}
