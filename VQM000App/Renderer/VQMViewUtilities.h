#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"

class cIQ3DMeshAndMaterial;
class cIQ3DModelInstance;
class cIVQM3DRender;
class cQ3DCamera;
class cVQMCameraControl;
struct cQ3DBoundingBox;
struct cQ3DMesh;
struct cQ3DTransform;
struct cVQMPickContext;

// The geometry of the city view for one renderer: after each camera change it
// caches the camera, its axes and view volume, the corners and bounding lines
// of the view frustum and of the draw frustum (the part of the screen being
// redrawn), and answers where points are on screen, what lies under a pixel
// and what is visible. Points and vectors are 3 floats, x and z along the
// ground, y up; viewport coordinates are pixels from the top-left.
class VQMViewUtilities final : public cIVQMViewUtilities
{
public:
    static constexpr float kQuarterTurn = 1.5707963f;
    // Per zoom level, radians.
    static constexpr float kVQMYViewAngle[5] = {-0.3926991f, -0.3926991f, -0.3926991f, -0.3926991f,
                                                -0.3926991f};
    static constexpr float kVQMPitchViewAngle[5] = {0.5235988f, 0.6108652f, 0.6981317f, 0.7853982f,
                                                    0.7853982f};

    VQMViewUtilities() = default;
    VQMViewUtilities(const VQMViewUtilities&) = delete;
    VQMViewUtilities& operator=(const VQMViewUtilities&) = delete;

    // Not held: the renderer owns the utilities.
    void SetRenderer(cIVQM3DRender* renderer) { mpRenderer = renderer; }
    void SetCitySize(float width, float depth);
    bool IsReady() const { return mbReady; }
    // Takes the camera's new placement; not ready without a renderer camera.
    void UpdateCameraPosition(cVQMCameraControl* cameraControl);
    // The draw frustum for the part of the viewport about to be redrawn.
    void BuildDrawFrustumDataFromViewportRect(const int* topLeft, const int* bottomRight);
    void GetDrawRect(int* topLeft, int* bottomRight) const;

    void GetZoomAndRotation(int& zoom, int& rotation) const override;
    // The two city edges that face the viewer.
    void GetVisibleEdges(int& first, int& second) const override;
    void GetCameraViewAngles(float& yaw, float& pitch, float& tilt) const override;
    static void GetCameraViewAnglesForRotation(int rotation, int zoom, float& yaw, float& pitch, float& tilt);
    float ViewportUnitsToWorldUnits(float length) const override { return length * mWorldUnitsPerPixel; }
    // The camera's unit look direction.
    const cQ3DVector3& GetViewDirection() const override { return mLook; }
    const cQ3DVector3& GetCameraPosition() const override { return mCameraPosition; }
    const cQ3DVector3& GetLookAtPosition() const override { return mLookAt; }
    const cQ3DVector3& GetCameraUp() const override { return mUp; }
    void GetViewportSize(int& width, int& height) const override
    {
        width = mViewportWidth;
        height = mViewportHeight;
    }
    float GetPixelsPerWorldUnit() const { return mPixelsPerWorldUnit; }
    void ClipWorldPositionToCityPosition(float* xyz) const;

    void ProjectPointToViewCoordinates(float* xyz) const override;
    void ProjectPointToFixedViewCoordinates(float* xyz) const;
    void ProjectPointFromViewCoordinatesToViewportCoordinates(float* xyz) const;
    void ProjectPointToViewportCoordinates(float* xyz) const override;
    void ProjectPointToViewportCoordinates2D(float* xyz) const override;
    float ProjectPointToViewportZ(const float* xyz) const;
    void UnProjectPointFromViewportCoordinatesToWorldCoordinates(float* xyz) const override;
    void UnProjectPointFromViewCoordinatesToWorldCoordinates(float* xyz) const;
    void ProjectPointFromViewportCoordinatesToFixedViewCoordinates(float* xyz) const;

