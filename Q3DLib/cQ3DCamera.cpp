/*
 * Keeps a camera's placement, viewport and orthographic volume, and turns world points into
 * viewport pixels and back. Setters store their values and move a change counter. The view
 * transform and the projection pair are rebuilt when next asked for, if their counter differs from
 * the one recorded at the last build. Project, UnProject and GetEyeRay fetch both through that
 * check, so they see earlier changes without an explicit update call.
 */
#include "Q3DLib/cQ3DCamera.h"

#include "Q3DLib/cQ3DVector4.h"

#include <cmath>

namespace
{
// Below this the homogeneous divide would blow up.
constexpr float kMinW = 1e-4f;

cQ3DMatrix4 Identity4()
{
    cQ3DMatrix4 identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1.0f;
    return identity;
}

cQ3DVector4 Multiply(const cQ3DMatrix4& matrix, const cQ3DVector3& point)
{
    float out[4];
    for (int i = 0; i < 4; ++i)
        out[i] =
            matrix.m[i][0] * point.x + matrix.m[i][1] * point.y + matrix.m[i][2] * point.z + matrix.m[i][3];
    return {out[0], out[1], out[2], out[3]};
}
} // namespace

cQ3DCamera::cQ3DCamera() : mProjection(Identity4()), mInverseProjection(Identity4())
{
    // Starting level with the placement's counter keeps ViewXform from deriving anything until the
    // placement changes.
    mViewSourceCounter = mLocal.changeCounter;
    mLookAtCounter = mLocal.changeCounter;
}

// A refused ID leaves out untouched; a granted one hands the caller a reference to release.
bool cQ3DCamera::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIHBUnknown*>(this);
    AddRef();
    return true;
}

uint32 cQ3DCamera::AddRef()
{
    return ++mRefCount;
}

// The count starts at 0, so a Release without any AddRef also deletes the camera.
uint32 cQ3DCamera::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

// The negated comparisons reject NaN too. A subview is lost here, so set it after the viewport.
void cQ3DCamera::SetViewport(float width, float height)
{
    // The projection divides by the viewport: an empty or unbounded one
    // keeps the last.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height))
        return;
    mViewportWidth = width;
    mViewportHeight = height;
    mSubview = {0.0f, 0.0f, width, height};
    mbSubviewOn = false;
    mProjectionCounter += 2;
}

void cQ3DCamera::GetViewport(float& width, float& height) const
{
    width = mViewportWidth;
    height = mViewportHeight;
}

void cQ3DCamera::SetSubview(float x, float y, float width, float height)
{
    mSubview = {x, y, width, height};
    mbSubviewOn = true;
    ++mProjectionCounter;
}

void cQ3DCamera::ClearSubview()
{
    mSubview = {0.0f, 0.0f, mViewportWidth, mViewportHeight};
    mbSubviewOn = false;
    ++mProjectionCounter;
}

void cQ3DCamera::SetDepthSize(float size)
{
    mDepthSize = size;
    ++mProjectionCounter;
}

void cQ3DCamera::SetViewportOffset(const cQ3DVector2& offset)
{
    mViewportOffset = offset;
    ++mProjectionCounter;
}

void cQ3DCamera::SetDepthOffset(float offset)
{
    mDepthOffset = offset;
    ++mProjectionCounter;
}

// The projection divides by right - left, top - bottom and far - near, so the two values of each
// pair must differ.
bool cQ3DCamera::SetOrtho(float left, float right, float bottom, float top, float nearDistance,
                          float farDistance)
{
    mLeft = left;
    mRight = right;
    mBottom = bottom;
    mTop = top;
    mNear = nearDistance;
    mFar = farDistance;
    mProjectionType = 1;
    ++mProjectionCounter;
    return true;
}

void cQ3DCamera::GetViewVolume(float& left, float& right, float& bottom, float& top, float& nearDistance,
                               float& farDistance) const
{
    // With a volume of -1 to 1, a 100-pixel viewport and an offset of 10, dx is 0.2 and the volume
    // becomes -0.8 to 1.2.
    const float dx = (mRight - mLeft) * mViewportOffset.x / mViewportWidth;
    const float dy = (mBottom - mTop) * mViewportOffset.y / mViewportHeight;
    left = mLeft + dx;
    right = mRight + dx;
    bottom = mBottom - dy;
    top = mTop - dy;
    nearDistance = mNear;
    farDistance = mFar;
}

