/*
 * Converts points between world, view and viewport space and derives pixel rectangles, pick rays,
 * city corners and snapped coordinates from them. A world point is moved by the camera position,
 * turned by yaw then pitch, and scaled to pixels; the UnProject methods take the same steps
 * backwards. The projections work in place on the caller's three floats and read the camera state
 * cached in the class, so UpdateCameraPosition has to run first. ViewportPositionToRay asks the
 * renderer's camera instead, and the static helpers need no state.
 */
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"

#include <algorithm>
#include <cmath>

namespace
{

int ViewZoomIndex(int zoom)
{
    // The angle tables hold five entries, so a zoom of 7 reads entry 4 and -1 reads entry 0.
    return std::clamp(zoom, 0, 4);
}

// round-half-even of v - 0.5 and of v + 0.5: an odd whole value rounds to the
// even integer below or above.
int RoundPixelDown(float v)
{
    // Between whole values this is a floor: 3.4 becomes 2.9, then 3. RoundPixelUp gives 3.9, then
    // 4.
    return int(std::nearbyint(v - 0.5f));
}
int RoundPixelUp(float v)
{
    return int(std::nearbyint(v + 0.5f));
}
} // namespace

void VQMViewUtilities::GetZoomAndRotation(int& zoom, int& rotation) const
{
    zoom = mZoom;
    rotation = mRotation;
}

void VQMViewUtilities::GetVisibleEdges(int& first, int& second) const
{
    // Edges are numbered 0 to 3 and wrap: rotation 0 gives 1 and 2, rotation 3 gives 0 and 1.
    first = (mRotation + 1) % 4;
    second = (mRotation + 2) % 4;
}

void VQMViewUtilities::GetCameraViewAngles(float& yaw, float& pitch, float& tilt) const
{
    GetCameraViewAnglesForRotation(mRotation, mZoom, yaw, pitch, tilt);
}

void VQMViewUtilities::GetCameraViewAnglesForRotation(int rotation, int zoom, float& yaw, float& pitch,
                                                      float& tilt)
{
    const int level = ViewZoomIndex(zoom);
    yaw = float(rotation) * kQuarterTurn + kVQMYViewAngle[level];
    pitch = kVQMPitchViewAngle[level];
    // Steepens the pitch to allow for the yaw offset: at zoom 3, tan(pitch) is 1 and the cosine
    // about 0.924, so 0.785 becomes about 0.825 radians.
    tilt = std::atan(std::tan(pitch) / std::cos(kVQMYViewAngle[level]));
}

void VQMViewUtilities::ClipWorldPositionToCityPosition(float* xyz) const
{
    const float limits[3] = {mCityWidth, 0.0f, mCityDepth};
    // Only x and z are clipped; y passes through. A value at or past the far limit lands one unit
    // inside it, so with a width of 1024 an x of 1024 becomes 1023.
    for (int i : {0, 2})
    {
        if (xyz[i] < 0.0f)
            xyz[i] = 0.0f;
        else if (xyz[i] >= limits[i])
            xyz[i] = limits[i] - 1.0f;
    }
}

// Yaw about the vertical axis first, then pitch. RotateFromView is the exact inverse, the
// transpose of this rotation, so a sign changed here must change there too.
void VQMViewUtilities::RotateToView(float* xyz) const
{
    const float x1 = mCosYaw * xyz[0] + mSinYaw * xyz[2];
    const float z1 = mCosYaw * xyz[2] - mSinYaw * xyz[0];
    const float y = xyz[1];
    xyz[0] = x1;
    xyz[1] = mCosPitch * y - mSinPitch * z1;
    xyz[2] = mCosPitch * z1 + mSinPitch * y;
}

void VQMViewUtilities::RotateFromView(float* xyz) const
{
    const float x1 = xyz[0];
    const float y = mCosPitch * xyz[1] + mSinPitch * xyz[2];
    const float z1 = mCosPitch * xyz[2] - mSinPitch * xyz[1];
    xyz[0] = mCosYaw * x1 - mSinYaw * z1;
    xyz[1] = y;
    xyz[2] = mSinYaw * x1 + mCosYaw * z1;
}

void VQMViewUtilities::ProjectPointToViewCoordinates(float* xyz) const
{
    // The offset must come off before the rotation, because the camera position is in world axes.
    for (int i = 0; i < 3; ++i)
        xyz[i] -= mCameraPosition[i];
    RotateToView(xyz);
}

