// What the player points at, and which part of the container the view shows.
#include "VQM000App/cVQM3DRender.h"

#include <algorithm>

// The rectangle of container space under a rectangle of the viewport, cut to
// the container.
VQMRect<float> cVQM3DRender::ViewportToContainerRect(const cJXRect& rect) const
{
    // Two opposite corners are enough. They are projected in place, so from here on the arrays
    // hold fixed view coordinates instead of viewport ones.
    float first[3] = {float(rect.left), float(rect.top), 0.0f};
    float second[3] = {float(rect.right), float(rect.bottom), 0.0f};
    mViewUtilities.ProjectPointFromViewportCoordinatesToFixedViewCoordinates(first);
    mViewUtilities.ProjectPointFromViewportCoordinatesToFixedViewCoordinates(second);
    // The mask keeps the index within the four rotations: 5 becomes 1, and -1 becomes 3.
    const size_t rotation = size_t(CurrentRotation() & 3);
    const float offsetX = mContainerOffsetX[rotation];
    const float offsetY = mContainerOffsetY[rotation];
    const float limit = mContainerSize - 1.0f;
    VQMRect<float> container;
    // Projection may swap the corners, hence the min and max. The vertical axis runs the other way
    // in the container, so the larger y gives the smaller z: with an offset of 100, y values of 10
    // and 40 become z from 60 to 90.
    container.x1 = std::max(std::min(first[0], second[0]) + offsetX, 0.0f);
    container.z1 = std::max(offsetY - std::max(first[1], second[1]), 0.0f);
    // The upper edge is the last coordinate, size minus one. A rectangle wholly past it comes back
    // with its first value above its second: 300 to 400 in a container of 128 gives x1 300 and x2
    // 127.
    container.x2 = std::min(std::max(first[0], second[0]) + offsetX, limit);
    container.z2 = std::min(offsetY - std::min(first[1], second[1]), limit);
    return container;
}

// The result is worked out once and kept until its valid flag is lowered, so whatever moves the
// view must lower the flags. Any type other than kViewFrustum uses the draw frustum's slot.
void cVQM3DRender::GetVisibleContainerRect(VQMRect<float>& rect, FrustumType type)
{
    const bool view = type == kViewFrustum;
    // References, so the assignments below write straight into the members of the chosen slot.
    bool& valid = view ? mbViewFrustumRectValid : mbDrawFrustumRectValid;
    VQMRect<float>& cached = view ? mViewFrustumRect : mDrawFrustumRect;
    if (!valid)
    {
        cJXRect drawn = mViewportRect;
        // The draw rectangle can be asked for only once the view utilities are ready; before that
        // the viewport stands in for it.
        if (!view && mViewUtilities.IsReady())
        {
            int topLeft[2] = {};
            int bottomRight[2] = {};
            mViewUtilities.GetDrawRect(topLeft, bottomRight);
            drawn = {topLeft[0], topLeft[1], bottomRight[0], bottomRight[1]};
        }
        cached = ViewportToContainerRect(drawn);
        valid = true;
    }
    rect = cached;
}

bool cVQM3DRender::PickTerrain(const float*, const float*, float*, bool, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrain(int, int, float*, bool, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrainAlways(const float*, const float*, float*, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrainAlways(int, int, float*, bool)
{
    return false;
}

bool cVQM3DRender::Pick(int, int, cIVQMOccupantFilter*, cIQ3DModelInstance*& out)
{
    out = nullptr;
    return false;
}

bool cVQM3DRender::Pick(int, int, const float*, const float*, cIVQMOccupantFilter*, cIQ3DModelInstance*& out)
{
    out = nullptr;
    return false;
}

bool cVQM3DRender::GetModelsInVolume(const cQ3DBoundingBox&, cIQ3DModelInstance**, unsigned& count)
{
    count = 0;
    return false;
}

bool cVQM3DRender::IsModelVisible(cIQ3DModelInstance*, FrustumType)
{
    return false;
}

bool cVQM3DRender::IsModelVisible(VQM3DGridElement*, FrustumType)
{
    return false;
}
