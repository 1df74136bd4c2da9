/*
 * Turns a view's point projection into an affine map held by value: the image of one base point
 * plus a pixels-per-metre slope for each world axis. Only the constructor calls the view; Project
 * works from the stored numbers.
 */
#include "VQMAudio/tVQMViewportProjection.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"

#include <cmath>

tVQMViewportProjection::tVQMViewportProjection(const cIVQMViewUtilities& view)
{
    int width = 0;
    int height = 0;
    view.GetViewportSize(width, height);
    mWidth = width;
    mHeight = height;
    const cQ3DVector3& lookAt = view.GetLookAtPosition();
    const float base[3] = {lookAt.x, lookAt.y, lookAt.z};
    // A non-finite look-at coordinate becomes 0, so the measuring points stay finite.
    for (int i = 0; i < 3; ++i)
        mBase[i] = std::isfinite(base[i]) ? base[i] : 0.0f;
    float image[3] = {mBase[0], mBase[1], mBase[2]};
    view.ProjectPointToViewportCoordinates2D(image);
    mBaseImage[0] = image[0];
    mBaseImage[1] = image[1];
    bool finite = nHBDrawCoordinates::AllFinite(mBaseImage, 2);
    for (int axis = 0; axis < 3; ++axis)
    {
        float step[3] = {mBase[0], mBase[1], mBase[2]};
        step[axis] += kStep;
        view.ProjectPointToViewportCoordinates2D(step);
        mAxes[axis][0] = (step[0] - mBaseImage[0]) / kStep;
        mAxes[axis][1] = (step[1] - mBaseImage[1]) / kStep;
        finite = finite && nHBDrawCoordinates::AllFinite(mAxes[axis], 2);
    }
    // One non-finite image or slope invalidates the whole map, and Project then leaves x and y
    // untouched.
    mbValid = finite;
}

bool tVQMViewportProjection::Project(const float* xyz, float& x, float& y) const
{
    if (!mbValid)
        return false;
    x = mBaseImage[0];
    y = mBaseImage[1];
    for (int axis = 0; axis < 3; ++axis)
    {
        // With a slope of 0.5 along x, an offset of 20 metres moves x by 10 pixels.
        const float offset = xyz[axis] - mBase[axis];
        x += offset * mAxes[axis][0];
        y += offset * mAxes[axis][1];
    }
    return true;
}
