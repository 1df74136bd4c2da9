/*
 * Answers questions about what the city view shows: culling tests, ground points under the
 * viewport and the visible area. UpdateCameraPosition takes a snapshot of the camera and derives
 * scales, angles, axes and the view frustum from it. BuildDrawFrustumDataFromViewportRect then
 * derives a second frustum for the part being drawn, so it has to follow the camera update.
 * SetCitySize belongs before both, because each frustum's footprint is clipped to the city as it
 * is built. Ground points and the visible area are worked out on demand and kept until either
 * update drops them.
 */
#include "VQM000App/Renderer/VQMViewUtilities.h"

#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/Q3DPick.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"

#include <algorithm>
#include <cmath>

namespace
{
// The frustum's footprint clipped to the city has at most this many corners.
constexpr int kFootprintCapacity = 10;

// A null output is skipped, so callers can ask for only the corners they need.
void CopyGroundXZ(float* out, const float* xz)
{
    if (!out)
        return;
    out[0] = xz[0];
    out[1] = xz[1];
}
} // namespace

cQ3DCamera* VQMViewUtilities::Camera() const
{
    return mpRenderer ? mpRenderer->GetCamera() : nullptr;
}

// Footprints already built keep the old size until their frustum is built again.
void VQMViewUtilities::SetCitySize(float width, float depth)
{
    mCityWidth = width;
    mCityDepth = depth;
}

void VQMViewUtilities::UpdateCameraPosition(cVQMCameraControl* cameraControl)
{
    // Dropped before the early return, so without a camera or control the object counts as not
    // ready and no old ground points are reused.
    mbViewportGroundPointsCached = false;
    mbVisibleAreaCached = false;
    mbReady = false;
    cQ3DCamera* camera = Camera();
    if (!camera || !cameraControl)
        return;
    camera->GetPosition(mCameraPosition);
    camera->GetLookAt(mLookAt);
    // Still the full distance to the look-at point; TakeAxes normalizes it, and the frustum below
    // relies on unit length to measure depth.
    mLook = mLookAt - mCameraPosition;
    mZoomFloat = float(cameraControl->GetZoom());
    // The zoom indexes the angle tables, so it is rounded and then clamped to their range: 2.6
    // gives 3, and a negative zoom gives 0.
    mZoom = std::clamp(int(std::lround(mZoomFloat)), 0, cVQMCameraControl::kZoomLevels - 1);
    mRotation = cameraControl->GetRotation();
    cameraControl->GetViewportSize(mViewportWidth, mViewportHeight);
    mViewportWidthF = float(mViewportWidth);
    mViewportHeightF = float(mViewportHeight);
    cameraControl->GetDistancesToClipPlanes(mNearClip, mFarClip);
    camera->GetViewVolume(mLeft, mRightEdge, mBottom, mTop, mNear, mFar);
    // Pixels per view unit: a viewport 1000 pixels wide over a volume 500 wide gives 2. The
    // viewport and each extent of the volume must not be zero, since both the scales and their
    // inverses are quotients.
    mScale[0] = mViewportWidthF / (mRightEdge - mLeft);
    mScale[1] = mViewportHeightF / (mTop - mBottom);
    mScale[2] = 1.0f / (mFar - mNear);
    for (int i = 0; i < 3; ++i)
        mInverseScale[i] = 1.0f / mScale[i];
    mWorldUnitsPerPixel = cameraControl->GetMetersPerPixel();
    mPixelsPerWorldUnit = cameraControl->GetPixelsPerMeter();
    TakeAngles();
    TakeAxes();
    // Needs the axes from TakeAxes. The near face is centred on the line of sight, mNear in front
    // of the camera.
    BuildFrustum(mView, mCameraPosition + mLook * mNear, (mRightEdge - mLeft) / 2, (mTop - mBottom) / 2);
    mbReady = true;
}

void VQMViewUtilities::TakeAngles()
{
    // The yaw is the zoom level's own angle plus a quarter turn per rotation step; mRotationAngle
    // keeps the rotation part alone.
    mYaw = kVQMYViewAngle[mZoom] + float(mRotation) * kQuarterTurn;
    mPitch = kVQMPitchViewAngle[mZoom];
    mRotationAngle = float(mRotation) * kQuarterTurn;
    mSinYaw = std::sin(mYaw);
    mCosYaw = std::cos(mYaw);
    mSinPitch = std::sin(mPitch);
    mCosPitch = std::cos(mPitch);
}

