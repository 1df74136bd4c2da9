// The background picture behind the city: ground tiles around it, or the
// picture tiled over the whole viewport.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// Ground tiles are laid out in blocks this large (metres), zoom 0 to 4.
constexpr float kBackgroundBlockSizes[5] = {1024.0f, 512.0f, 256.0f, 128.0f, 64.0f};

// Tiles whose lower corner lies within this margin inside the city are
// covered by terrain.
constexpr float kCityTileMargin = 4.0f;

// Without a property set this counts as an ordinary frame, not a snapshot.
bool RenderingSnapshot()
{
    return WL::spRenderProperties &&
           WL::spRenderProperties->BoolValue(cIVQMRenderProperties::kRenderSnapshot);
}
} // namespace

// The view utilities must be ready too, because the ground tiles are laid out from their zoom and
// frustum corners.
bool cVQM3DRender::HasUsableBackgroundPicture() const
{
    return mbBackgroundPictureEnabled && mBackgroundTexture != 0 && mViewUtilities.IsReady();
}

void cVQM3DRender::ClearViewportOverGround(bool force)
{
    VQMDrawContext* context = ActiveDrawContext();
    if (!context)
        return;
    // Remembered because a snapshot turns lighting off below; the last line puts it back whether
    // or not any ground was drawn.
    const bool lighting = context->GetLighting();
    if (RenderingSnapshot())
        context->SetLighting(false);
    context->SetDepthOffset(0);
    context->EnableAlphaTestFlag(false);
    ClearDepthForGround();
    Set3DCameraView();
    // With force set, tiles are drawn even when the view stays inside the city, and over the city
    // as well.
    if (force || ViewReachesOutside())
    {
        DrawBackgroundGroundTiles(force);
        FillHorizonBands();
    }
    context->SetLighting(lighting);
}

// Depth writes go on first, since a clear leaves the depth buffer alone while they are masked, and
// DrawBackgroundGroundTiles leaves them off. The depth test stays off afterwards, so the ground is
// painted without comparing depths.
void cVQM3DRender::ClearDepthForGround()
{
    VQMDrawContext* context = ActiveDrawContext();
    context->EnableDepthMaskFlag(true);
    spDriver->Clear(cIHBGDriver::kClearDepth);
    context->EnableColorMaskFlag(true);
    context->EnableDepthTestFlag(false);
}

// The visible ground, rounded outwards to whole blocks, one picture a block.
void cVQM3DRender::DrawBackgroundGroundTiles(bool force)
{
    VQMDrawContext* context = ActiveDrawContext();
    int zoom = 0, rotation = 0;
    mViewUtilities.GetZoomAndRotation(zoom, rotation);
    // A zoom outside 0 to 4 takes the nearest end of the table; zoom 2 gives blocks of 256.
    const int block = int(kBackgroundBlockSizes[std::clamp(zoom, 0, 4)]);
    float corners[4][2] = {};
    mViewUtilities.GetDrawFrustumGroundPlanePositions(corners[0], corners[1], corners[2], corners[3]);
    // The four corners need not line up with the axes, so their bounding box is taken, starting
    // from the first corner. It can include ground that is out of view.
    float low[2] = {corners[0][0], corners[0][1]}, high[2] = {corners[0][0], corners[0][1]};
    for (const float* corner : corners)
        for (int axis = 0; axis < 2; ++axis)
        {
            low[axis] = std::min(low[axis], corner[axis]);
            high[axis] = std::max(high[axis], corner[axis]);
        }
    // With 64 metre blocks, a span from -100 to 130 becomes -128 to 192, which makes five tiles
    // along that axis.
    const float x0 = VQMViewUtilities::RoundDownToNearestBlockBoundary(low[0], block);
    const float z0 = VQMViewUtilities::RoundDownToNearestBlockBoundary(low[1], block);
    const float x1 = VQMViewUtilities::RoundUpToNearestBlockBoundary(high[0], block);
    const float z1 = VQMViewUtilities::RoundUpToNearestBlockBoundary(high[1], block);
    context->ResetModelViewTransform();
    // The ground writes no depth, so whatever is drawn later cannot be hidden behind it.
    context->EnableDepthMaskFlag(false);
    context->EnableBlendStateFlag(false);
    context->EnableTextureStateFlag(true, 0);
    context->SetTexture(int(mBackgroundTexture), 0);
    context->SetTexWrapModes(kGDRepeat, kGDRepeat, 0);
    for (float x = x0; x < x1; x += float(block))
        for (float z = z0; z < z1; z += float(block))
        {
            // Only the tile's lower corner is tested, and it must be inside on both axes. In a
            // city 1024 metres wide with 64 metre blocks, the tile at 960 is skipped while those
            // at -64 and 1024 are drawn.
            const bool overCity = x >= -kCityTileMargin && x < mCitySizeX - kCityTileMargin &&
                                  z >= -kCityTileMargin && z < mCitySizeZ - kCityTileMargin;
            if (force || !overCity)
                DrawGroundTile(*context, x, z, float(block));
        }
}

void cVQM3DRender::DrawGroundTile(VQMDrawContext& context, float x, float z, float size)
{
    // The coordinates stop at the picture's own edge, which may lie short of the texture's edge.
    // One whole picture is stretched over the tile whatever its size.
    const float u = mBackgroundTexCoordMax[0], v = mBackgroundTexCoordMax[1];
    const cViewportQuadVertex corners[4] = {
        {x, 0, z, {255, 255, 255, 255}, 0, 0},
        {x + size, 0, z, {255, 255, 255, 255}, u, 0},
        {x + size, 0, z + size, {255, 255, 255, 255}, u, v},
        {x, 0, z + size, {255, 255, 255, 255}, 0, v},
    };
    context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB_T2F, 4, corners);
}

