/*
 * Computes where the orthographic city camera stands and what it shows from a view target, a zoom,
 * a rotation, a magnification and the city size. Setters store their value and call
 * UpdateCameraPosition with a reason, which decides what is recomputed and which messages go out.
 * The scale, clip planes and camera offset come first, then the position and axes, and then the
 * scroll bounds, since each step uses the results of the one before. The target and three view
 * states can also be written to a stream and read back before Init.
 */
#include "VQM000App/Renderer/cVQMCameraControl.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// Read refuses any other number, so a change to the fields or their order needs a new one.
constexpr uint16 kCameraControlRecordVersion = 1;
// The ground width of one cell, whose projection sets the scale of a zoom.
constexpr float kZoomScaleCellWidth = 16.0f;
// Cities smaller than this still get the clip distances of this size.
constexpr float kMinClipCitySize = 4096.0f;

// The saved fields in their order; reading and writing both walk it.
template <class tRecord, class tVisit> void ForEachCameraControlField(tRecord& record, tVisit&& visit)
{
    visit(record.target.x);
    visit(record.target.y);
    visit(record.target.z);
    for (auto& state : record.states)
    {
        visit(state.zoom);
        visit(state.rotation);
    }
}

struct cCameraFieldWriter
{
    cIHBOStream& stream;
    void operator()(float value) const { stream.SetFloat32(value); }
    void operator()(int32 value) const { stream.SetSint32(value); }
};

// Takes references, so visiting a field fills it in the record; the field's type selects the
// stream call.
struct cCameraFieldReader
{
    cIHBIStream& stream;
    void operator()(float& value) const { stream.GetFloat32(value); }
    void operator()(int32& value) const { stream.GetSint32(value); }
};
} // namespace

cVQMCameraControl::~cVQMCameraControl() = default;