void VQMViewUtilities::TakeAxes()
{
    mLook.Normalize();
    // Crossing with the world's up keeps mRight horizontal, which the side tests rely on. Looking
    // along (0, 0, -1) gives a right of (1, 0, 0) and an up of (0, 1, 0). A look straight up or
    // down has no such cross product.
    mRight = mLook.cross({0, 1, 0});
    mRight.Normalize();
    mUp = mRight.cross(mLook);
    mUp.Normalize();
}

// Both faces get the same size, so the frustum is a box along the line of sight. Corners 0 to 3
// are the near face's upper right, lower right, lower left and upper left, and 4 to 7 are the far
// face's in the same order.
void VQMViewUtilities::BuildFrustum(cFrustum& frustum, const cQ3DVector3& nearCentre, float halfWidth,
                                    float halfHeight) const
{
    const cQ3DVector3 farCentre = nearCentre + mLook * (mFar - mNear);
    const cQ3DVector3 across = mRight * halfWidth;
    const cQ3DVector3 upward = mUp * halfHeight;
    const cQ3DVector3 centres[2] = {nearCentre, farCentre};
    for (int face = 0; face < 2; ++face)
    {
        cQ3DVector3* corners = frustum.corners + 4 * face;
        corners[0] = centres[face] + across + upward;
        corners[1] = centres[face] + across - upward;
        corners[2] = centres[face] - across - upward;
        corners[3] = centres[face] - across + upward;
    }
    VQMGeometryUtilities::GetBoundingBoxOfVertices(&frustum.corners[0].x, 8, &frustum.boxMin.x,
                                                   &frustum.boxMax.x);
    // The left and right sides contain both mLook and mUp and are square to the horizontal mRight,
    // so they stand vertical. Seen from above each is a line, and its upper edge is enough to
    // describe it.
    frustum.lineOrigin1 = frustum.corners[3];
    frustum.lineDirection1 = frustum.corners[7] - frustum.corners[3];
    frustum.lineOrigin2 = frustum.corners[0];
    frustum.lineDirection2 = frustum.corners[4] - frustum.corners[0];
    // Top and bottom are kept as distances along mUp, to compare with a point's dot product.
    frustum.topPlane = mUp.dot(frustum.corners[3]);
    frustum.bottomPlane = mUp.dot(frustum.corners[2]);
    // Comes last because it reads the finished corners.
    ClipFootprintToCity(frustum);
}

void VQMViewUtilities::ClipFootprintToCity(cFrustum& frustum) const
{
    const cQ3DVector3* corners = frustum.corners;
    float a[3] = {}, b[3] = {};
    const cQ3DVector3 d04 = corners[4] - corners[0];
    const cQ3DVector3 d37 = corners[7] - corners[3];
    RayIntersectsGroundPlane(&corners[0].x, &d04.x, a);
    RayIntersectsGroundPlane(&corners[3].x, &d37.x, b);
    // The quad runs from the near face's upper corners, taken straight down in x and z, to where
    // the two upper edges meet the ground. Its corners go round in order: 3, 0, the hit from 0,
    // the hit from 3.
    const float ground[8] = {corners[3].x, corners[3].z, corners[0].x, corners[0].z, a[0], a[2], b[0], b[2]};
    const float city[8] = {0, 0, 0, mCityDepth, mCityWidth, mCityDepth, mCityWidth, 0};
    float clipped[2 * kFootprintCapacity];
    int count = 0;
    VQMGeometryUtilities::ClipPolygonToPolygon2D(ground, 4, city, 4, clipped, kFootprintCapacity, count);
    frustum.footprintMin = {};
    frustum.footprintMax = {0, corners[3].y, 0};
    // A view that misses the city keeps the footprint set above, which has no width or depth and
    // lies at the origin.
    if (count <= 0)
        return;
    float min[2], max[2];
    VQMGeometryUtilities::GetBoundingBoxOfVertices2D(clipped, count, min, max);
    frustum.footprintMin = {min[0], 0, min[1]};
    // The height reaches from the ground to the near face's upper edge.
    frustum.footprintMax = {max[0], corners[3].y, max[1]};
}

void VQMViewUtilities::GetFrustumAABBCityClipped(bool viewFrustum, cQ3DVector3& min, cQ3DVector3& max) const
{
    const cFrustum& frustum = viewFrustum ? mView : mDraw;
    min = frustum.footprintMin;
    max = frustum.footprintMax;
}

void VQMViewUtilities::GetVisibleWorldRect(float* rect) const
{
    rect[0] = mView.footprintMin.x;
    rect[1] = mView.footprintMin.z;
    rect[2] = mView.footprintMax.x;
    rect[3] = mView.footprintMax.z;
}

