#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
// Ground metres per scroll unit, per zoom level: 100 / 2^zoom.
constexpr float kScrollMetresPerUnit[cVQMCameraControl::kZoomLevels] = {100.0f, 50.0f, 25.0f, 12.5f, 6.25f};
// How far the scroll bounds reach beyond the city's side corners, in metres.
constexpr double kBoundsSideMargin = 500.0;
// A move stops this share of itself short of the edge it meets.
constexpr double kBoundsEdgeGap = 0.0001;
// Crossings nearer than this share leave the point where it is.
constexpr double kBoundsNoMove = 0.001;

struct cPlanePoint
{
    double x;
    double y;
};

cPlanePoint operator-(cPlanePoint a, cPlanePoint b)
{
    return {a.x - b.x, a.y - b.y};
}
cPlanePoint operator+(cPlanePoint a, cPlanePoint b)
{
    return {a.x + b.x, a.y + b.y};
}
cPlanePoint operator*(cPlanePoint a, double factor)
{
    return {a.x * factor, a.y * factor};
}
double PlaneDot(cPlanePoint a, cPlanePoint b)
{
    return a.x * b.x + a.y * b.y;
}
double PlaneCross(cPlanePoint a, cPlanePoint b)
{
    return a.x * b.y - a.y * b.x;
}

// An edge of the bounds: the inside lies to its left.
struct cBoundsEdge
{
    cPlanePoint start;
    cPlanePoint unit;

    // Positive inside.
    double SignedDistance(cPlanePoint p) const { return PlaneCross(unit, p - start); }
};

// The edge whose line the move from current to target crosses first, and
// where along the move.
bool FirstBoundsCrossing(const std::vector<cBoundsEdge>& edges, cPlanePoint current, cPlanePoint target,
                         cBoundsEdge& crossed, double& crossing)
{
    bool found = false;
    crossing = 1.0;
    for (const cBoundsEdge& edge : edges)
    {
        const double fromDistance = edge.SignedDistance(current);
        const double toDistance = edge.SignedDistance(target);
        if (toDistance > 0.0 || fromDistance <= toDistance)
            continue;
        const double u = fromDistance / (fromDistance - toDistance);
        if (u < crossing)
        {
            crossing = u;
            crossed = edge;
            found = true;
        }
    }
    return found;
}

// The edges from the last vertex to the first, then in order; edges too short
// to give a direction are left out.
std::vector<cBoundsEdge> BoundsEdgesOf(const std::vector<cQ3DVector2>& polygon)
{
    std::vector<cBoundsEdge> edges;
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i)
    {
        const cQ3DVector2& a = polygon[(i + count - 1) % count];
        const cQ3DVector2& b = polygon[i];
        const cPlanePoint along{double(b.x) - a.x, double(b.y) - a.y};
        const double length = std::sqrt(PlaneDot(along, along));
        if (length > 1e-8)
            edges.push_back({{a.x, a.y}, along * (1.0 / length)});
    }
    return edges;
}

cQ3DVector2 ToPlaneVector(cPlanePoint p)
{
    return {float(p.x), float(p.y)};
}
} // namespace

bool cVQMCameraControl::IntersectWithGroundPlane(const cQ3DVector3& origin, const cQ3DVector3& direction,
                                                 cQ3DVector3& out)
{
    if (std::fabs(direction.y) < 0.0001f)
        return false;
    const float t = -origin.y / direction.y;
    if (t < 0.0f)
        return false;
    out = origin + direction * t;
    return true;
}

bool cVQMCameraControl::SetViewTargetPosition(const cQ3DVector3& target)
{
    if (!IsAcceptableTarget(target))
        return false;
    mViewTarget = target;
    mTargetVelocity = {};
    UpdateCameraPosition(kReasonTargetMoved);
    return true;
}

bool cVQMCameraControl::SetViewTargetVelocity(const cQ3DVector3& velocity)
{
    if (std::isnan(velocity.x) || std::isnan(velocity.y) || std::isnan(velocity.z))
        return false;
    mTargetVelocity = velocity;
    return true;
}

bool cVQMCameraControl::ScrollByViewportAngle(float angle, float distance)
{
    const float scroll = distance * kScrollMetresPerUnit[mCurrentState.zoom];
    cQ3DVector2 from;
    ConvertWorldPointToCameraPlanePoint(mViewTarget, from);
    const cQ3DVector2 wanted{from.x + scroll * std::cos(angle), from.y - scroll * std::sin(angle)};
    cQ3DVector2 clamped;
    ClampScrollToBounds(from, wanted, clamped);
    cQ3DVector3 target;
    ConvertCameraPlanePointToWorldPoint(clamped, target);
    DropOntoTerrain(target);
    // A NaN angle or distance would leave the camera nowhere.
    if (!IsAcceptableTarget(target))
        return false;
    mViewTarget = target;
    return UpdateCameraPosition(kReasonTargetMoved);
}

