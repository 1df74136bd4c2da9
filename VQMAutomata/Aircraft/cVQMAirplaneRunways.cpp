/*
 * Chooses the runway and direction for a take-off or landing, lays out the approach circuit and
 * looks for a fire near a point. PickRunwayDirection weighs each runway end by the slope
 * EvaluateClearance measures from it, then draws one at random. PickApproachBox builds the circuit
 * backwards from the touchdown point, so that each corner's height follows from the distance left
 * to fly.
 */
#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

// The airplane takes off away from the obstacles around its airport and
// lands toward them over a rectangular circuit on the town side, laid out
// along its own descent slope.

namespace
{
constexpr int kClearanceSamples = 20;
constexpr float kClearanceSpacing = 16.0f;
constexpr float kShortestLeg = 500.0f;
constexpr float kFireSearchReach = 100.0f;

bool IsRunwayEnd(const cQ3DVector3& end)
{
    const cQ3DVector3& invalid = cVQMAircraftManager::kInvalidRunwayEnd;
    return std::fabs(end.x - invalid.x) > 0.0001f || std::fabs(end.y - invalid.y) > 0.0001f ||
           std::fabs(end.z - invalid.z) > 0.0001f;
}

// The runways with both ends marked, as pairs of ends.
std::vector<cQ3DVector3> CompleteRunways(const std::vector<cQ3DVector3>& list)
{
    std::vector<cQ3DVector3> ends;
    // Both ends of a runway are kept or dropped together, so partners stay neighbours in the
    // result. PickRunwayDirection relies on this when it finds the other end with i ^ 1: 0 pairs
    // with 1, 2 with 3.
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        if (IsRunwayEnd(list[i]) && IsRunwayEnd(list[i + 1]))
            ends.insert(ends.end(), {list[i], list[i + 1]});
    return ends;
}

cQ3DVector3 HorizontalUnit(const cQ3DVector3& v)
{
    cQ3DVector3 flat{v.x, 0.0f, v.z};
    flat.Normalize();
    return flat;
}

cJXRandomSuper& AircraftRandom()
{
    return cVQMAircraftManager::mpRandom ? *cVQMAircraftManager::mpRandom : cVQMAutomaton::sRandom;
}
} // namespace

bool cVQMAirplane::PickRunwayDirection(const cQ3DVector3& airportPoint, cQ3DVector3& start,
                                       cQ3DVector3& direction, bool landing)
{
    std::vector<cQ3DVector3> list;
    if (cVQMAircraftManager* manager = CityAircraftManager())
        manager->GetRunwayList(airportPoint, list);
    // A runway with one end unmarked leads nowhere: only complete ones count.
    const std::vector<cQ3DVector3> ends =
        list.size() < 2 || list.size() % 2 != 0 ? std::vector<cQ3DVector3>{} : CompleteRunways(list);
    // Without a complete runway the airplane removes itself, and start, direction and mRunwayEnd
    // keep their old values.
    if (ends.empty())
    {
        Remove(false);
        return false;
    }
    const float slope = landing ? mfDescentSlope : mfClimbSlope;
    std::vector<double> weights(ends.size());
    for (size_t i = 0; i < ends.size(); ++i)
    {
        const cQ3DVector3 toOther = HorizontalUnit(ends[i ^ 1] - ends[i]);
        // Only steepness beyond the airplane's own slope counts: a needed 0.3 against a slope of
        // 0.1 weighs 0.2, and a needed 0.05 weighs 0.
        weights[i] = std::max(0.0f, EvaluateClearance(ends[i], toOther) - slope);
        if (!std::isfinite(weights[i]))
            weights[i] = 0.0;
    }
    const size_t chosen = AircraftRandom().RandomUint32WeightedChoice(uint32(ends.size()), weights.data());
    const cQ3DVector3& a = ends[chosen];
    const cQ3DVector3& c = ends[chosen ^ 1];
    // The view from a towards c is the obstructed one. A landing runs that way, from a to c, and a
    // take-off runs the opposite way, from c to a.
    start = landing ? a : c;
    mRunwayEnd = landing ? c : a;
    direction = mRunwayEnd - start;
    direction.Normalize();
    return true;
}