void cQ3DCamera::SetPosition(const cQ3DVector3& position)
{
    mLocal.translation = position;
    mLocal.partMask |= cQ3DTransform::kTranslation;
    ++mLocal.changeCounter;
}

// Reads the current position, so set that first. The target must differ from it and up must not be
// parallel to the view direction, or the cross product gives no x axis.
void cQ3DCamera::LookAt(const cQ3DVector3& target, const cQ3DVector3& up)
{
    // Points from the target back to the camera, because the view runs along -z.
    cQ3DVector3 z = mLocal.translation - target;
    z.Normalize();
    cQ3DVector3 x = up.cross(z);
    x.Normalize();
    const cQ3DVector3 y = z.cross(x);
    mLocal.rotation = cQ3DMatrix3::FromColumns(x, y, z);
    mLocal.partMask |= cQ3DTransform::kRotation;
    mLocal.changeCounter += 2;
    mLookAtTarget = target;
    mLookAtUp = up;
    mLookAtCounter = mLocal.changeCounter;
}

const cQ3DTransform& cQ3DCamera::ViewXform()
{
    if (mLocal.changeCounter != mViewSourceCounter)
        DeriveViewXform();
    return mView;
}

void cQ3DCamera::DeriveViewXform()
{
    ++mView.changeCounter;
    mView.partMask = mLocal.partMask;
    const bool rotated = mLocal.partMask & cQ3DTransform::kRotation;
    mView.rotation = rotated ? mLocal.rotation.Transposed() : mLocal.rotation;
    // Inverts scale * rotation * point + translation. Unrotated at (0, 0, 10) with scale 2, the
    // view gets scale 0.5 and translation (0, 0, -5).
    mView.translation = -(mView.rotation * mLocal.translation);
    mView.scale = 1.0f;
    if (mLocal.partMask & cQ3DTransform::kScale)
    {
        mView.scale = 1.0f / mLocal.scale;
        mView.translation *= mView.scale;
    }
    ++mView.changeCounter;
    mViewSourceCounter = mLocal.changeCounter;
}

void cQ3DCamera::MakeIdentity()
{
    if (mLocal.partMask != 0)
        mLocal.SetIdentity();
    if (mView.partMask != 0)
        mView.SetIdentity();
    // Read after the resets, so that a counter they move does not cause a needless derivation.
    mViewSourceCounter = mLocal.changeCounter;
}

const cQ3DMatrix4& cQ3DCamera::ProjectionMatrix()
{
    if (mProjectionCounter != mProjectionComputedAt)
        ComputeProjection();
    return mProjection;
}