// Writes two floats to zExtent and four to each other output. A side is a point and a direction in
// x and z. The plane is mUp with the negated distance, so a point above the bottom gives a
// positive sum.
void VQMViewUtilities::GetFrustumCullingData(bool viewFrustum, float* zExtent, float* side1, float* side2,
                                             float* bottomPlane) const
{
    const cFrustum& frustum = viewFrustum ? mView : mDraw;
    zExtent[0] = frustum.boxMin.z;
    zExtent[1] = frustum.boxMax.z;
    const float sides[2][4] = {
        {frustum.lineOrigin1.x, frustum.lineOrigin1.z, frustum.lineDirection1.x, frustum.lineDirection1.z},
        {frustum.lineOrigin2.x, frustum.lineOrigin2.z, frustum.lineDirection2.x, frustum.lineDirection2.z}};
    std::copy(sides[0], sides[0] + 4, side1);
    std::copy(sides[1], sides[1] + 4, side2);
    const float plane[4] = {mUp.x, mUp.y, mUp.z, -frustum.bottomPlane};
    std::copy(plane, plane + 4, bottomPlane);
}

void VQMViewUtilities::GetViewFrustumBoundingBox(float* min, float* max) const
{
    for (int i = 0; i < 3; ++i)
    {
        min[i] = mView.boxMin[i];
        max[i] = mView.boxMax[i];
    }
}

bool VQMViewUtilities::IsWholeViewport(const int* topLeft, const int* bottomRight) const
{
    return topLeft[0] == 0 && topLeft[1] == 0 && bottomRight[0] == mViewportWidth &&
           bottomRight[1] == mViewportHeight;
}

void VQMViewUtilities::BuildDrawFrustumDataFromViewportRect(const int* topLeft, const int* bottomRight)
{
    mbViewportGroundPointsCached = false;
    mbVisibleAreaCached = false;
    mDrawRect[0] = topLeft[0];
    mDrawRect[1] = topLeft[1];
    mDrawRect[2] = bottomRight[0];
    mDrawRect[3] = bottomRight[1];
    if (!IsWholeViewport(topLeft, bottomRight))
    {
        BuildSubFrustum(topLeft, bottomRight);
        return;
    }
    // The whole viewport needs no building: the view frustum is already the answer.
    mDraw = mView;
    const float volume[6] = {mLeft, mRightEdge, mBottom, mTop, mNear, mFar};
    std::copy(std::begin(volume), std::end(volume), mDrawVolume);
    // Must fill the points before the next line copies them.
    CacheViewportGroundPoints();
    std::copy(&mViewportGroundPoints[0][0], &mViewportGroundPoints[0][0] + 8, &mDrawGroundPoints[0][0]);
    mbDrawFrustumDiffers = false;
}

void VQMViewUtilities::BuildSubFrustum(const int* topLeft, const int* bottomRight)
{
    // Without a camera the previous draw frustum stays.
    if (!Camera())
        return;
    const int x0 = topLeft[0], y0 = topLeft[1], x1 = bottomRight[0], y1 = bottomRight[1];
    const int cx = (x0 + x1) / 2;
    const int cy = (y0 + y1) / 2;
    float left = mLeft, right = mRightEdge, bottom = mBottom, top = mTop;
    // An axis that spans the viewport keeps the camera's own extents; otherwise they are measured
    // from the rectangle's middle. For x from 100 to 300 at 0.5 units per pixel, the middle is 200
    // and the extents are -50 and 50.
    if (x0 != 0 || x1 != mViewportWidth)
    {
        left = float(x0 - cx) * mWorldUnitsPerPixel;
        right = float(x1 - cx) * mWorldUnitsPerPixel;
    }
    if (y0 != 0 || y1 != mViewportHeight)
    {
        // Pixel rows count downwards while the view's up points upwards, so the subtraction is
        // turned round.
        top = float(cy - y0) * mWorldUnitsPerPixel;
        bottom = float(cy - y1) * mWorldUnitsPerPixel;
    }
    const float volume[6] = {left, right, bottom, top, mNear, mFar};
    std::copy(std::begin(volume), std::end(volume), mDrawVolume);
    GroundPointsUnderRect(topLeft, bottomRight, mDrawGroundPoints);
    // The centre pixel at viewport depth 0 lies on the near plane.
    float centre[3] = {float(cx), float(cy), 0.0f};
    // Rewrites centre in place, from pixel coordinates to a world position.
    UnProjectPointFromViewportCoordinatesToWorldCoordinates(centre);
    BuildFrustum(mDraw, {centre[0], centre[1], centre[2]}, (right - left) / 2, (top - bottom) / 2);
    mbDrawFrustumDiffers = true;
}

