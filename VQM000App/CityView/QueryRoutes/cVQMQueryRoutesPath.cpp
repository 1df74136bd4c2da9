/*
 * Turns one trip's stored route into coloured paths in the path view. MakeRoutePath picks the
 * route and its direction, ReadSteps decodes it, and AddStep extends the current path or opens a
 * new one, with StepPoints placing each step on its network piece and AddFerryCrossing filling
 * gaps between cells. PathState carries the path from step to step, so steps have to be added in
 * the order travelled.
 */
#include "HBFrame/Jaxell/Types/cJXColor.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/QueryRoutes/VQMQueryTravelTypes.h"
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"
#include "VQM000App/Overlays/cVQMPathView.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cVQMTripData.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8 kAnyLane = 255;
// Stands in for half the terrain's cell width when there is no terrain.
constexpr float kQueryHalfCell = 8.0f;

// Busier trips are drawn more opaque: the alpha of count travellers each
// adding the base opacity. The count is widened first, so that the largest
// count does not wrap to an empty trip.
cJXColor RouteColor(uint32 color, float opacityBase, uint32 count)
{
    // The added one keeps an empty trip visible: at base 0.25 a count of 0 gives alpha 63, 1 gives
    // 111 and 3 gives 174. Large counts approach 255 and cannot pass it.
    const double opacity = 1.0 - std::pow(1.0 - double(opacityBase), double(count) + 1.0);
    const auto alpha = uint32(opacity * 255.0);
    return cJXColor((alpha << 24) | (color & 0x00FFFFFF));
}

// Only a bend needs its corner vertex. A step that lacks an edge, as at the end of a route, is not
// a turn.
bool IsTurn(const cVQMCompressedRouteReader::UncompressedData& step)
{
    return step.entryEdge != kNoEdge && step.exitEdge != kNoEdge &&
           step.exitEdge != VQMOppositeEdge(step.entryEdge);
}

// The step's cell index along its way through the cell; -1 without a way.
int IndexAlongTravel(const cVQMCompressedRouteReader::UncompressedData& step)
{
    // Even edges lie along x and odd ones along z. The exit edge is preferred, so a turning step
    // is indexed along the way it leaves.
    const uint8 edge = step.exitEdge != kNoEdge ? step.exitEdge : step.entryEdge;
    if (edge == kNoEdge)
        return -1;
    return edge % 2 == 0 ? step.x : step.z;
}
} // namespace

struct cVQMQueryRoutes::PathState
{
    cVQMPathView& view;
    uint32 mask;
    uint32 count;
    uint32 arrowheads;
    // Set to the trip's start point; the first path opened takes it as its first vertex.
    cQ3DVector3 current;
    bool started = false;
    // The travel type of the step before; -1 starts a new path.
    int previousType = -1;
    // Steps drawn since the last new path, which AddStep uses to hold back splits.
    int stepsInPath = 0;
};

std::vector<cVQMQueryRoutes::tStep> cVQMQueryRoutes::ReadSteps(const std::vector<uint8>& route,
                                                               bool backwards)
{
    std::vector<tStep> steps;
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    for (tStep step; reader.GetNext(step);)
        steps.push_back(step);
    if (!backwards)
        return steps;
    // Example: steps A, B, C with a ferry before C hold the flags true, true, false. Reversed to
    // C, B, A they become true, false, true, so the gap now lies before B. The swap carries each
    // flag one step on, and the first step gets true because nothing precedes it.
    std::reverse(steps.begin(), steps.end());
    // Walked backwards, a step leaves where it came in, and whether it was
    // reached by a unit step belongs to the cell travelled from.
    bool reachedByStep = true;
    for (tStep& step : steps)
    {
        std::swap(step.entryEdge, step.exitEdge);
        std::swap(step.reachedByStep, reachedByStep);
    }
    return steps;
}

void cVQMQueryRoutes::MakeRoutePath(cIVQMTrafficSource&, const cVQMTripData& trip, const cQ3DVector3& start,
                                    bool secondRoute, uint32 mask, cVQMPathView& view) const
{
    // Has to match the choice in ChosenRoute: only a real second route is walked backwards, and it
    // then begins at the destination.
    const bool useSecond = secondRoute && !(trip.mFlags & cVQMTripData::kFlagReversible);
    PathState state{view, mask, trip.mCount,
                    useSecond ? cVQMPathView::kArrowAtEnd : cVQMPathView::kArrowAtStart,
                    useSecond ? CellCenter(trip.mDestinationX, trip.mDestinationZ) : start};
    const std::vector<tStep> steps = ReadSteps(ChosenRoute(trip, secondRoute), useSecond);
    for (size_t i = 0; i < steps.size(); ++i)
        AddStep(state, steps[i], i > 0 ? &steps[i - 1] : nullptr);
}