bool cVQMCameraControl::QueryInterface(uint32 iid, void** out)
{
    // The pointer handed out is the cIHBSerializable base for each accepted id, so a caller asking
    // for kIID has to cast from that type. On refusal out is not written.
    if (iid != kIID && iid != cIHBSerializable::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIHBSerializable*>(this);
    // The caller receives a reference of its own and has to release it.
    AddRef();
    return true;
}

uint32 cVQMCameraControl::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMCameraControl::Release()
{
    // The count starts at 0, so this covers both the last reference and an object that was never
    // referenced, where a decrement would wrap around.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

cVQMCameraControl::cRecord cVQMCameraControl::ToRecord() const
{
    // The order previous, current, new is part of the saved format; Read unpacks it by the same
    // indices. The custom magnification is not saved.
    return {mViewTarget, {mPreviousState, mCurrentState, mNewState}};
}

bool cVQMCameraControl::Write(cIHBOStream& stream) const
{
    cRecord record = ToRecord();
    stream.SetUint16(kCameraControlRecordVersion);
    ForEachCameraControlField(record, cCameraFieldWriter{stream});
    return !stream.GetError();
}

bool cVQMCameraControl::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    stream.GetUint16(version);
    if (stream.GetError() || version != kCameraControlRecordVersion)
        return false;
    // Fields go into a local record first, and the members are assigned only once all of it has
    // been accepted.
    cRecord record;
    ForEachCameraControlField(record, cCameraFieldReader{stream});
    if (stream.GetError() || !IsAcceptableTarget(record.target) ||
        !std::all_of(std::begin(record.states), std::end(record.states), IsAcceptableState))
        return false;
    // Makes a later Init ignore its target argument. The camera itself is not moved here.
    mbRestored = true;
    mViewTarget = record.target;
    mPreviousState = record.states[0];
    mCurrentState = record.states[1];
    mNewState = record.states[2];
    return true;
}

bool cVQMCameraControl::IsAcceptableState(const cViewState& state)
{
    // The zoom later indexes the per-zoom tables, so a value outside 0 to 4 must not get in.
    return state.zoom >= 0 && state.zoom <= int32(kHighestIntegerZoom) && state.rotation >= 0 &&
           state.rotation <= 3;
}

bool cVQMCameraControl::IsAcceptableTarget(const cQ3DVector3& target)
{
    // A NaN fails every comparison, so it is refused too.
    for (int i = 0; i < 3; ++i)
        if (!(target[i] >= -kTargetLimit && target[i] <= kTargetLimit))
            return false;
    return true;
}

bool cVQMCameraControl::Init(const cQ3DVector3& target, cQ3DCamera* camera)
{
    if (mbInitialized)
        return true;
    // A restored control keeps the target and view it was saved with.
    if (mbRestored)
        mNewState = mCurrentState;
    else
        mViewTarget = target;
    AttachToCamera(camera);
    UpdateCameraPosition(kReasonInitial);
    // Set only after the first update; otherwise AttachToCamera would already have placed the view
    // and sent its messages once.
    mbInitialized = true;
    return true;
}

bool cVQMCameraControl::Shutdown()
{
    // mbInitialized stays set, so a later AttachToCamera with a camera places the view again,
    // while Init would return at once.
    mpCamera = nullptr;
    return true;
}

void cVQMCameraControl::AttachToCamera(cQ3DCamera* camera)
{
    mpCamera = camera;
    if (mpCamera)
        mpCamera->SetViewport(float(mViewportWidth), float(mViewportHeight));
    if (mbInitialized)
        UpdateCameraPosition(kReasonInitial);
}

// Brings everything derived from the view up to date. Without a camera it does nothing and returns
// false, but values stored by the setters remain and take effect when a camera is attached to an
// initialised control.
bool cVQMCameraControl::UpdateCameraPosition(uint32 reason)
{
    if (!mpCamera)
        return false;
    // Sent while the camera still has its old placement, though mCurrentState already holds the
    // new view.
    if (reason == kReasonZoomOrRotation)
        SendStateMessage(kMsgViewChanging);
    // Moving the target changes neither scale, clip planes nor offset, so a scroll skips this
    // step.
    if (reason != kReasonTargetMoved)
        UpdateZoomAndRotationParameters();
    UpdatePositionParameters();
    if (auto* utilities = static_cast<VQMViewUtilities*>(WL::spViewUtilities))
    {
        utilities->UpdateCameraPosition(this);
        // A move of the target or the image keeps the bounds it has.
        if (reason != kReasonCitySize && reason != kReasonZoomOrRotation && !mScrollBounds.empty())
        {
            SendPostViewChangeMessage(reason);
            return true;
        }
        // Reached for a new city size, zoom or rotation, or when there are no bounds yet. The
        // bounds are measured along the camera axes, so these must be current.
        UpdateScrollBounds();
    }
    SendPostViewChangeMessage(reason);
    // A new zoom or rotation can leave the target outside the new bounds. The clamp may call this
    // method again with kReasonTargetMoved, which does not clamp, so the recursion ends there.
    if (reason == kReasonZoomOrRotation)
        ClampTargetToScrollBounds();
    return true;
}

void cVQMCameraControl::UpdateZoomAndRotationParameters()
{
    const int zoom = mCurrentState.zoom;
    const float cellWidth = VQMViewUtilities::GetCityWidthFromOrthoView(kZoomScaleCellWidth, zoom);
    // Doubling the magnification doubles the pixels per cell and halves the metres per pixel: zoom
    // 4 gives 146 pixels, or 292 at magnification 2.
    const float cellPixels = kVQMViewportCellPixelWidth[zoom] * mCustomMagnification;
    mMetersPerPixel = cellWidth / cellPixels;
    mPixelsPerMeter = cellPixels / cellWidth;

    mPitch = VQMViewUtilities::kVQMPitchViewAngle[zoom];
    // The offset below runs mCameraDistance along the ground and rises by that times the tangent
    // of the pitch, which makes this its full length. At 8192 and 45 degrees it is about 11585.
    const float slantDistance = mCameraDistance / std::cos(mPitch);
    const float width = std::max(mCityWidth, kMinClipCitySize);
    const float depth = std::max(mCityDepth, kMinClipCitySize);
    // The near plane is drawn in by the city's diagonal. A 4096 square city has a diagonal of
    // about 5793, giving about 3223 at 45 degrees; a diagonal above 8192 makes the value negative,
    // which an orthographic projection permits.
    mNearClip = (slantDistance - std::sqrt(width * width + depth * depth) / std::cos(mPitch)) * 0.95f;
    mFarClip = 1.5f * slantDistance;
    const float halfWidth = float(mViewportWidth) / 2 * mMetersPerPixel;
    const float halfHeight = float(mViewportHeight) / 2 * mMetersPerPixel;
    mpCamera->SetOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, mNearClip, mFarClip);

    // The default mYawOffset is -22.5 degrees, so with quarter turns of 90 degrees rotation 0
    // places the camera at 67.5 and rotation 1 at 157.5.
    const float yaw = float(mCurrentState.rotation) * VQMViewUtilities::kQuarterTurn +
                      (mYawOffset + VQMViewUtilities::kQuarterTurn);
    mCameraOffset = {mCameraDistance * std::cos(yaw), slantDistance * std::sin(mPitch),
                     mCameraDistance * std::sin(yaw)};
}