void VQMViewUtilities::GetDrawRect(int* topLeft, int* bottomRight) const
{
    topLeft[0] = mDrawRect[0];
    topLeft[1] = mDrawRect[1];
    bottomRight[0] = mDrawRect[2];
    bottomRight[1] = mDrawRect[3];
}

// Near and far are not tested, and each boundary is judged separately, so true means that no
// boundary rules the box out, not that it surely overlaps. A box that only touches a boundary
// counts as outside.
bool VQMViewUtilities::IsBoxInFrustum(const cFrustum& frustum, const float* min, const float* max) const
{
    // Of each boundary only the box corner furthest inside is tested.
    const cQ3DVector3& d1 = frustum.lineDirection1;
    const cQ3DVector3& p1 = frustum.lineOrigin1;
    // For a left line through x = 0 running towards -z, a box from x = -5 to 3 is tested at 3: -1
    // * 3 is negative, so it reaches inside.
    const float x1 = d1.z < 0 ? max[0] : min[0];
    const float z1 = d1.x > 0 ? max[2] : min[2];
    if (!(d1.z * (x1 - p1.x) - d1.x * (z1 - p1.z) < 0))
        return false;
    const cQ3DVector3& d2 = frustum.lineDirection2;
    const cQ3DVector3& p2 = frustum.lineOrigin2;
    // The first line's direction picks the corner here too, because both edges run along mLook;
    // the choices are swapped as this is the opposite side.
    const float x2 = d1.z < 0 ? min[0] : max[0];
    const float z2 = d1.x > 0 ? min[2] : max[2];
    if (!(d2.z * (x2 - p2.x) - d2.x * (z2 - p2.z) > 0))
        return false;
    cQ3DVector3 lowest, highest;
    for (int i = 0; i < 3; ++i)
    {
        // The signs of mUp pick the box corners lowest and highest along it: the lowest must be
        // under the top and the highest above the bottom.
        lowest[i] = mUp[i] > 0 ? min[i] : max[i];
        highest[i] = mUp[i] > 0 ? max[i] : min[i];
    }
    return frustum.topPlane - mUp.dot(lowest) > 0 && mUp.dot(highest) - frustum.bottomPlane > 0;
}

bool VQMViewUtilities::IsBoundingBoxInViewFrustum(const float* min, const float* max) const
{
    return IsBoxInFrustum(mView, min, max);
}

bool VQMViewUtilities::IsBoundingBoxInDrawFrustum(const float* min, const float* max) const
{
    return IsBoxInFrustum(mDraw, min, max);
}

bool VQMViewUtilities::IsPointInViewFrustum(const float* xyz) const
{
    // Worked on as a copy, because the projection overwrites its argument.
    float v[3] = {xyz[0], xyz[1], xyz[2]};
    ProjectPointToViewCoordinates(v);
    // Points in front of the camera have negative z in view coordinates, hence the minus signs.
    // The side limits are included, the near and far ones are not.
    return mLeft <= v[0] && v[0] <= mRightEdge && mBottom <= v[1] && v[1] <= mTop && mNear < -v[2] &&
           -v[2] < mFar;
}

void VQMViewUtilities::GroundPointsUnderRect(const int* topLeft, const int* bottomRight,
                                             float out[4][2]) const
{
    // This order of upper left, upper right, lower left and lower right is what the users of the
    // four points index by.
    const int pixels[4][2] = {{topLeft[0], topLeft[1]},
                              {bottomRight[0], topLeft[1]},
                              {topLeft[0], bottomRight[1]},
                              {bottomRight[0], bottomRight[1]}};
    for (int i = 0; i < 4; ++i)
    {
        float ground[3] = {};
        GetViewportPointIntersectionWithGroundPlane(pixels[i][0], pixels[i][1], ground);
        out[i][0] = ground[0];
        out[i][1] = ground[2];
    }
}

void VQMViewUtilities::CacheViewportGroundPoints()
{
    if (mbViewportGroundPointsCached)
        return;
    const int topLeft[2] = {0, 0};
    const int bottomRight[2] = {mViewportWidth, mViewportHeight};
    GroundPointsUnderRect(topLeft, bottomRight, mViewportGroundPoints);
    mbViewportGroundPointsCached = true;
}

// Not const, because the first call after an update fills the cache.
void VQMViewUtilities::GetViewportLimitsGroundPlanePositions(float* topLeft, float* topRight,
                                                             float* bottomLeft, float* bottomRight)
{
    CacheViewportGroundPoints();
    CopyGroundXZ(topLeft, mViewportGroundPoints[0]);
    CopyGroundXZ(topRight, mViewportGroundPoints[1]);
    CopyGroundXZ(bottomLeft, mViewportGroundPoints[2]);
    CopyGroundXZ(bottomRight, mViewportGroundPoints[3]);
}

