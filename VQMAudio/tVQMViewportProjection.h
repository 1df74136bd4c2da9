#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMViewUtilities;

// The city view's projection of world points to viewport pixels, copied so
// that the sound system's thread can project without the view, which the
// main thread changes. The city camera is orthographic, so the projection
// is affine: the images of one point and of a step along each axis from it
// fix it.
class tVQMViewportProjection
{
public:
    // Metres of the steps along the axes.
    static constexpr float kStep = 100.0f;

    // No view: nothing projects.
    tVQMViewportProjection() = default;
    // Measured around the point the camera looks at.
    explicit tVQMViewportProjection(const cIVQMViewUtilities& view);

    bool IsValid() const { return mbValid; }
    int32 Width() const { return mWidth; }
    int32 Height() const { return mHeight; }
    // x and y in pixels; false without a view.
    bool Project(const float* xyz, float& x, float& y) const;

private:
    bool mbValid = false;
    int32 mWidth = 0;
    int32 mHeight = 0;
    float mBase[3] = {};
    float mBaseImage[2] = {};
    // Pixels per metre along x, y and z.
    float mAxes[3][2] = {};
};