    void GetViewFrustumBoundingBox(float* min, float* max) const override;
    // The footprint of the view (or draw) frustum on the ground, clipped to
    // the city; y spans the ground to the height of the top far corner.
    void GetFrustumAABBCityClipped(bool viewFrustum, cQ3DVector3& min, cQ3DVector3& max) const;
    void GetVisibleWorldRect(float* rect) const override;
    // What a height field needs to cull rows and columns: the z extent of the
    // frustum's box (min, max), its two side lines on the ground as rays (x, z
    // origin, then x, z direction) and its bottom plane (a, b, c, d) with
    // ax + by + cz + d > 0 inside.
    void GetFrustumCullingData(bool viewFrustum, float* zExtent, float* side1, float* side2,
                               float* bottomPlane) const;
    bool IsPointInViewFrustum(const float* xyz) const;
    // Side lines and the top and bottom planes only: no near or far test.
    bool IsBoundingBoxInViewFrustum(const float* min, const float* max) const;
    bool IsBoundingBoxInDrawFrustum(const float* min, const float* max) const override;
    void ProjectBoundingBoxToViewportRectangle(const float* min, const float* max, int* topLeft,
                                               int* bottomRight) const;

    bool ViewportPositionToRay(int x, int y, float* origin, float* direction) const;
    bool GetViewportPointIntersectionWithGroundPlane(int x, int y, float* out) const;
    // The direction's y must not be 0.
    static void GetRayIntersectionWithGroundPlane(const float* origin, const float* direction, float* out);
    static bool RayIntersectsGroundPlane(const float* origin, const float* direction, float* out);
    // x and z of the ground under the viewport's four corners; nulls skipped.
    void GetViewportLimitsGroundPlanePositions(float* topLeft, float* topRight, float* bottomLeft,
                                               float* bottomRight);
    void CalculateViewportGroundPlanePositions(float* a, float* b, float* c, float* d, const int* topLeft,
                                               const int* bottomRight) const;
    void GetDrawFrustumGroundPlanePositions(float* a, float* b, float* c, float* d) const;
    void GetGroundPlaneVisibleAreaRectangle(float* centreMin, float* centreMax, float* areaMin,
                                            float* areaMax);

    // Picking along the context's ray: only a hit nearer than the context's
    // nearest distance counts, and shortens it.
    static bool TrianglePick(cVQMPickContext* context, const float* a, const float* b, const float* c);
    static bool MeshPick(cVQMPickContext* context, const cQ3DMesh* mesh, const cQ3DTransform* transform);
    static bool ModelPick(cVQMPickContext* context, const cIQ3DModelInstance* instance,
                          const cIQ3DMeshAndMaterial* meshes);
    static void TransformBoundingBox(const cQ3DTransform* transform, cQ3DBoundingBox& box);

    static float RoundDownToNearestBlockBoundary(float value, int block);
    static float RoundUpToNearestBlockBoundary(float value, int block);
    // Corner 0 to 3 of the city as the current rotation sees them.
    void GetCityCornerPosition(int which, float* out) const;
    static float GetObjectYRotationAngle(int rotation);
    static float GetYawAngle2D(float x, float z);
    static void RotateVector(float* xyz, int rotation);
    static void GetVectorForEdge(float* out, int edge);
    // The projected width of a ground length at a zoom.
    static float GetCityWidthFromOrthoView(float width, int zoom);

