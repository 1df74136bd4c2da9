#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"
#include "Q3DLib/cQ3DVector4.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMLib/Drawing/cVQMViewState.h"

#include <vector>

// Places the city view's orthographic camera: the view target on the ground,
// five zoom levels (with a custom magnification beyond the nearest), four
// quarter-turn rotations, the viewport and the city size. It keeps the target
// inside scroll bounds, snaps the image to whole pixels and announces every
// view change synchronously on message server 2, so that the renderer has
// reacted when an operation returns.
class cVQMCameraControl : public cIHBSerializable, public cIVQMCameraControl
{
public:
    static constexpr uint32 kCLSID = 0xC9C628EC;
    static constexpr uint32 kIID = 0xC9C628EC;

    // The messages; zoom, rotation and scroll messages carry pointers to the
    // previous and the new view state, the camera-moved message the control.
    static constexpr uint32 kMsgViewChanging = 0xA6B79600;
    static constexpr uint32 kMsgZoomRotationChanged = 0xA6B79601;
    static constexpr uint32 kMsgZoomRotationSet = 0xA6B79602;
    static constexpr uint32 kMsgViewScrolled = 0xA6B79611;
    static constexpr uint32 kMsgViewScrollSet = 0xA6B79612;
    static constexpr uint32 kMsgViewPlaced = 0xA6B79620;
    static constexpr uint32 kMsgMagnificationChanged = 0xA6B79621;
    static constexpr uint32 kMsgCameraMoved = 0x4A9F2FFE;

    // Why the camera moves.
    enum : uint32
    {
        kReasonInitial = 0,
        kReasonCitySize = 1,
        kReasonZoomOrRotation = 2,
        kReasonTargetMoved = 3,
        kReasonMagnification = 4,
        kReasonTweak = 5,
    };

    using cViewState = cVQMViewState;

    static constexpr int kZoomLevels = 5;
    static constexpr float kMinZoom = 0.0f;
    static constexpr float kHighestIntegerZoom = 4.0f;
    static constexpr float kMaxZoom = 5.0f;
    static constexpr float kVQMViewportCellPixelWidth[kZoomLevels] = {8, 16, 32, 73, 146};
    // Beyond these a target is refused.
    static constexpr float kTargetLimit = 100000.0f;
    // No display is wider or taller.
    static constexpr int kMaxViewportSide = 32767;