void cVQMCameraControl::UpdatePositionParameters()
{
    float base[3];
    GetBaseTargetPositionForRotation(base, mCurrentState.rotation);
    mBaseTarget = {base[0], base[1], base[2]};
    mCameraBasePosition = mBaseTarget + mCameraOffset;
    // Where the line through the target along the offset meets the plane of
    // the base position, so that every target is seen from the same height.
    const float offsetLength2 = mCameraOffset.dot(mCameraOffset);
    // A target at the base corner gives 1 and thus the base position itself; one lying a quarter
    // of the offset towards the camera gives 0.75. A zero offset would divide by zero, so it gets
    // 0.
    const float k =
        offsetLength2 > 0.0f ? 1.0f - (mViewTarget - mBaseTarget).dot(mCameraOffset) / offsetLength2 : 0.0f;
    mCameraPosition = mViewTarget + mCameraOffset * k;
    mpCamera->SetPosition(mCameraPosition);
    mpCamera->LookAt(mViewTarget, {0, 1, 0});
    // Needs the position and direction set just above, because it projects the city corner through
    // the camera.
    SnapToPixels();
    TakeCameraAxes();
    // Kept before both are overwritten below, so that the last move can be read as the difference
    // of the two pixel positions.
    mPreviousCameraPlanePoint = mCameraPlanePoint;
    mPreviousPixelPosition = mPixelPosition;
    // Uses the axes and scale taken by TakeCameraAxes, so it has to follow that call.
    ConvertWorldPointToCameraPlanePoint(mCameraPosition, mCameraPlanePoint);
    const cQ3DVector2& offset = mpCamera->GetViewportOffset();
    mPixelPosition = {mCameraPlanePoint.x * mPixelsPerMeter + offset.x,
                      mCameraPlanePoint.y * mPixelsPerMeter + offset.y};
}

void cVQMCameraControl::SnapToPixels()
{
    // The city corner falls on whole pixels, so a scroll moves the image by
    // whole pixels and the backing store can be shifted instead of redrawn.
    mpCamera->SetViewportOffset({0, 0});
    cQ3DVector3 pixel;
    if (!mpCamera->Project(mBaseTarget, pixel))
        return;
    // Rounding down keeps the fraction from 0 to below 1 for negative positions too: -2.25 gives
    // 0.75. A corner at (100.3, 50.7) sets the offset (0.3, -0.7) before the tweak.
    const float fractionX = pixel.x - std::floor(pixel.x);
    const float fractionY = pixel.y - std::floor(pixel.y);
    mpCamera->SetViewportOffset({fractionX + mTweakX, mTweakY - fractionY});
}

void cVQMCameraControl::TakeCameraAxes()
{
    const cQ3DTransform& view = mpCamera->ViewXform();
    mRight = {view.rotation[0][0], view.rotation[0][1], view.rotation[0][2]};
    mUp = {view.rotation[1][0], view.rotation[1][1], view.rotation[1][2]};
    // The view looks along its negative z axis, so the third row is negated.
    mForward = -cQ3DVector3{view.rotation[2][0], view.rotation[2][1], view.rotation[2][2]};
    mPlaneScale = view.scale;
    // The plane passes through the camera and is positive in front of it: looking straight down
    // from height 100 gives (0, -1, 0, 100), which yields 100 for a point on the ground.
    mCameraPlane = {mForward.x, mForward.y, mForward.z, -mForward.dot(mCameraPosition)};
}

