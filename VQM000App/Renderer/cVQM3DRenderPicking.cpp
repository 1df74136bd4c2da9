// What the player points at, and which part of the container the view shows.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Utility/VQMQuadGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A miss is tried again this far above, for rays that graze the surface.
constexpr float kPickRaise = 4.0f;
// Rays pointing up less than this never reach the ground.
constexpr float kPickDownward = -0.00001f;
// The city's edge walls stand this far inside its bounds.
constexpr float kPickEdgeInset = 0.01f;
// Capacity of the quadrant array in PickCandidates.
constexpr size_t kPickQuadrants = 6;

// An array rather than named members, so that ClipPolyline can choose the axis by index.
struct cPickPoint
{
    float v[3];
};

float PickDot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Cuts the polyline by the plane: coordinate axis on the kept side of limit
// (below it when upper). Crossings are inserted; points outside are moved
// onto the plane.
std::vector<cPickPoint> ClipPolyline(const std::vector<cPickPoint>& line, int axis, float limit, bool upper)
{
    // The comparisons are strict: a point exactly on the plane counts as inside and causes no
    // crossing.
    const auto outside = [&](const cPickPoint& p) { return upper ? p.v[axis] > limit : p.v[axis] < limit; };
    std::vector<cPickPoint> clipped;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (i > 0 && outside(line[i - 1]) != outside(line[i]))
        {
            const cPickPoint& a = line[i - 1];
            const cPickPoint& b = line[i];
            // The two ends lie on different sides, so the divisor is not zero. With an upper limit
            // of 10 and ends at 4 and 16, t is 6 / 12 = 0.5.
            const float t = (limit - a.v[axis]) / (b.v[axis] - a.v[axis]);
            cPickPoint crossing{};
            for (int k = 0; k < 3; ++k)
                crossing.v[k] = a.v[k] + (b.v[k] - a.v[k]) * t;
            // Set exactly, since rounding in the interpolation could leave the point slightly
            // outside.
            crossing.v[axis] = limit;
            clipped.push_back(crossing);
        }
        // An outside point is moved only along the clipped axis, so the line runs on along the
        // plane instead of ending there. Ends at 4 and 16 with limit 10 become 4, 10, 10, the last
        // two usually differing in their other coordinates.
        cPickPoint kept = line[i];
        if (outside(kept))
            kept.v[axis] = limit;
        clipped.push_back(kept);
    }
    return clipped;
}
} // namespace

// The rectangle of container space under a rectangle of the viewport, cut to
// the container.
VQMRect<float> cVQM3DRender::ViewportToContainerRect(const cJXRect& rect) const
{
    float first[3] = {float(rect.left), float(rect.top), 0.0f};
    float second[3] = {float(rect.right), float(rect.bottom), 0.0f};
    mViewUtilities.ProjectPointFromViewportCoordinatesToFixedViewCoordinates(first);
    mViewUtilities.ProjectPointFromViewportCoordinatesToFixedViewCoordinates(second);
    // The mask keeps the index within the four offsets.
    const size_t rotation = size_t(CurrentRotation() & 3);
    const float offsetX = mContainerOffsetX[rotation];
    const float offsetY = mContainerOffsetY[rotation];
    const float limit = mContainerSize - 1.0f;
    VQMRect<float> container;
    // Fixed view y and container z run in opposite directions, so the largest y gives the smallest
    // z: with offset 4500, y from 100 to 300 becomes z from 4200 to 4400. Low edges are only
    // raised to 0 and high edges only lowered to the limit, so an area wholly outside comes back
    // with its edges crossed.
    container.x1 = std::max(std::min(first[0], second[0]) + offsetX, 0.0f);
    container.z1 = std::max(offsetY - std::max(first[1], second[1]), 0.0f);
    container.x2 = std::min(std::max(first[0], second[0]) + offsetX, limit);
    container.z2 = std::min(offsetY - std::min(first[1], second[1]), limit);
    return container;
}