// Leaves out the camera position, so the result does not shift when the camera pans without
// turning.
void VQMViewUtilities::ProjectPointToFixedViewCoordinates(float* xyz) const
{
    RotateToView(xyz);
}

void VQMViewUtilities::ProjectPointFromViewCoordinatesToViewportCoordinates(float* xyz) const
{
    xyz[0] = (xyz[0] - mLeft) * mScale[0];
    // View y grows upwards and pixel y downwards, hence the subtraction from the top edge: with a
    // top of 50 and a scale of 2, a view y of 40 gives pixel 20.
    xyz[1] = (mTop - xyz[1]) * mScale[1];
    // The camera looks along negative view z, so a point at -mNear gets depth 0.
    xyz[2] = (xyz[2] + mNear) * mScale[2];
}

void VQMViewUtilities::ProjectPointToViewportCoordinates(float* xyz) const
{
    ProjectPointToViewCoordinates(xyz);
    ProjectPointFromViewCoordinatesToViewportCoordinates(xyz);
}

void VQMViewUtilities::ProjectPointToViewportCoordinates2D(float* xyz) const
{
    ProjectPointToViewCoordinates(xyz);
    // Kept aside so that the caller gets depth in world units, not scaled to the viewport range.
    const float z = xyz[2];
    ProjectPointFromViewCoordinatesToViewportCoordinates(xyz);
    xyz[2] = z;
}

float VQMViewUtilities::ProjectPointToViewportZ(const float* xyz) const
{
    float v[3] = {xyz[0], xyz[1], xyz[2]};
    ProjectPointToViewportCoordinates(v);
    return v[2];
}

void VQMViewUtilities::UnProjectPointFromViewportCoordinatesToWorldCoordinates(float* xyz) const
{
    // Relies on mInverseScale holding the reciprocals of mScale; the two must be updated together.
    xyz[0] = xyz[0] * mInverseScale[0] + mLeft;
    xyz[1] = mTop - xyz[1] * mInverseScale[1];
    xyz[2] = xyz[2] * mInverseScale[2] - mNear;
    UnProjectPointFromViewCoordinatesToWorldCoordinates(xyz);
}

void VQMViewUtilities::UnProjectPointFromViewCoordinatesToWorldCoordinates(float* xyz) const
{
    RotateFromView(xyz);
    for (int i = 0; i < 3; ++i)
        xyz[i] += mCameraPosition[i];
}

void VQMViewUtilities::ProjectPointFromViewportCoordinatesToFixedViewCoordinates(float* xyz) const
{
    UnProjectPointFromViewportCoordinatesToWorldCoordinates(xyz);
    RotateToView(xyz);
}

void VQMViewUtilities::ProjectBoundingBoxToViewportRectangle(const float* min, const float* max, int* topLeft,
                                                             int* bottomRight) const
{
    // Any other rotation would index past the table; the output rectangle is then left untouched.
    if (mRotation < 0 || mRotation > 3)
        return;
    // Per rotation, the box corners that reach furthest left, up, right and
    // down on screen; 1 takes the maximum of that axis, 0 the minimum.
    static constexpr bool kCorners[4][4][3] = {
        {{0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 1}},
        {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 0, 1}},
        {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}, {0, 0, 0}},
        {{1, 1, 1}, {0, 1, 1}, {0, 1, 0}, {1, 0, 0}},
    };
    float screen[4][3];
    for (int k = 0; k < 4; ++k)
    {
        for (int i = 0; i < 3; ++i)
            screen[k][i] = kCorners[mRotation][k][i] ? max[i] : min[i];
        ProjectPointToViewCoordinates(screen[k]);
    }
    // Each projected corner supplies one side of the rectangle, so four projections do instead of
    // eight. Left and top round down, right and bottom round up, to keep partly covered pixels
    // inside.
    topLeft[0] = RoundPixelDown((screen[0][0] - mLeft) * mScale[0]);
    topLeft[1] = RoundPixelDown((mTop - screen[1][1]) * mScale[1]);
    bottomRight[0] = RoundPixelUp((screen[2][0] - mLeft) * mScale[0]);
    bottomRight[1] = RoundPixelUp((mTop - screen[3][1]) * mScale[1]);
}