bool cVQMCameraControl::DropOntoTerrain(cQ3DVector3& target) const
{
    if (cITRNTerrainView* view = WL::TerrainView())
    {
        float hit[3];
        if (view->Pick(target, mForward, nullptr, hit, false))
        {
            target = {hit[0], hit[1], hit[2]};
            return true;
        }
    }
    return IntersectWithGroundPlane(target, mForward, target);
}

void cVQMCameraControl::ConvertWorldPointToCameraPlanePoint(const cQ3DVector3& world, cQ3DVector2& out) const
{
    const cQ3DVector3 d = world - mCameraBasePosition;
    out = {d.dot(mRight) * mPlaneScale, d.dot(mUp) * mPlaneScale};
}

void cVQMCameraControl::ConvertCameraPlanePointToWorldPoint(const cQ3DVector2& plane, cQ3DVector3& out) const
{
    out = mCameraBasePosition + (mRight * plane.x + mUp * plane.y) * (1.0f / mPlaneScale);
}

void cVQMCameraControl::UpdateScrollBounds()
{
    auto* utilities = static_cast<VQMViewUtilities*>(WL::spViewUtilities);
    if (!mbClampScroll || !utilities)
        return;
    cQ3DVector2 corners[4];
    for (int i = 0; i < 4; ++i)
    {
        float corner[3];
        utilities->GetCityCornerPosition(i, corner);
        ConvertWorldPointToCameraPlanePoint({corner[0], corner[1], corner[2]}, corners[i]);
    }
    // Room above the far corner for the tallest buildings, less the half of
    // the screen that already shows above the target.
    const double rise = 0.48 * double(mCameraOffset.y) / double(mUp.y) -
                        double(mViewportHeight) / 2.0 * double(mMetersPerPixel);
    const auto at = [&](int corner, double dx, double dy) {
        return cQ3DVector2{float(corners[corner].x + dx), float(corners[corner].y + dy)};
    };
    mScrollBounds = {at(1, 0, rise), at(0, -kBoundsSideMargin, rise), at(0, -kBoundsSideMargin, 0),
                     at(3, 0, 0),    at(2, kBoundsSideMargin, 0),     at(2, kBoundsSideMargin, rise)};
}

void cVQMCameraControl::ClampScrollToBounds(const cQ3DVector2& from, const cQ3DVector2& to,
                                            cQ3DVector2& out) const
{
    if (!mbClampScroll || mScrollBounds.empty())
    {
        out = to;
        return;
    }
    const std::vector<cBoundsEdge> edges = BoundsEdgesOf(mScrollBounds);
    const cPlanePoint start{from.x, from.y};
    const cPlanePoint move = cPlanePoint{to.x, to.y} - start;
    cPlanePoint current = start;
    cPlanePoint target{to.x, to.y};
    bool slidAgainst = false;
    bool slidWith = false;
    for (size_t step = 0; step < mScrollBounds.size(); ++step)
    {
        cBoundsEdge edge{};
        double crossing = 0.0;
        if (!FirstBoundsCrossing(edges, current, target, edge, crossing))
        {
            out = ToPlaneVector(target);
            return;
        }
        if (crossing >= kBoundsNoMove)
            current = current + (target - current) * (crossing - kBoundsEdgeGap);
        // Sliding one way along one edge and back along another is a corner:
        // stay put rather than bounce between the two.
        (PlaneDot(edge.unit, move) < 0.0 ? slidAgainst : slidWith) = true;
        if (slidAgainst && slidWith)
        {
            out = ToPlaneVector(current);
            return;
        }
        target = current + edge.unit * PlaneDot(target - current, edge.unit);
    }
    out = from;
}

void cVQMCameraControl::ClampTargetToScrollBounds()
{
    cQ3DVector2 base, target, clamped;
    ConvertWorldPointToCameraPlanePoint(mBaseTarget, base);
    ConvertWorldPointToCameraPlanePoint(mViewTarget, target);
    ClampScrollToBounds(base, target, clamped);
    if (std::fabs(clamped.x - target.x) < 0.0001f && std::fabs(clamped.y - target.y) < 0.0001f)
        return;
    cQ3DVector3 world;
    ConvertCameraPlanePointToWorldPoint(clamped, world);
    IntersectWithGroundPlane(world, mForward, world);
    if (!IsAcceptableTarget(world))
        return;
    mViewTarget = world;
    mTargetVelocity = {};
    UpdateCameraPosition(kReasonTargetMoved);
}
