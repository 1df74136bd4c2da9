/*
 * Follows the camera: works out which cells are in view and brings the intersections that have
 * just come into view up to date. A scroll leads to HandleViewChanged only once the camera has
 * moved far enough for the zoom, while a direct call recomputes at once. Between calls the map
 * remembers the last camera position and the visible cells.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// The corner cells of the view grown by the margin, within 0 to count - 1.
void WidenViewSpan(int nearCell, int farCell, int count, int& low, int& high)
{
    const int margin = cVQMTrafficNetworkMap::kViewMargin;
    // With a margin of 4 and 64 cells, near 10 and far 62 give 6 to 63. A view far off one side
    // still yields the border cell there.
    low = nearCell < margin ? 0 : std::min(count - 1, nearCell - margin);
    high = farCell < -margin ? 0 : std::min(count - 1, farCell + margin);
}
} // namespace

bool cVQMTrafficNetworkMap::IsInsideRect(int x, int z, const VQMRect<int>& rect) const
{
    return x >= rect.x1 && x <= rect.x2 && z >= rect.z1 && z <= rect.z2;
}

// The view is asked each time: it may close before the city does.
void cVQMTrafficNetworkMap::HandleViewScrolled()
{
    cIVQMViewUtilities* view = WL::spViewUtilities;
    if (mbScrolling || !view)
        return;
    int zoom = 0;
    int rotation = 0;
    view->GetZoomAndRotation(zoom, rotation);
    zoom = std::clamp(zoom, 0, int(std::size(kScrollGranularitySquared)) - 1);
    const cQ3DVector3 position = view->GetCameraPosition();
    const cQ3DVector3 moved = position - mLastViewPosition;
    // Compared squared, which saves the root. A short move leaves the last position as it was, so
    // small steps add up until they count.
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z <= kScrollGranularitySquared[zoom])
        return;
    mLastViewPosition = position;
    HandleViewChanged();
}

void cVQMTrafficNetworkMap::HandleViewChanged()
{
    cIVQMCity* city = WL::City();
    cIVQMViewUtilities* view = WL::spViewUtilities;
    if (!view || !city)
        return;
    // Copied before the spans below overwrite it, to tell cells new in view from those already
    // there.
    const VQMRect<int> old = mVisibleCells;
    float ground[4] = {};
    view->GetVisibleWorldRect(ground);
    int nearX = 0;
    int nearZ = 0;
    int farX = 0;
    int farZ = 0;
    city->PositionToCell(ground[0], ground[1], nearX, nearZ);
    city->PositionToCell(ground[2], ground[3], farX, farZ);
    WidenViewSpan(nearX, farX, mWidth, mVisibleCells.x1, mVisibleCells.x2);
    WidenViewSpan(nearZ, farZ, mHeight, mVisibleCells.z1, mVisibleCells.z2);
    // Intersections coming into view catch up with the clocks.
    for (int z = mVisibleCells.z1; z <= mVisibleCells.z2; ++z)
        for (int x = mVisibleCells.x1; x <= mVisibleCells.x2; ++x)
        {
            if (IsInsideRect(x, z, old))
                continue;
            for (tVQMTrafficTileInfo* tile = GetTileInfoAtCell(x, z); tile; tile = tile->next)
            {
                auto found = mIntersections.find(tile->piece);
                if (found != mIntersections.end())
                    InitializeIntersection(found->first, found->second);
            }
        }
}