// Works the points out for the given rectangle on each call and leaves the cache alone.
void VQMViewUtilities::CalculateViewportGroundPlanePositions(float* a, float* b, float* c, float* d,
                                                             const int* topLeft, const int* bottomRight) const
{
    float points[4][2];
    GroundPointsUnderRect(topLeft, bottomRight, points);
    CopyGroundXZ(a, points[0]);
    CopyGroundXZ(b, points[1]);
    CopyGroundXZ(c, points[2]);
    CopyGroundXZ(d, points[3]);
}

void VQMViewUtilities::GetDrawFrustumGroundPlanePositions(float* a, float* b, float* c, float* d) const
{
    CopyGroundXZ(a, mDrawGroundPoints[0]);
    CopyGroundXZ(b, mDrawGroundPoints[1]);
    CopyGroundXZ(c, mDrawGroundPoints[2]);
    CopyGroundXZ(d, mDrawGroundPoints[3]);
}

void VQMViewUtilities::GetGroundPlaneVisibleAreaRectangle(float* centreMin, float* centreMax, float* areaMin,
                                                          float* areaMax)
{
    constexpr int kBlock = 64;
    if (!mbVisibleAreaCached)
    {
        CacheViewportGroundPoints();
        const auto& p = mViewportGroundPoints;
        float min[2], max[2];
        VQMGeometryUtilities::GetBoundingBoxOfVertices2D(&p[0][0], 4, min, max);
        // The corners' bounding box is passed through the block rounding, low sides down and high
        // sides up, so that the area covers whole blocks.
        mVisibleAreaMin = {RoundDownToNearestBlockBoundary(min[0], kBlock), 0,
                           RoundDownToNearestBlockBoundary(min[1], kBlock)};
        mVisibleAreaMax = {RoundUpToNearestBlockBoundary(max[0], kBlock), 0,
                           RoundUpToNearestBlockBoundary(max[1], kBlock)};
        // Midpoints of the view's upper and lower edges on the ground; the centre rectangle spans
        // the line between them. Edges from (0, 0) to (100, 0) and from (0, 80) to (100, 80) give
        // (50, 0) and (50, 80).
        const float top[2] = {(p[0][0] + p[1][0]) / 2, (p[0][1] + p[1][1]) / 2};
        const float bottom[2] = {(p[2][0] + p[3][0]) / 2, (p[2][1] + p[3][1]) / 2};
        mVisibleCentreMin = {std::min(top[0], bottom[0]), 0, std::min(top[1], bottom[1])};
        mVisibleCentreMax = {std::max(top[0], bottom[0]), 0, std::max(top[1], bottom[1])};
        mbVisibleAreaCached = true;
    }
    const std::pair<float*, const cQ3DVector3*> outputs[4] = {{centreMin, &mVisibleCentreMin},
                                                              {centreMax, &mVisibleCentreMax},
                                                              {areaMin, &mVisibleAreaMin},
                                                              {areaMax, &mVisibleAreaMax}};
    // Each output may be null, and those given receive three floats.
    for (const auto& [out, value] : outputs)
        if (out)
            for (int i = 0; i < 3; ++i)
                out[i] = (*value)[i];
}

void VQMViewUtilities::SetVisibleTerrainSquare(const float* square)
{
    // The four floats are kept as given and are not touched by camera updates.
    std::copy(square, square + 4, mVisibleTerrainSquare);
}

void VQMViewUtilities::GetVisibleTerrainSquare(float* square) const
{
    std::copy(mVisibleTerrainSquare, mVisibleTerrainSquare + 4, square);
}

// Picking and box transforms need no camera: the model library does them.
bool VQMViewUtilities::TrianglePick(cVQMPickContext* context, const float* a, const float* b, const float* c)
{
    return nQ3D::TrianglePick(context, a, b, c);
}

bool VQMViewUtilities::MeshPick(cVQMPickContext* context, const cQ3DMesh* mesh,
                                const cQ3DTransform* transform)
{
    return nQ3D::MeshPick(context, mesh, transform);
}

bool VQMViewUtilities::ModelPick(cVQMPickContext* context, const cIQ3DModelInstance* instance,
                                 const cIQ3DMeshAndMaterial* meshes)
{
    return nQ3D::ModelPick(context, instance, meshes);
}

void VQMViewUtilities::TransformBoundingBox(const cQ3DTransform* transform, cQ3DBoundingBox& box)
{
    nQ3D::TransformBoundingBox(transform, box);
}
