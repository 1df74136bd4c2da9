#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"

#include <algorithm>

// A view at a set zoom and rotation (unrotated unless told), over a set stretch of ground, one
// viewport unit a metre; its projections leave points where they are.
class cNullVQMViewUtilities : public cIVQMViewUtilities
{
public:
    void GetZoomAndRotation(int& zoom, int& rotation) const override { zoom = mZoom, rotation = mRotation; }
    void GetVisibleEdges(int& first, int& second) const override { first = second = 0; }
    void GetCameraViewAngles(float& yaw, float& pitch, float& tilt) const override { yaw = pitch = tilt = 0; }
    float ViewportUnitsToWorldUnits(float length) const override { return length; }
    const cQ3DVector3& GetViewDirection() const override { return mDirection; }
    const cQ3DVector3& GetCameraPosition() const override { return mCameraPosition; }
    const cQ3DVector3& GetLookAtPosition() const override { return mLookAt; }
    const cQ3DVector3& GetCameraUp() const override { return mUp; }
    void GetViewportSize(int& width, int& height) const override
    {
        width = mViewportWidth;
        height = mViewportHeight;
    }
    void ProjectPointToViewCoordinates(float*) const override {}
    void ProjectPointToViewportCoordinates(float*) const override {}
    void ProjectPointToViewportCoordinates2D(float*) const override {}
    void UnProjectPointFromViewportCoordinatesToWorldCoordinates(float*) const override {}
    void GetVisibleWorldRect(float* rect) const override { std::copy(mRect, mRect + 4, rect); }
    bool IsBoundingBoxInDrawFrustum(const float*, const float*) const override { return true; }
    void GetViewFrustumBoundingBox(float* min, float* max) const override
    {
        std::copy(mFrustumMin, mFrustumMin + 3, min);
        std::copy(mFrustumMax, mFrustumMax + 3, max);
    }

    int mZoom = 0;
    int mRotation = 0;
    float mRect[4] = {0.0f, 0.0f, 64.0f, 64.0f};
    float mFrustumMin[3] = {0.0f, 0.0f, 0.0f};
    float mFrustumMax[3] = {0.0f, 0.0f, 0.0f};
    cQ3DVector3 mDirection{};
    cQ3DVector3 mCameraPosition{};
    cQ3DVector3 mLookAt{};
    cQ3DVector3 mUp{0.0f, 1.0f, 0.0f};
    int mViewportWidth = 0;
    int mViewportHeight = 0;
};