float cVQMAirplane::EvaluateClearance(const cQ3DVector3& start, const cQ3DVector3& direction) const
{
    // Finds the steepest line from start to the tops along 320 units: a roof 48 above start at
    // reach 160 needs 0.3. Starting at zero makes lower ground count as no obstacle.
    float needed = 0.0f;
    for (int k = 1; k <= kClearanceSamples; ++k)
    {
        const float reach = kClearanceSpacing * float(k);
        const cQ3DVector3 sample = start + direction * reach;
        float height = 0.0f;
        if (!GetBuildingsHeight(sample, height))
            height = GetAltitude(sample);
        needed = std::max(needed, (height - start.y) / reach);
    }
    return needed;
}

void cVQMAirplane::PickApproachBox(const cQ3DVector3& touchdown, const cQ3DVector3& direction)
{
    cIVQMCity* city = WL::spCity;
    const float sizeX = city ? city->SizeX() : 0.0f;
    const float sizeZ = city ? city->SizeZ() : 0.0f;
    const float longest = std::max(sizeX, sizeZ);
    cQ3DVector3 side = direction.cross(kWorldUp);
    side.Normalize();
    const cQ3DVector3 centre{sizeX * 0.5f, touchdown.y, sizeZ * 0.5f};
    if ((centre - touchdown).dot(side) <= 0.0f)
        side = -side;

    // Without a usable descent slope the circuit is flown level at the
    // touchdown height on the shortest legs.
    const float slope = UsableFigure(mfDescentSlope);
    // Level distance needed to sink from Floor() to the touchdown height: 300 units of height at
    // slope 0.2 take 1500.
    const float reach = slope > 0.0f ? (Floor() - touchdown.y) / slope : 0.0f;
    const float leg = reach < kShortestLeg ? kShortestLeg : std::min(longest, reach);

    // Each corner lies on the descent slope, measured along the path still
    // to fly to the touchdown point.
    const cQ3DVector3 steps[3] = {-direction * leg, side * leg, direction * leg};
    cQ3DVector3 previous = touchdown;
    float pathLength = 0.0f;
    mApproachBox[3] = touchdown;
    for (int corner = 2; corner >= 0; --corner)
    {
        cQ3DVector3 point = previous + steps[2 - corner];
        point.y = touchdown.y;
        ClipToWorld(point);
        point.y = touchdown.y;
        // Measured after clipping, so a leg cut short at the city's edge also lowers the corners
        // before it. Unclipped legs of 1500 at slope 0.2 put corners 2, 1 and 0 at 300, 600 and
        // 900 above the touchdown.
        pathLength += (point - cQ3DVector3{previous.x, touchdown.y, previous.z}).GetLength();
        point.y = touchdown.y + slope * pathLength;
        mApproachBox[corner] = point;
        previous = point;
    }
}

bool cVQMAirplane::FindFireNearLocation(const cQ3DVector3& location, cQ3DVector3& firePosition) const
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants || !mpActiveFireFilter)
        return false;
    const float low[3] = {location.x - kFireSearchReach, -FLT_MAX, location.z - kFireSearchReach};
    const float high[3] = {location.x + kFireSearchReach, FLT_MAX, location.z + kFireSearchReach};
    ilist<cIVQMOccupant*> found;
    occupants->GetOccupantsByBBox(found, low, high, mpActiveFireFilter, ~uint32(0));
    const bool any = !found.empty();
    if (any)
        found.front()->GetPosition(&firePosition.x);
    // The position is read before the list is released. It belongs to the first occupant found,
    // which need not be the nearest.
    occupants->ReleaseOccupantList(found);
    return any;
}
