#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"

// The city view's camera: its placement in the world, its viewport (or a
// subview of it for partial redraws) and its orthographic view volume. The
// view transform and the projection are derived from them on demand, again
// only after a change. The camera looks along its local -z axis, y up.
class cQ3DCamera : public cIHBUnknown
{
public:
    static constexpr uint32 kCLSID = 0xE9C6262A;
    static constexpr uint32 kIID = 0xE9C6262A;

    cQ3DCamera();
    cQ3DCamera(const cQ3DCamera&) = delete;
    cQ3DCamera& operator=(const cQ3DCamera&) = delete;

    // Counts by hand: it answers its own ID as the base interface, and its count is a public member.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() { return true; }
    bool Shutdown() { return true; }

    // The viewport also resets the subview to the whole of it.
    void SetViewport(float width, float height);
    void GetViewport(float& width, float& height) const;
    // Like the driver's viewport, the subview's y counts from the bottom.
    void SetSubview(float x, float y, float width, float height);
    void ClearSubview();
    bool IsSubviewOn() const { return mbSubviewOn; }
    void SetDepthSize(float size);
    // Shifts the image by whole or partial pixels: the view volume moves the
    // other way.
    void SetViewportOffset(const cQ3DVector2& offset);
    const cQ3DVector2& GetViewportOffset() const { return mViewportOffset; }
    // In depth units: one unit is 1 / depth size of the clip depth.
    void SetDepthOffset(float offset);
    bool SetOrtho(float left, float right, float bottom, float top, float nearDistance, float farDistance);

    uint32 GetProjectionType() const { return mProjectionType; }
    // Counters that move on every change of the projection or the placement.
    uint32 GetProjectionState() const { return mProjectionCounter; }
    uint8 GetViewState() const { return mLocal.changeCounter; }
    // The volume as the viewport offset moves it.
    void GetViewVolume(float& left, float& right, float& bottom, float& top, float& nearDistance,
                       float& farDistance) const;

    void GetPosition(cQ3DVector3& out) const { out = mLocal.translation; }
    void SetPosition(const cQ3DVector3& position);
    void LookAt(const cQ3DVector3& target, const cQ3DVector3& up);
    void GetLookAt(cQ3DVector3& out) const { out = mLookAtTarget; }

    // The placement; a change made through it is seen by its counter.
    cQ3DTransform& LocalXform() { return mLocal; }
    // The inverse of the placement: world to camera.
    const cQ3DTransform& ViewXform();
    void MakeIdentity();
    const cQ3DMatrix4& ProjectionMatrix();

    // World point to viewport pixels (y down) and clip depth, and back.
    bool Project(const cQ3DVector3& world, cQ3DVector3& out);
    bool UnProject(const cQ3DVector3& screen, cQ3DVector3& out);
    // The ray through a viewport pixel along the view direction, the length
    // of the view volume's depth, ending on the far side of the volume.
    bool GetEyeRay(const cQ3DVector2& point, cQ3DVector3& origin, cQ3DVector3& direction);

protected:
    virtual ~cQ3DCamera() = default;

private:
    struct cSubview
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 100.0f;
        float height = 100.0f;
    };

    // The subview's top edge in pixels from the viewport's top.
    float SubviewTop() const;
    void DeriveViewXform();
    void ComputeProjection();
    // Camera-space point back to the world.
    cQ3DVector3 FromViewSpace(const cQ3DVector3& point);

    uint32 mRefCount = 0;
    float mViewportWidth = 100.0f;
    float mViewportHeight = 100.0f;
    float mDepthSize = 65536.0f;
    bool mbSubviewOn = false;
    cSubview mSubview;
    cQ3DTransform mLocal;
    cQ3DTransform mView;
    uint8 mViewSourceCounter = 0;
    cQ3DMatrix4 mProjection;
    cQ3DMatrix4 mInverseProjection;
    uint32 mProjectionCounter = 1;
    uint32 mProjectionComputedAt = 0;
    uint32 mProjectionType = 0;
    float mNear = 1.0f;
    float mFar = 2.0f;
    float mLeft = -1.0f;
    float mRight = 1.0f;
    float mTop = 1.0f;
    float mBottom = -1.0f;
    cQ3DVector2 mViewportOffset;
    float mDepthOffset = 0.0f;
    cQ3DVector3 mLookAtTarget;
    cQ3DVector3 mLookAtUp;
    uint8 mLookAtCounter = 0;
};