void cVQMCameraControl::SendStateMessage(uint32 type)
{
    if (!WL::spMS2)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    // These point at the control's own members, which the next view change overwrites; a receiver
    // that needs the states later has to copy them.
    message->SetVoid1(&mPreviousState);
    message->SetVoid2(&mNewState);
    WL::spMS2->MessageSend(message);
}

void cVQMCameraControl::SendPostViewChangeMessage(uint32 reason)
{
    if (!WL::spMS2 || reason == kReasonCitySize || reason == kReasonTweak)
        return;
    // The general camera-moved message goes out before the specific ones below.
    if (reason == kReasonZoomOrRotation || reason == kReasonTargetMoved)
    {
        cJXAutoRefCount<cJXMessage2Standard> moved(new cJXMessage2Standard);
        moved->SetType(kMsgCameraMoved);
        moved->SetVoid1(this);
        WL::spMS2->MessageSend(moved);
    }
    switch (reason)
    {
    case kReasonInitial:
        SendStateMessage(kMsgViewPlaced);
        break;
    case kReasonZoomOrRotation:
        SendStateMessage(kMsgZoomRotationChanged);
        SendStateMessage(kMsgZoomRotationSet);
        break;
    case kReasonTargetMoved:
        SendStateMessage(kMsgViewScrolled);
        SendStateMessage(kMsgViewScrollSet);
        break;
    case kReasonMagnification:
        SendStateMessage(kMsgMagnificationChanged);
        break;
    }
}

int cVQMCameraControl::GetVirtualZoom() const
{
    // Magnification 2 at zoom 4 counts as 5, while 1.41, from a zoom of 4.5, still counts as 4.
    return mCustomMagnification > 1.5f ? mCurrentState.zoom + 1 : mCurrentState.zoom;
}

void cVQMCameraControl::SplitZoom(float zoom, float& integerZoom, float& magnification)
{
    integerZoom = zoom;
    magnification = 1.0f;
    // 5 becomes zoom 4 at magnification 2, and 4.5 becomes 4 at about 1.41. Anything above 5
    // passes through unchanged, so the callers' range tests refuse it.
    if (zoom >= kMinZoom && zoom <= kMaxZoom && zoom > kHighestIntegerZoom)
    {
        magnification = std::pow(2.0f, zoom - kHighestIntegerZoom);
        integerZoom = kHighestIntegerZoom;
    }
}

bool cVQMCameraControl::TakeMagnification(float magnification)
{
    if (magnification == mCustomMagnification ||
        !(mCustomMagnification > 0.0f && mCustomMagnification < 1000.0f))
        return false;
    mCustomMagnification = magnification;
    UpdateCameraPosition(kReasonMagnification);
    return true;
}

bool cVQMCameraControl::ChangeViewState(int zoom, int rotation)
{
    // All three states are set before the update, because its messages point at the previous and
    // new ones.
    mPreviousState = mCurrentState;
    mCurrentState = {zoom, rotation};
    mNewState = mCurrentState;
    return UpdateCameraPosition(kReasonZoomOrRotation);
}

bool cVQMCameraControl::SetZoom(float zoom)
{
    mbJustZoomed = true;
    float integerZoom, magnification;
    SplitZoom(zoom, integerZoom, magnification);
    // A NaN fails the range test.
    if (!(integerZoom >= kMinZoom && integerZoom <= kHighestIntegerZoom))
        return false;
    // Fractions below 4 are cut off: 2.7 selects level 2.
    const int level = int(integerZoom);
    if (level == mCurrentState.zoom && magnification == mCustomMagnification)
        return false;
    // Runs a full update at the old zoom first, then ChangeViewState runs another at the new one.
    // Going from 4 to 5 changes only the magnification, so the previous and new states in the
    // messages are equal.
    TakeMagnification(magnification);
    return ChangeViewState(level, mCurrentState.rotation);
}