    // Written by the renderer, read by the others.
    void SetVisibleTerrainCenter(const cQ3DVector3& centre) { mVisibleTerrainCenter = centre; }
    const cQ3DVector3& GetVisibleTerrainCenter() const { return mVisibleTerrainCenter; }
    void SetVisibleTerrainHalfSize(float halfSize) { mVisibleTerrainHalfSize = halfSize; }
    float GetVisibleTerrainHalfSize() const { return mVisibleTerrainHalfSize; }
    // Minimum x, minimum z, maximum x, maximum z.
    void SetVisibleTerrainSquare(const float* square);
    void GetVisibleTerrainSquare(float* square) const;

private:
    // A frustum of the orthographic camera: its corners (near face, then far
    // face: +right +up, +right -up, -right -up, -right +up), its boxes and the
    // boundaries the box tests use.
    struct cFrustum
    {
        cQ3DVector3 corners[8];
        cQ3DVector3 boxMin;
        cQ3DVector3 boxMax;
        cQ3DVector3 footprintMin;
        cQ3DVector3 footprintMax;
        // Ground lines: through corner 3 towards corner 7, through corner 0
        // towards corner 4.
        cQ3DVector3 lineOrigin1;
        cQ3DVector3 lineDirection1;
        cQ3DVector3 lineOrigin2;
        cQ3DVector3 lineDirection2;
        // up . p of the top face (corner 3) and of the bottom face (corner 2).
        float topPlane = 0.0f;
        float bottomPlane = 0.0f;
    };

    cQ3DCamera* Camera() const;
    void TakeAngles();
    void TakeAxes();
    // Corners from the near-face centre and the half extents, then the rest.
    void BuildFrustum(cFrustum& frustum, const cQ3DVector3& nearCentre, float halfWidth,
                      float halfHeight) const;
    void ClipFootprintToCity(cFrustum& frustum) const;
    bool IsBoxInFrustum(const cFrustum& frustum, const float* min, const float* max) const;
    bool GroundPointUnderPixel(float x, float y, float* out) const;
    // x and z of the ground points under the rectangle's corners: (x0, y0),
    // (x1, y0), (x0, y1), (x1, y1).
    void GroundPointsUnderRect(const int* topLeft, const int* bottomRight, float out[4][2]) const;
    void BuildSubFrustum(const int* topLeft, const int* bottomRight);
    void CacheViewportGroundPoints();
    bool IsWholeViewport(const int* topLeft, const int* bottomRight) const;
    void RotateToView(float* xyz) const;
    void RotateFromView(float* xyz) const;

    bool mbReady = false;
    cIVQM3DRender* mpRenderer = nullptr;
    float mZoomFloat = 0.0f;
    int mZoom = 0;
    int mRotation = 0;
    float mYaw = 0.0f;
    float mPitch = 0.0f;
    float mRotationAngle = 0.0f;
    float mSinYaw = 0.0f;
    float mCosYaw = 1.0f;
    float mSinPitch = 0.0f;
    float mCosPitch = 1.0f;
    float mCityWidth = 0.0f;
    float mCityDepth = 0.0f;
    int mViewportWidth = 0;
    int mViewportHeight = 0;
    float mViewportWidthF = 0.0f;
    float mViewportHeightF = 0.0f;
    cQ3DVector3 mCameraPosition;
    cQ3DVector3 mLookAt;
    cQ3DVector3 mLook;
    cQ3DVector3 mRight;
    cQ3DVector3 mUp;
    float mLeft = 0.0f;
    float mRightEdge = 0.0f;
    float mBottom = 0.0f;
    float mTop = 0.0f;
    float mNear = 0.0f;
    float mFar = 0.0f;
    float mNearClip = 0.0f;
    float mFarClip = 0.0f;
    float mScale[3] = {};
    float mInverseScale[3] = {};
    float mWorldUnitsPerPixel = 0.0f;
    float mPixelsPerWorldUnit = 0.0f;
    cFrustum mView;
    cFrustum mDraw;
    bool mbDrawFrustumDiffers = false;
    int mDrawRect[4] = {};
    float mDrawVolume[6] = {};
    float mDrawGroundPoints[4][2] = {};
    bool mbViewportGroundPointsCached = false;
    float mViewportGroundPoints[4][2] = {};
    bool mbVisibleAreaCached = false;
    cQ3DVector3 mVisibleCentreMin;
    cQ3DVector3 mVisibleCentreMax;
    cQ3DVector3 mVisibleAreaMin;
    cQ3DVector3 mVisibleAreaMax;
    cQ3DVector3 mVisibleTerrainCenter;
    float mVisibleTerrainHalfSize = 0.0f;
    float mVisibleTerrainSquare[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};