void cQ3DCamera::ComputeProjection()
{
    // With no subview on, mSubview spans the whole viewport, so these are the viewport's own
    // sizes.
    const float sw = mSubview.width;
    const float sh = mSubview.height;
    float kx = 1.0f / (mRight - mLeft);
    float ky = 1.0f / (mTop - mBottom);
    float ox = -2.0f * mViewportOffset.x / sw;
    float oy = -2.0f * mViewportOffset.y / sh;
    if (mbSubviewOn)
    {
        // The subview shows its share of the whole viewport's volume,
        // enlarged to fill the clip space.
        kx = mViewportWidth / (sw * (mRight - mLeft));
        ky = mViewportHeight / (sh * (mTop - mBottom));
        // For a 100-pixel viewport, a subview at x 50 of width 50 and a volume of -1 to 1, kx is 1
        // and ox is -1: eye x 0 lands on clip -1 and 1 on clip 1.
        ox = mViewportWidth / sw - 1.0f - 2.0f * (mSubview.x + mViewportOffset.x) / sw;
        oy = mViewportHeight / sh - 1.0f - 2.0f * (mSubview.y + mViewportOffset.y) / sh;
    }
    mProjection = Identity4();
    mProjection.m[0][0] = 2.0f * kx;
    mProjection.m[0][3] = ox - (mRight + mLeft) * kx;
    mProjection.m[1][1] = 2.0f * ky;
    mProjection.m[1][3] = oy - (mTop + mBottom) * ky;
    // Eye z of -near maps to clip depth -1 and -far to 1, before the depth offset; a positive
    // offset lowers the depth.
    mProjection.m[2][2] = -2.0f / (mFar - mNear);
    mProjection.m[2][3] = -(mFar + mNear) / (mFar - mNear) - mDepthOffset / mDepthSize;

    // Each axis is only scaled and shifted, so the inverse is written out per axis; change it
    // together with the matrix above.
    mInverseProjection = Identity4();
    mInverseProjection.m[0][0] = 1.0f / (2.0f * kx);
    mInverseProjection.m[0][3] = -mProjection.m[0][3] / (2.0f * kx);
    mInverseProjection.m[1][1] = 1.0f / (2.0f * ky);
    mInverseProjection.m[1][3] = -mProjection.m[1][3] / (2.0f * ky);
    mInverseProjection.m[2][2] = -(mFar - mNear) / 2.0f;
    mInverseProjection.m[2][3] = -mInverseProjection.m[2][2] * mProjection.m[2][3];
    mProjectionComputedAt = mProjectionCounter;
}

bool cQ3DCamera::Project(const cQ3DVector3& world, cQ3DVector3& out)
{
    cQ3DVector3 eye;
    ViewXform().TransformPoints(&world, &eye, 1);
    const cQ3DVector4 clip = Multiply(ProjectionMatrix(), eye);
    if (std::fabs(clip.w) < kMinW)
        return false;
    out.x = (clip.x / clip.w + 1.0f) * mSubview.width * 0.5f + mSubview.x;
    // Clip y points up and pixel y down, hence the flip.
    out.y = (1.0f - clip.y / clip.w) * mSubview.height * 0.5f + SubviewTop();
    out.z = clip.z / clip.w;
    return true;
}

// In a viewport 100 high, a subview at y 20 of height 30 has its top at 50 and its bottom edge at
// 80.
float cQ3DCamera::SubviewTop() const
{
    return mViewportHeight - mSubview.y - mSubview.height;
}

bool cQ3DCamera::UnProject(const cQ3DVector3& screen, cQ3DVector3& out)
{
    const cQ3DVector3 device{(screen.x - mSubview.x) / mSubview.width * 2.0f - 1.0f,
                             (SubviewTop() + mSubview.height - screen.y) / mSubview.height * 2.0f - 1.0f,
                             screen.z};
    // Called for its side effect: it brings mInverseProjection up to date before the next line
    // uses it.
    ProjectionMatrix();
    const cQ3DVector4 eye = Multiply(mInverseProjection, device);
    if (std::fabs(eye.w) < kMinW)
        return false;
    out = FromViewSpace(cQ3DVector3{eye.x, eye.y, eye.z} * (1.0f / eye.w));
    return true;
}

cQ3DVector3 cQ3DCamera::FromViewSpace(const cQ3DVector3& point)
{
    const cQ3DTransform& view = ViewXform();
    // Undoes the view's steps in reverse; the transpose is the inverse only while the rotation is
    // orthonormal.
    return view.rotation.Transposed() * ((point - view.translation) * (1.0f / view.scale));
}

bool cQ3DCamera::GetEyeRay(const cQ3DVector2& point, cQ3DVector3& origin, cQ3DVector3& direction)
{
    // The direction comes from the stored target, not the rotation, so it matches the view only
    // while the placement is the one LookAt set. With the target at the camera's position it stays
    // zero.
    cQ3DVector3 depth = mLookAtTarget - mLocal.translation;
    const float length = depth.GetLength();
    if (length > 0.0f)
        depth *= mFar / length;
    cQ3DVector3 farPoint;
    // Clip depth 1 is the far plane; stepping back by depth from there gives the ray's start.
    UnProject({point.x, point.y, 1.0f}, farPoint);
    origin = (farPoint - (depth + mLocal.translation)) + mLocal.translation;
    direction = depth;
    return true;
}