    cVQMCameraControl() = default;
    cVQMCameraControl(const cVQMCameraControl&) = delete;
    cVQMCameraControl& operator=(const cVQMCameraControl&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool Write(cIHBOStream& stream) const override;
    // A record of another version, with a zoom, rotation or target the
    // control would refuse, or cut short leaves the control as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    bool Init(const cQ3DVector3& target, cQ3DCamera* camera);
    bool Shutdown();
    void AttachToCamera(cQ3DCamera* camera);
    cQ3DCamera* GetCamera() const { return mpCamera; }
    bool UpdateCameraPosition(uint32 reason);

    bool ZoomIn();
    bool ZoomOut();
    int GetZoom() const override { return mCurrentState.zoom; }
    int GetRotation() const { return mCurrentState.rotation; }
    // One more than the zoom while the magnification is well above 1.
    int GetVirtualZoom() const;
    bool SetZoom(float zoom) override;
    float GetCustomMagnification() const { return mCustomMagnification; }
    // Only a number strictly between 0 and 1000, so metres per pixel stay finite.
    bool SetCustomMagnification(float magnification);
    // Values outside 0..3 and the current rotation are ignored (true).
    bool SetRotation(int rotation) override;
    bool RotateLeft();
    bool RotateRight();
    bool SetZoomAndRotation(int zoom, int rotation);
    // Set by every SetZoom until the renderer has taken note.
    bool GetJustZoomed() const { return mbJustZoomed; }
    void ClearJustZoomed() { mbJustZoomed = false; }

    // Refuses NaN and components beyond 100000 m.
    bool SetViewTargetPosition(const cQ3DVector3& target) override;
    void GetViewTargetPosition(cQ3DVector3& out) const override { out = mViewTarget; }
    bool SetViewTargetVelocity(const cQ3DVector3& velocity) override;
    void GetViewTargetVelocity(cQ3DVector3& out) const { out = mTargetVelocity; }
    // The angle in radians as on the screen, y downwards (0 to the right, a
    // quarter turn down); the distance in scroll units, scaled by the zoom.
    bool ScrollByViewportAngle(float angle, float distance);

    void GetViewportSize(int& width, int& height) const override;
    void SetViewportSize(int width, int height);
    void GetDistancesToClipPlanes(float& nearDistance, float& farDistance) const;
    float GetMetersPerPixel() const { return mMetersPerPixel; }
    float GetPixelsPerMeter() const { return mPixelsPerMeter; }
    void SetCameraPositionTweakAdd(float x, float y);
    void SetCitySize(float width, float depth);
    void GetBaseTargetPositionForRotation(float* out, int rotation) const;
    // The camera position on screen, in pixels, now and before the last move.
    const cQ3DVector2& GetPixelPosition() const { return mPixelPosition; }
    const cQ3DVector2& GetPreviousPixelPosition() const { return mPreviousPixelPosition; }

    void ConvertWorldPointToCameraPlanePoint(const cQ3DVector3& world, cQ3DVector2& out) const;
    void ConvertCameraPlanePointToWorldPoint(const cQ3DVector2& plane, cQ3DVector3& out) const;
    // Moves from from towards to inside the scroll bounds, sliding along an
    // edge met on the way; a move that cannot be settled stays at from.
    void ClampScrollToBounds(const cQ3DVector2& from, const cQ3DVector2& to, cQ3DVector2& out) const;
    void ClampTargetToScrollBounds();
    void UpdateScrollBounds();
    void EnableScrollBoundsClamping(bool enable) { mbClampScroll = enable; }
    const std::vector<cQ3DVector2>& GetScrollBounds() const { return mScrollBounds; }
    void SendViewChangeMessage() { SendPostViewChangeMessage(kReasonInitial); }

    // False for a ray along the ground or pointing away from it.
    static bool IntersectWithGroundPlane(const cQ3DVector3& origin, const cQ3DVector3& direction,
                                         cQ3DVector3& out);

protected:
    ~cVQMCameraControl() override;

private:
    // The saved part of the control.
    struct cRecord
    {
        cQ3DVector3 target;
        cViewState states[3];
    };

    static bool IsAcceptableTarget(const cQ3DVector3& target);
    static bool IsAcceptableState(const cViewState& state);
    cRecord ToRecord() const;
    void UpdateZoomAndRotationParameters();
    void UpdatePositionParameters();
    void SnapToPixels();
    void TakeCameraAxes();
    void SendPostViewChangeMessage(uint32 reason);
    void SendStateMessage(uint32 type);
    // Splits a zoom beyond the highest integer zoom into that zoom and a
    // magnification.
    static void SplitZoom(float zoom, float& integerZoom, float& magnification);
    bool TakeMagnification(float magnification);
    bool ChangeViewState(int zoom, int rotation);
    bool DropOntoTerrain(cQ3DVector3& target) const;

    bool mbInitialized = false;
    bool mbRestored = false;
    bool mbJustZoomed = false;
    uint32 mRefCount = 0;
    cJXAutoRefCount<cQ3DCamera> mpCamera;
    cQ3DVector3 mCameraBasePosition;
    cQ3DVector3 mBaseTarget;
    cQ3DVector3 mCameraPosition;
    cQ3DVector3 mViewTarget;
    cQ3DVector3 mTargetVelocity;
    cQ3DVector3 mForward;
    cQ3DVector3 mUp;
    cQ3DVector3 mRight;
    // (a, b, c, d) of ax + by + cz + d = 0.
    cQ3DVector4 mCameraPlane;
    // The view transform's scale, applied to camera-plane points.
    float mPlaneScale = 1.0f;
    cQ3DVector2 mCameraPlanePoint;
    cQ3DVector2 mPixelPosition;
    cQ3DVector2 mPreviousCameraPlanePoint;
    cQ3DVector2 mPreviousPixelPosition;
    float mTweakX = 0.0f;
    float mTweakY = 0.0f;
    float mCustomMagnification = 1.0f;
    cViewState mPreviousState;
    cViewState mCurrentState;
    cViewState mNewState;
    float mYawOffset = -0.3926991f;
    float mPitch = 0.0f;
    float mCameraDistance = 8192.0f;
    float mNearClip = 0.0f;
    float mFarClip = 0.0f;
    int mViewportWidth = 800;
    int mViewportHeight = 600;
    float mMetersPerPixel = 1.0f;
    float mPixelsPerMeter = 1.0f;
    cQ3DVector3 mCameraOffset;
    bool mbClampScroll = true;
    std::vector<cQ3DVector2> mScrollBounds;
    float mCityWidth = 4096.0f;
    float mCityDepth = 4096.0f;
};