void cVQMQueryRoutes::AddStep(PathState& state, const tStep& step, const tStep* previous) const
{
    // Comes before the travel type tests, so a crossing is drawn even when the mask hides the step
    // after it.
    if (previous && !step.reachedByStep)
        AddFerryCrossing(state, *previous, step);
    const uint8 type = step.travelType;
    // Saved routes may carry travel types up to 63, which no display knows.
    const bool known = type < kVQMQueryTravelTypeCount;
    const bool newType = !known || int(type) != state.previousType;
    // Updated before the mask test on purpose: in car, hidden bus, car, the second car step sees a
    // changed type and opens a new path. Otherwise the first car path would run straight across
    // the hidden stretch.
    state.previousType = known ? int(type) : -1;
    if (!known || !(state.mask & (1u << type)))
        return;
    const tVQMQueryTravelType& attributes = kVQMQueryTravelTypes[type];
    cQ3DVector3 entry, corner, exit;
    StepPoints(step, entry, corner, exit);
    const int along = IndexAlongTravel(step);
    // A run along x from cell 5 splits at 8, with three steps drawn; one from cell 7 has drawn
    // only one by then and runs on to 16. An index of -1 leaves the remainder -1, so a step
    // without a way never splits.
    const bool split = state.stepsInPath >= 2 && along % kSplitCells == 0;
    if (!state.started || newType || split)
    {
        state.view.NewPath(RouteColor(attributes.color, attributes.opacityBase, state.count),
                           attributes.heightOffset, state.arrowheads);
        if (!state.started)
            state.view.AddPathVertex(state.current);
        state.started = true;
        state.stepsInPath = 0;
        // Only a new path needs the entry point; within a path the previous step's exit already
        // stands there.
        state.view.AddPathVertex(entry);
    }
    if (IsTurn(step))
        state.view.AddPathVertex(corner);
    state.view.AddPathVertex(exit);
    state.current = exit;
    ++state.stepsInPath;
}

void cVQMQueryRoutes::AddFerryCrossing(PathState& state, const tStep& from, const tStep& to) const
{
    if (!mSources.traffic || !(state.mask & kFerryCrossings))
        return;
    // Asked for in the direction travelled, so the cells need no reversing even on a second route.
    const std::vector<uint8>* route = mSources.traffic->GetFerryRouteBetweenTiles(from.x, from.z, to.x, to.z);
    if (!route)
        return;
    const std::vector<tStep> cells = ReadSteps(*route, false);
    if (cells.empty())
        return;
    const float sea = (mSources.terrain ? mSources.terrain->GetSeaLevel() : 0.0f) + kFerryHeight;
    state.view.NewPath(RouteColor(kFerryColor, kFerryOpacityBase, state.count), kFerrySortValue, 0);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // Keeps every second cell and the last one: six cells give vertices at 0, 2, 4 and 5. The
        // last is needed for the line to reach the far side.
        if (i % 2 != 0 && i + 1 != cells.size())
            continue;
        cQ3DVector3 point = CellCenter(cells[i].x, cells[i].z);
        // Replaces the ground altitude from CellCenter, so the crossing stays level just above the
        // sea.
        point.y = sea;
        state.view.AddPathVertex(point);
    }
    // The crossing took the view's current path: the route goes on in a new one.
    state.previousType = -1;
}

void cVQMQueryRoutes::StepPoints(const tStep& step, cQ3DVector3& entry, cQ3DVector3& corner,
                                 cQ3DVector3& exit) const
{
    // Indexed without a check: the caller must have ruled out unknown travel types, as AddStep
    // does.
    const tVQMQueryTravelType& attributes = kVQMQueryTravelTypes[step.travelType];
    const cQ3DVector3 center = CellCenter(step.x, step.z);
    // Without a network piece all three points stay at the cell's centre on the terrain.
    entry = corner = exit = center;
    cIVQMNetworkOccupant* piece =
        mSources.networks
            ? mSources.networks->FindNetworkOccupant(step.x, step.z, attributes.networkMask, false)
            : nullptr;
    if (piece)
    {
        const float half = mSources.terrain ? mSources.terrain->CellWidth() * 0.5f : kQueryHalfCell;
        // Edges 0 to 3 move the point half a cell out from the centre; any other value leaves it
        // there. The altitude is the piece's own, not the terrain's.
        auto edgePoint = [&](uint8 edge)
        {
            cQ3DVector3 point = center;
            if (edge < 4)
                point = point + cQ3DVector3{kDX[edge] * half, 0.0f, kDZ[edge] * half};
            point.y = piece->GetAltitude(point.x, point.z);
            return point;
        };
        cIVQMPathInfo* paths = piece->GetPathInfo();
        const cIVQMPathInfo::Points* points =
            paths ? paths->GetPath(attributes.pathKind, step.entryEdge, step.exitEdge, kAnyLane, nullptr)
                  : nullptr;
        const bool hasPoints = points && !points->empty();
        // The piece's path is taken to run from the entry edge to the exit edge. A missing edge
        // falls back to the cell's centre even when the path has points.
        entry = hasPoints && step.entryEdge != kNoEdge ? points->front() : edgePoint(step.entryEdge);
        exit = hasPoints && step.exitEdge != kNoEdge ? points->back() : edgePoint(step.exitEdge);
        const cQ3DVector3 middle = hasPoints ? (*points)[points->size() / 2] : edgePoint(kNoEdge);
        // The weights add up to one and pull the bend inward: with the middle at (0, 0), entry at
        // (-8, 0) and exit at (0, 8), the corner is (-2, 2).
        corner = middle * 0.5f + entry * 0.25f + exit * 0.25f;
    }
    // Applied last, so that points from the path, the edges or the bare centre are all raised
    // alike.
    const cQ3DVector3 raise{0.0f, attributes.heightOffset, 0.0f};
    entry = entry + raise;
    corner = corner + raise;
    exit = exit + raise;
}