// Where the ground ends inside the viewport, the clear colour fills the rest.
void cVQM3DRender::FillHorizonBands()
{
    // The band is widened to whole rows: in a viewport 600 high, a limit of 590.4 fills rows 590
    // to 600, and a top limit of 12.3 fills rows 0 to 13.
    const float bottomLimit = HorizonRayViewportY(mViewportHeight);
    if (bottomLimit < float(mViewportHeight))
        DrawViewportRectangle({0, int32(std::floor(bottomLimit)), mViewportWidth, mViewportHeight},
                              &mClearColor.x, false, true);
    const float topLimit = HorizonRayViewportY(0);
    if (topLimit > 0.0f)
        DrawViewportRectangle({0, 0, mViewportWidth, int32(std::ceil(topLimit))}, &mClearColor.x, false,
                              true);
}

// The viewport row at which the ray through the middle of a viewport row
// meets the ground; the row itself when it never does.
float cVQM3DRender::HorizonRayViewportY(int y) const
{
    // Returning the row that was asked for makes both tests in FillHorizonBands fail, so a ray
    // that misses the ground produces no band.
    float origin[3] = {}, direction[3] = {}, ground[3] = {};
    if (!mViewUtilities.ViewportPositionToRay(mViewportWidth / 2, y, origin, direction) ||
        !VQMViewUtilities::RayIntersectsGroundPlane(origin, direction, ground))
        return float(y);
    // The point is converted in place: from here on ground holds viewport coordinates, and its
    // second element is the row.
    mViewUtilities.ProjectPointToViewportCoordinates(ground);
    return ground[1];
}

// The picture repeated from the viewport's top-left corner, behind all else.
void cVQM3DRender::TileBackgroundPicture()
{
    // Guards the divisions below; the size is zero after ReleaseBackgroundPicture.
    if (mBackgroundWidth <= 0 || mBackgroundHeight <= 0)
        return;
    const uint8 white[4] = {255, 255, 255, 255};
    // Rounded up so that the last column reaches the edge: a viewport 1000 wide and a picture 300
    // wide give four columns, the last running on to 1200.
    const int columns = (mViewportWidth + mBackgroundWidth - 1) / mBackgroundWidth;
    const int rows = (mViewportHeight + mBackgroundHeight - 1) / mBackgroundHeight;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const int32 left = column * mBackgroundWidth, top = row * mBackgroundHeight;
            DrawViewportQuad({left, top, left + mBackgroundWidth, top + mBackgroundHeight}, white,
                             mBackgroundTexture, kViewportRectangleDepth, kGDTestAlways, true, true,
                             mBackgroundTexCoordMax);
        }
}

// The result is null when the picture was set as a bare texture, although the flag is still
// reported. Callers that don't want the flag may pass null.
cIHBBuffer* cVQM3DRender::GetBackgroundPicture(bool* flag)
{
    if (flag)
        *flag = mbBackgroundFlag;
    return mpBackgroundPicture;
}

// The flag is stored and the old picture released before anything can fail, so a false result
// leaves no picture at all. A null buffer just removes the picture and counts as success.
bool cVQM3DRender::SetBackgroundPicture(cIHBBuffer* buffer, bool flag)
{
    mbBackgroundFlag = flag;
    ReleaseBackgroundPicture();
    if (!buffer)
        return true;
    uint32 texture = 0, textureWidth = 0, textureHeight = 0;
    if (!nsTexUtil::SetupTexture(buffer, spDriver, texture, false, nullptr, &textureWidth, &textureHeight))
        return false;
    mpBackgroundPicture = buffer;
    mBackgroundTexture = texture;
    // Marks the texture made here for release by ReleaseBackgroundPicture.
    mbOwnsBackgroundTexture = true;
    mBackgroundWidth = int32(buffer->Width());
    mBackgroundHeight = int32(buffer->Height());
    // The share of the texture that the picture fills: 800 pixels in a texture 1024 wide give
    // 0.78125.
    mBackgroundTexCoordMax[0] = float(mBackgroundWidth) / float(textureWidth);
    mBackgroundTexCoordMax[1] = float(mBackgroundHeight) / float(textureHeight);
    return true;
}

// The texture stays the caller's: the release below has cleared the ownership mark, and it is not
// set again. The texture coordinates stay at 1, so the whole texture counts as the picture.
bool cVQM3DRender::SetBackgroundPicture(unsigned texture, int width, int height, bool flag)
{
    mbBackgroundFlag = flag;
    ReleaseBackgroundPicture();
    mBackgroundTexture = texture;
    mBackgroundWidth = width;
    mBackgroundHeight = height;
    return true;
}

// Only a texture made from a buffer is released; one handed in by number is merely forgotten. Both
// setters call this before storing new values, and a second call finds nothing left to release.
void cVQM3DRender::ReleaseBackgroundPicture()
{
    if (mbOwnsBackgroundTexture && mBackgroundTexture)
        nsTexUtil::ReleaseTexture(spDriver, mBackgroundTexture);
    mbOwnsBackgroundTexture = false;
    mpBackgroundPicture = nullptr;
    mBackgroundTexture = 0;
    mBackgroundWidth = mBackgroundHeight = 0;
    mBackgroundTexCoordMax[0] = mBackgroundTexCoordMax[1] = 1.0f;
}