void cVQM3DRender::GetVisibleContainerRect(VQMRect<float>& rect, FrustumType type)
{
    const bool view = type == kViewFrustum;
    // Each frustum type has its own cached rectangle and flag. Nothing here resets the flags, so
    // code that changes the view must do so or the old rectangle is returned.
    bool& valid = view ? mbViewFrustumRectValid : mbDrawFrustumRectValid;
    VQMRect<float>& cached = view ? mViewFrustumRect : mDrawFrustumRect;
    if (!valid)
    {
        cJXRect drawn = mViewportRect;
        // The draw area can differ from the viewport. Until the utilities are ready, the viewport
        // rectangle stands in for it.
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

bool cVQM3DRender::PickTerrainOnce(const float* origin, const float* direction, float* hit, bool flag)
{
    const cQ3DVector3 from{origin[0], origin[1], origin[2]};
    const cQ3DVector3 along{direction[0], direction[1], direction[2]};
    cJXAutoRefCount<cITRNTerrainView> view;
    // Only the terrain's own interface has a pick that takes the flag; with the general one below
    // the flag is dropped. Callers must have checked that mpTerrainView is set.
    mpTerrainView->QueryInterface(cITRNTerrainView::kIID, view.AsPPVoidParam());
    if (view)
        return view->Pick(from, along, ActiveDrawContext(), hit, flag);
    return mpTerrainView->Pick(from, along, ActiveDrawContext(), hit);
}

bool cVQM3DRender::PickTerrainOrAbove(const float* origin, const float* direction, float* hit, bool flag)
{
    if (PickTerrainOnce(origin, direction, hit, flag))
        return true;
    // Only the origin is lifted, so a hit from this second try lies on a parallel ray 4 units
    // above the one asked for.
    const float raised[3] = {origin[0], origin[1] + kPickRaise, origin[2]};
    return PickTerrainOnce(raised, direction, hit, flag);
}

bool cVQM3DRender::PickTerrain(const float* origin, const float* direction, float* hit, bool groundFallback,
                               bool flag)
{
    if (!mpTerrainView)
        return false;
    if (PickTerrainOrAbove(origin, direction, hit, flag))
        return true;
    // The plane is met by the original ray, not the raised one. Without a terrain view the
    // fallback is not reached at all.
    return groundFallback && VQMViewUtilities::RayIntersectsGroundPlane(origin, direction, hit);
}

bool cVQM3DRender::EyeRay(int x, int y, float* origin, float* direction)
{
    cQ3DVector3 from, along;
    if (!mpCamera || !mpCamera->GetEyeRay({float(x), float(y)}, from, along))
        return false;
    const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    // Written as a negation so that a NaN length is refused along with zero. The outputs are not
    // touched when this fails.
    if (!(length > 0.0f))
        return false;
    origin[0] = from.x;
    origin[1] = from.y;
    origin[2] = from.z;
    direction[0] = along.x / length;
    direction[1] = along.y / length;
    direction[2] = along.z / length;
    return true;
}

bool cVQM3DRender::PickTerrain(int x, int y, float* hit, bool groundFallback, bool flag)
{
    float origin[3], direction[3];
    return mpTerrainView && EyeRay(x, y, origin, direction) &&
           PickTerrain(origin, direction, hit, groundFallback, flag);
}

// Outside the city the ray is followed along the city's edge walls, so that
// a view over the border still finds the terrain at the edge.
bool cVQM3DRender::PickTerrainAlways(const float* origin, const float* direction, float* hit, bool flag)
{
    if (!mpTerrain)
        return false;
    if (PickTerrain(origin, direction, hit, false, flag))
        return true;
    // Also keeps the divisions by direction[1] below away from zero.
    if (direction[1] > kPickDownward)
        return false;
    // Negative for an eye above the ground, hence the subtraction in the end point. From height
    // 100 with a slope of -0.5, t is -200 and the ray's foot lies 200 steps along the direction,
    // at height 0.
    const float t = origin[1] / direction[1];
    std::vector<cPickPoint> line = {{{origin[0], origin[1], origin[2]}},
                                    {{origin[0] - direction[0] * t, 0.0f, origin[2] - direction[2] * t}}};
    const float width = float(mpTerrain->CellCountX()) * mpTerrain->CellWidth();
    const float depth = float(mpTerrain->CellCountZ()) * mpTerrain->CellWidth();
    // Axis 0 is x and axis 2 is z. Each cut keeps the points in order from the eye and may add one
    // at a crossing; after all four, every point lies within the walls.
    line = ClipPolyline(line, 0, kPickEdgeInset, false);
    line = ClipPolyline(line, 2, kPickEdgeInset, false);
    line = ClipPolyline(line, 0, width - kPickEdgeInset, true);
    line = ClipPolyline(line, 2, depth - kPickEdgeInset, true);
    bool found = false;
    for (size_t i = 0; i + 1 < line.size() && !found; ++i)
    {
        const float* start = line[i].v;
        const float* end = line[i + 1].v;
        const float piece[3] = {end[0] - start[0], end[1] - start[1], end[2] - start[2]};
        // The last piece may fall back to the ground plane, and its hit is accepted wherever it
        // lies. Earlier pieces get neither allowance.
        const bool last = i + 2 == line.size();
        if (!PickTerrain(start, piece, hit, last, flag))
            continue;
        // A pick follows the direction without stopping at the piece's end, so a hit past the end
        // belongs to another piece. For a piece 10 long and a hit at 12, the dot product is 10 * 2
        // = 20, and it is rejected.
        const float beyond[3] = {hit[0] - end[0], hit[1] - end[1], hit[2] - end[2]};
        found = last || PickDot(piece, beyond) <= 0.0f;
    }
    // A rejected piece may already have written to hit, so its contents count only when true is
    // returned.
    if (!found)
        return false;
    // Keeps the height found at the wall and puts x and z back on the original ray, so the point
    // stays under the cursor even if that is outside the city. From height 100 with slope -0.5, a
    // hit at 20 gives 160 steps.
    const float back = (hit[1] - origin[1]) / direction[1];
    hit[0] = origin[0] + back * direction[0];
    hit[2] = origin[2] + back * direction[2];
    return true;
}

bool cVQM3DRender::PickTerrainAlways(int x, int y, float* hit, bool flag)
{
    float origin[3], direction[3];
    return mpTerrainView && EyeRay(x, y, origin, direction) &&
           PickTerrainAlways(origin, direction, hit, flag);
}

bool cVQM3DRender::Pick(int x, int y, cIVQMOccupantFilter* filter, cIQ3DModelInstance*& out)
{
    // Cleared before the ray is built, so a failure leaves null. On success the caller receives a
    // reference and must release it.
    out = nullptr;
    float origin[3], direction[3];
    return EyeRay(x, y, origin, direction) && Pick(x, y, origin, direction, filter, out);
}

void cVQM3DRender::GetViewportRayContainerRect(int x, int y, VQMRect<float>& rect)
{
    // A single pixel gives a rectangle without area, which is widened below. A point at x 100
    // becomes 100 to 102.
    const VQMRect<float> point = ViewportToContainerRect({x, y, x, y});
    const float limit = mContainerSize - 2.0f;
    rect.x1 = std::clamp(point.x1, 0.0f, limit);
    rect.z1 = std::clamp(point.z1, 0.0f, limit);
    // The second bound keeps the right edge at least 1 beyond the left one, so the rectangle is
    // not empty after clamping.
    rect.x2 = std::max(point.x1 + 2.0f, rect.x1 + 1.0f);
    rect.z2 = std::max(point.z1 + 2.0f, rect.z1 + 1.0f);
}

// All points of a view ray fall on one container point: only the few
// quadrants under the pixel can hold what it hits.
std::vector<VQM3DGridElement*> cVQM3DRender::PickCandidates(int x, int y)
{
    // The elements come back with kPickVisited still set, and the caller must clear it once it is
    // done with them.
    std::vector<VQM3DGridElement*> candidates;
    if (!mpQuadGrid)
        return candidates;
    VQMRect<float> rect;
    GetViewportRayContainerRect(x, y, rect);
    VQMQuadGridQuadrant* quadrants[kPickQuadrants] = {};
    // Goes in as the capacity of the array and then bounds the loop over the quadrants found.
    int count = int(kPickQuadrants);
    mpQuadGrid->GetQuadrantsOfScreenRect(rect, quadrants, count);
    for (int i = 0; i < count; ++i)
        for (VQMGridElement* listed : quadrants[i]->Elements())
        {
            auto* element = static_cast<VQM3DGridElement*>(listed);
            // An element can be listed in several quadrants; the flag lets it through only once.
            if (element->HasFlags(VQM3DGridElement::kPickVisited))
                continue;
            element->AddFlags(VQM3DGridElement::kPickVisited);
            candidates.push_back(element);
        }
    return candidates;
}

bool cVQM3DRender::IsPickedOccupant(cIQ3DModelInstance* model, cIVQMOccupantFilter* filter)
{
    // Without a filter any model will do, even one with no owner. With a filter, a model whose
    // owner is not an occupant is refused.
    if (!filter)
        return true;
    cIHBUnknown* owner = model->GetOwner();
    cJXAutoRefCount<cIVQMOccupant> occupant;
    return owner && owner->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()) && occupant &&
           filter->IsOccupantIncluded(occupant);
}

bool cVQM3DRender::Pick(int x, int y, const float* origin, const float* direction,
                        cIVQMOccupantFilter* filter, cIQ3DModelInstance*& out)
{
    out = nullptr;
    cVQMPickContext context;
    context.mPixelX = x;
    context.mPixelY = y;
    std::copy(origin, origin + 3, context.mOrigin);
    std::copy(direction, direction + 3, context.mDirection);
    context.mpViewUtilities = &mViewUtilities;
    context.mpFilter = filter;
    // The terrain in front hides what lies behind it.
    float hit[3];
    // The ground plane fallback is bypassed on purpose of the distance: only real terrain may
    // limit how far models are searched.
    if (mpTerrainView && PickTerrainOrAbove(origin, direction, hit, false))
    {
        const float step[3] = {hit[0] - origin[0], hit[1] - origin[1], hit[2] - origin[2]};
        context.mNearestDistance = std::sqrt(PickDot(step, step));
    }
    // Kept in a variable because the flags must be cleared on exactly these elements afterwards.
    const std::vector<VQM3DGridElement*> candidates = PickCandidates(x, y);
    for (VQM3DGridElement* element : candidates)
    {
        cIQ3DModelInstance* model = element->GetModel();
        // No distances are compared here: the last model to report a hit wins. Choosing the
        // nearest rests on the distance carried in the shared context.
        if (!model || !IsPickedOccupant(model, filter) || !model->Pick(&context))
            continue;
        // Only one reference is held at a time; that of the earlier candidate is given back before
        // the new one is taken.
        if (out)
            out->Release();
        out = model;
        out->AddRef();
    }
    // Runs whether or not anything was hit. A flag left set would make the next PickCandidates
    // skip the element.
    for (VQM3DGridElement* element : candidates)
        element->ClearFlags(VQM3DGridElement::kPickVisited);
    return out != nullptr;
}

bool cVQM3DRender::GetModelsInVolume(const cQ3DBoundingBox&, cIQ3DModelInstance**, unsigned& count)
{
    count = 0;
    return false;
}

bool cVQM3DRender::IsModelVisible(cIQ3DModelInstance* model, FrustumType type)
{
    if (!model)
        return false;
    cQ3DBoundingBox box = cQ3DBoundingBox::Empty();
    model->GetWorldBounds(box);
    const float min[3] = {box.minimum.x, box.minimum.y, box.minimum.z};
    const float max[3] = {box.maximum.x, box.maximum.y, box.maximum.z};
    // Any type other than kViewFrustum is tested against the draw frustum.
    return type == kViewFrustum ? mViewUtilities.IsBoundingBoxInViewFrustum(min, max)
                                : mViewUtilities.IsBoundingBoxInDrawFrustum(min, max);
}

bool cVQM3DRender::IsModelVisible(VQM3DGridElement* element, FrustumType type)
{
    return element && IsModelVisible(element->GetModel(), type);
}

// Where the view looks on the terrain: the mean of a few picks around the
// view's centre, or the border vertex nearest to it when the view shows no
// terrain.
void cVQM3DRender::UpdateVisibleTerrainMetrics()
{
    const int w = mViewportWidth;
    const int h = mViewportHeight;
    // The offsets are fixed in pixels: in a 1024 by 768 viewport the first two probes are (512,
    // 384) and (612, 384).
    const int probes[5][2] = {{w / 2, h / 2},
                              {w / 2 + 100, h / 2},
                              {w / 2, h / 2 + 100},
                              {w / 2 - 100, h / 2},
                              {w / 2, h / 2 - 100}};
    cQ3DVector3 sum{0, 0, 0};
    int counted = 0;
    for (const auto& probe : probes)
    {
        // Zeroed for each probe, so a miss leaves the height at 0 and fails the test below.
        // Terrain at height 1 or lower is not counted either.
        float hit[3] = {};
        PickTerrain(probe[0], probe[1], hit, true, false);
        if (hit[1] > 1.0f)
        {
            sum = {sum.x + hit[0], sum.y + hit[1], sum.z + hit[2]};
            ++counted;
        }
    }
    // These values remain if neither the probes nor the border search finds anything.
    cQ3DVector3 centre{0, 0, 0};
    float halfSize = 1.0f;
    if (counted > 0)
    {
        centre = {sum.x / float(counted), sum.y / float(counted), sum.z / float(counted)};
        float corner[3] = {};
        PickTerrain(w, h, corner, true, false);
        // The larger of the two horizontal distances to the viewport's corner: a centre at (200,
        // 250) and a corner at (300, 500) give 250.
        halfSize = std::max(std::fabs(corner[0] - centre.x), std::fabs(corner[2] - centre.z));
    }
    else if (NearestVisibleBorderVertex(centre))
    {
        int zoom = 0, rotation = 0;
        mViewUtilities.GetZoomAndRotation(zoom, rotation);
        // Doubles with each zoom step: 8 at zoom 0, 64 at zoom 3.
        halfSize = float(16 << zoom) / 2;
    }
    SetVisibleTerrainMetrics(centre, halfSize);
}

void cVQM3DRender::SetVisibleTerrainMetrics(cQ3DVector3 centre, float halfSize)
{
    // The order is x minimum, z minimum, x maximum, z maximum, so entry axis + 2 is the upper
    // partner of entry axis.
    float square[4] = {centre.x - halfSize, centre.z - halfSize, centre.x + halfSize, centre.z + halfSize};
    for (int axis = 0; axis < 2; ++axis)
        if (square[axis + 2] <= square[axis])
            square[axis + 2] = square[axis] + 1.0f;
    // Works on a copy: the square is built around the centre as given, while the utilities receive
    // the clipped one.
    float clipped[3] = {centre.x, centre.y, centre.z};
    mViewUtilities.ClipWorldPositionToCityPosition(clipped);
    square[0] = std::max(square[0], 0.0f);
    square[1] = std::max(square[1], 0.0f);
    square[2] = std::min(square[2], mCitySizeX);
    square[3] = std::min(square[3], mCitySizeZ);
    mViewUtilities.SetVisibleTerrainCenter({clipped[0], clipped[1], clipped[2]});
    mViewUtilities.SetVisibleTerrainHalfSize(halfSize);
    mViewUtilities.SetVisibleTerrainSquare(square);
}

// Every fourth vertex of the first and last rows, and the ends of every
// fourth row between them; the last row and column always count.
bool cVQM3DRender::NearestVisibleBorderVertex(cQ3DVector3& nearest) const
{
    if (!mpTerrain || !mViewUtilities.IsReady())
        return false;
    // Vertices number one more than cells, so the last index equals the cell count and the loops
    // below include it.
    const int lastX = int(mpTerrain->CellCountX());
    const int lastZ = int(mpTerrain->CellCountZ());
    const float cell = mpTerrain->CellWidth();
    const float middleX = float(mViewportWidth) / 2;
    const float middleY = float(mViewportHeight) / 2;
    float best = std::numeric_limits<float>::max();
    const auto consider = [&](int x, int z)
    {
        const float altitude = mpTerrain->GetAltitudeAtVertex(x, z);
        // The projection overwrites this array, which is why the world position is computed again
        // when the vertex is accepted.
        float point[3] = {float(x) * cell, altitude, float(z) * cell};
        mViewUtilities.ProjectPointToViewportCoordinates(point);
        // Negated so that NaN coordinates are refused too. Points exactly on the viewport's edge
        // do not count.
        if (!(point[0] > 0 && point[0] < float(mViewportWidth) && point[1] > 0 &&
              point[1] < float(mViewportHeight)))
            return;
        // The squared distance orders the vertices just as well and saves the root.
        const float distance =
            (point[0] - middleX) * (point[0] - middleX) + (point[1] - middleY) * (point[1] - middleY);
        // Strict, so the first of several equally near vertices is kept.
        if (distance < best)
        {
            best = distance;
            nearest = {float(x) * cell, altitude, float(z) * cell};
        }
    };
    // The step is shortened to land on the last row, and from there it goes one past it to end the
    // loop. With a last row of 10 the rows are 0, 4, 8 and 10.
    for (int z = 0; z <= lastZ; z = z < lastZ ? std::min(z + 4, lastZ) : lastZ + 1)
    {
        const bool edgeRow = z == 0 || z == lastZ;
        // On inner rows the step is the whole width, so only the first and last columns are
        // visited.
        for (int x = 0; x <= lastX; x = x < lastX ? std::min(x + (edgeRow ? 4 : lastX), lastX) : lastX + 1)
            consider(x, z);
    }
    // If no vertex was visible, best still has its starting value and nearest was not written.
    return best < std::numeric_limits<float>::max();
}