bool VQMViewUtilities::ViewportPositionToRay(int x, int y, float* origin, float* direction) const
{
    cQ3DCamera* camera = Camera();
    cQ3DVector3 start, along;
    // On failure origin and direction are not written.
    if (!camera || !camera->GetEyeRay({float(x), float(y)}, start, along))
        return false;
    along.Normalize();
    for (int i = 0; i < 3; ++i)
    {
        origin[i] = start[i];
        direction[i] = along[i];
    }
    return true;
}

bool VQMViewUtilities::GetViewportPointIntersectionWithGroundPlane(int x, int y, float* out) const
{
    float origin[3], direction[3];
    if (!ViewportPositionToRay(x, y, origin, direction) || direction[1] == 0.0f)
        return false;
    GetRayIntersectionWithGroundPlane(origin, direction, out);
    return true;
}

void VQMViewUtilities::GetRayIntersectionWithGroundPlane(const float* origin, const float* direction,
                                                         float* out)
{
    // The direction need not have unit length, and a negative t, a hit behind the origin, is not
    // rejected. From height 100 with a y direction of -0.5, t is 200.
    const float t = -origin[1] / direction[1];
    for (int i = 0; i < 3; ++i)
        out[i] = origin[i] + t * direction[i];
}

bool VQMViewUtilities::RayIntersectsGroundPlane(const float* origin, const float* direction, float* out)
{
    static constexpr float kGround[4] = {0, 1, 0, 0};
    return VQMGeometryUtilities::RayIntersectsPlane(origin, direction, kGround, out);
}

float VQMViewUtilities::RoundDownToNearestBlockBoundary(float value, int block)
{
    int64 b = int64(value);
    // The remainder takes the sign of b, so values below zero first step back one block: for -5
    // and block 16, b becomes -21, and -21 + 5 gives -16. The block must not be 0.
    if (b <= 0 && b % block != 0)
        b -= block;
    return float(b - b % block);
}

float VQMViewUtilities::RoundUpToNearestBlockBoundary(float value, int block)
{
    int64 b = int64(value);
    // Mirror of the case above: 20 with block 16 becomes 36, then 32, while -5 goes straight to 0.
    if (b >= 0 && b % block != 0)
        b += block;
    return float(b - b % block);
}

void VQMViewUtilities::GetCityCornerPosition(int which, float* out) const
{
    out[1] = 0.0f;
    if (which < 0 || which > 3 || mRotation < 0 || mRotation > 3)
        return;
    // The corners as rotation 0 sees them; each quarter turn moves them on by one.
    const bool kFarCorner[4][2] = {{false, true}, {false, false}, {true, false}, {true, true}};
    // Corner 1 at rotation 2 reads entry 3, the corner at full width and full depth. Out-of-range
    // input has returned by now with only y set.
    const bool* corner = kFarCorner[(which + mRotation) % 4];
    out[0] = corner[0] ? mCityWidth : 0.0f;
    out[2] = corner[1] ? mCityDepth : 0.0f;
}

float VQMViewUtilities::GetObjectYRotationAngle(int rotation)
{
    return float(rotation) * -kQuarterTurn;
}

float VQMViewUtilities::GetYawAngle2D(float x, float z)
{
    // Zero points along negative z and a quarter turn along negative x; the result lies between
    // -pi and pi.
    return std::atan2(-x, -z);
}

void VQMViewUtilities::RotateVector(float* xyz, int rotation)
{
    const float x = xyz[0], z = xyz[2];
    // Rotation 1 takes (1, 0) in x and z to (0, 1). Multiples of 4 change nothing, and the
    // rotation must not be negative, since the remainder would then match no case.
    switch (rotation % 4)
    {
    case 1:
        xyz[0] = -z;
        xyz[2] = x;
        break;
    case 2:
        xyz[0] = -x;
        xyz[2] = -z;
        break;
    case 3:
        xyz[0] = z;
        xyz[2] = -x;
        break;
    }
}

void VQMViewUtilities::GetVectorForEdge(float* out, int edge)
{
    VQMGeometryUtilities::GetVectorForEdge(out, edge);
}

float VQMViewUtilities::GetCityWidthFromOrthoView(float width, int zoom)
{
    const float angle = kVQMYViewAngle[ViewZoomIndex(zoom)];
    // The angle is negative, so subtracting the sine term adds to the width: 100 gives about
    // 130.7, the span of a square of that side seen at the view's yaw offset.
    return width * std::cos(angle) - width * std::sin(angle);
}