bool cVQMCameraControl::ZoomIn()
{
    const int zoom = GetVirtualZoom();
    return float(zoom) < kMaxZoom && SetZoom(float(zoom + 1));
}

bool cVQMCameraControl::ZoomOut()
{
    const int zoom = GetVirtualZoom();
    return zoom != 0 && SetZoom(float(zoom - 1));
}

bool cVQMCameraControl::SetCustomMagnification(float magnification)
{
    return magnification > 0.0f && magnification < 1000.0f && TakeMagnification(magnification);
}

bool cVQMCameraControl::SetRotation(int rotation)
{
    if (rotation < 0 || rotation > 3 || rotation == mCurrentState.rotation)
        return true;
    return ChangeViewState(mCurrentState.zoom, rotation);
}

bool cVQMCameraControl::RotateLeft()
{
    return SetRotation((mCurrentState.rotation + 1) % 4);
}

bool cVQMCameraControl::RotateRight()
{
    // Adding 3 steps back by one without a negative remainder: 0 becomes 3.
    return SetRotation((mCurrentState.rotation + 3) % 4);
}

bool cVQMCameraControl::SetZoomAndRotation(int zoom, int rotation)
{
    float integerZoom, magnification;
    SplitZoom(float(zoom), integerZoom, magnification);
    // Tested before anything is stored, so a refused call leaves the magnification alone as well.
    if (integerZoom < kMinZoom || integerZoom > kHighestIntegerZoom || rotation < 0 || rotation > 3)
        return false;
    TakeMagnification(magnification);
    const int level = int(integerZoom);
    if (level == mCurrentState.zoom && rotation == mCurrentState.rotation)
        return false;
    return ChangeViewState(level, rotation);
}

void cVQMCameraControl::GetViewportSize(int& width, int& height) const
{
    width = mViewportWidth;
    height = mViewportHeight;
}

void cVQMCameraControl::SetViewportSize(int width, int height)
{
    // A minimised window has no size: the view keeps the last one rather
    // than dividing by nothing.
    if (width <= 0 || height <= 0 || width > kMaxViewportSide || height > kMaxViewportSide)
        return;
    mViewportWidth = width;
    mViewportHeight = height;
    // The orthographic extents are not recomputed here; they take up the new size the next time
    // UpdateZoomAndRotationParameters runs.
    if (mpCamera)
        mpCamera->SetViewport(float(width), float(height));
}

void cVQMCameraControl::GetDistancesToClipPlanes(float& nearDistance, float& farDistance) const
{
    nearDistance = mNearClip;
    farDistance = mFarClip;
}

void cVQMCameraControl::SetCameraPositionTweakAdd(float x, float y)
{
    if (x == mTweakX && y == mTweakY)
        return;
    mTweakX = x;
    mTweakY = y;
    // SnapToPixels adds the tweak to the viewport offset. This reason sends no messages and keeps
    // existing scroll bounds.
    UpdateCameraPosition(kReasonTweak);
}

void cVQMCameraControl::SetCitySize(float width, float depth)
{
    mCityWidth = width;
    mCityDepth = depth;
    if (!mbInitialized)
        return;
    // If the update cannot compute bounds, for lack of a camera or view utilities, the empty list
    // makes a later one do so. Until then scrolling is not clamped.
    mScrollBounds.clear();
    UpdateCameraPosition(kReasonCitySize);
}

void cVQMCameraControl::GetBaseTargetPositionForRotation(float* out, int rotation) const
{
    // The city corner that belongs to the rotation.
    const bool farX = rotation == 1 || rotation == 2;
    // For a 4096 square city, rotations 0 to 3 give the (x, z) corners (0, 0), (4096, 0), (4096,
    // 4096) and (0, 4096).
    const bool farZ = rotation == 2 || rotation == 3;
    out[0] = farX ? mCityWidth : 0.0f;
    out[1] = 0.0f;
    out[2] = farZ ? mCityDepth : 0.0f;
}
