/*
 * Runs the stoplights for one tick: two city-wide clocks move on, the intersection map is brought
 * up to date if marked changed, lights in the visible cells count down, and the clusters of a few
 * cells are re-timed. The last two steps share the edges of each record: re-timing writes the
 * timer and the green and red times, while the countdown spends the timer and reloads it from
 * those times. The map update comes first because both steps walk the intersections it maintains.
 * Odd and even edges form two opposed axes, so in a re-timed cluster one axis goes while the other
 * stands.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficIntersections.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

namespace
{
// Advances a clock; at the end of its cycle it starts again in the other
// phase.
void AdvanceClock(float& clock, uint8& phase, float seconds, float cycle)
{
    // Time beyond the cycle is dropped, not carried over: with a cycle of 10, a clock at 9.5 moved
    // on by 1 becomes 0, not 0.5. However long the step, the phase flips at most once a call.
    clock += seconds;
    if (clock >= cycle)
    {
        clock = 0.0f;
        phase = uint8(phase ^ 1);
    }
}

bool HasStoplight(const cVQMTrafficIntersections::IntersectionArray& record)
{
    return std::any_of(std::begin(record.edges), std::end(record.edges),
                       [](const auto& edge)
                       { return edge.control == cVQMTrafficIntersections::kControlStopLight; });
}

// More traffic on one axis gives it the longer green, at most twice the
// other's.
float RatioOf(float odd, float even)
{
    // Counts of 300 and 100 give 3, cut to 2; 100 and 300 give 0.5. A sum below one trip counts as
    // no traffic, which also keeps a zero out of the division, and two empty axes share the time
    // equally.
    if (odd >= 1.0f && even >= 1.0f)
        return std::clamp(odd / even, 0.5f, 2.0f);
    if (odd >= 1.0f)
        return 2.0f;
    return even >= 1.0f ? 0.5f : 1.0f;
}

// Half of one full green plus red. UpdateIntersectionTiming splits twice this value between the
// axes; a piece that is neither road nor avenue gets the street time.
float HalfCycleFor(cIVQMNetworkOccupant& piece)
{
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    if (piece.IsOfType(cIVQMNetworkManager::kRoad))
        return tuning.GetRoadLightCycle();
    if (piece.IsOfType(cIVQMNetworkManager::kAvenue))
        return tuning.GetAvenueLightCycle();
    return tuning.GetStreetLightTime();
}
} // namespace

void cVQMTrafficIntersections::TickIntersections(uint32 elapsedMs)
{
    const float seconds = float(elapsedMs) / 1000.0f;
    AdvanceClocks(seconds);
    if (mbChanged)
    {
        UpdateIntersectionMap();
        mbChanged = false;
    }
    TickVisible(seconds);
    RunTimingPass();
}

void cVQMTrafficIntersections::AdvanceClocks(float seconds)
{
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    AdvanceClock(mRoadClock, mRoadPhase, seconds, tuning.GetRoadLightCycle());
    AdvanceClock(mAvenueClock, mAvenuePhase, seconds, tuning.GetAvenueLightCycle());
}

// Both ends of the rectangle are inclusive. Lights outside it do not count down here; their timers
// change only when a timing pass copies one over them.
void cVQMTrafficIntersections::TickVisible(float seconds)
{
    const VQMRect<int> cells = mMap.GetVisibleCellRect();
    for (int z = cells.z1; z <= cells.z2; ++z)
        for (int x = cells.x1; x <= cells.x2; ++x)
            ForEachIntersectionInCell(x, z,
                                      [&](cIVQMNetworkOccupant* piece, IntersectionArray& record)
                                      { TickSingleIntersection(piece, record, seconds); });
}

void cVQMTrafficIntersections::TickSingleIntersection(cIVQMNetworkOccupant* piece, IntersectionArray& record,
                                                      float seconds)
{
    for (IntersectionInfo& edge : record.edges)
    {
        if (edge.control != kControlStopLight)
            continue;
        edge.timer -= seconds;
        if (edge.timer <= 0.0f)
        {
            // The state flips before the timer is reloaded, so the time chosen is that of the
            // state just entered.
            edge.go = uint8(edge.go ^ 1);
            edge.amber = 0;
            edge.timer = edge.go ? edge.greenTime : edge.redTime;
            record.changed = true;
        }
        else if (edge.timer < kAmberSeconds && !edge.amber)
        {
            // The flag makes this branch run once per phase; without it the record would be marked
            // changed on each tick until the switch.
            edge.amber = 1;
            record.changed = true;
        }
    }
    if (record.changed)
        UpdateIntersectionProps(piece, record, false);
}

// Re-times the clusters of a few cells, the cursor going on from where the
// last tick left it.
void cVQMTrafficIntersections::RunTimingPass()
{
    int filled = 0;
    // Two limits bound the work: empty cells use up only the visit allowance, while cells with
    // tiles also use up the smaller piece of work that costs a cluster walk.
    for (int visited = 0; visited < kTimingCellsPerTick && filled < kTimingFilledCellsPerTick; ++visited)
    {
        if (!AdvanceTimingCursor())
            return;
        if (!mMap.GetTileInfoAtCell(mTimingX, mTimingZ))
            continue;
        ++filled;
        ForEachIntersectionInCell(mTimingX, mTimingZ,
                                  [&](cIVQMNetworkOccupant* piece, IntersectionArray& record)
                                  { UpdateIntersectionTiming(piece, record); });
    }
}

bool cVQMTrafficIntersections::AdvanceTimingCursor()
{
    cIVQMCity* city = WL::City();
    const int width = city ? city->CellCountX() : 0;
    const int height = city ? city->CellCountZ() : 0;
    if (width <= 0 || height <= 0)
        return false;
    // Cells are taken row by row. In a city of 64 by 64 the cursor goes from (63, 10) to (0, 11),
    // and from (63, 63) back to (0, 0).
    if (++mTimingX >= width)
    {
        mTimingX = 0;
        if (++mTimingZ >= height)
            mTimingZ = 0;
    }
    // Brings back a row that lies outside the present city, since the wrap above tests the row
    // only when a column overflows.
    mTimingZ = std::clamp(mTimingZ, 0, height - 1);
    return true;
}

// Walks outward from the start over connected road paths. A piece without a record or a stoplight
// is neither kept nor walked through, so it bounds the cluster, and the result is empty if the
// start itself is such a piece. Every member returned therefore has a record with at least one
// light.
std::vector<cIVQMNetworkOccupant*> cVQMTrafficIntersections::CollectCluster(cIVQMNetworkOccupant* start)
{
    std::set<std::pair<uint64_t, cIVQMNetworkOccupant*>> toVisit{{SerialOf(start), start}};
    std::vector<cIVQMNetworkOccupant*> cluster;
    std::unordered_set<cIVQMNetworkOccupant*> seen{start};
    while (!toVisit.empty())
    {
        cIVQMNetworkOccupant* piece = toVisit.begin()->second;
        toVisit.erase(toVisit.begin());
        IntersectionArray* record = Find(piece);
        if (!record || !HasStoplight(*record))
            continue;
        cluster.push_back(piece);
        for (int edge = 0; edge < 4; ++edge)
        {
            tVQMTrafficTileInfo* neighbor =
                mMap.GetTileInfoAtNeighborEdge(piece, edge, true, kRoadVehiclePaths);
            // A piece is marked seen when queued, not when visited, so loops in the network end
            // and no piece appears twice.
            if (neighbor && Find(neighbor->piece) && seen.insert(neighbor->piece).second)
                toVisit.insert({SerialOf(neighbor->piece), neighbor->piece});
        }
    }
    // Members in the order they were made.
    std::sort(cluster.begin(), cluster.end(),
              [&](cIVQMNetworkOccupant* a, cIVQMNetworkOccupant* b) { return SerialOf(a) < SerialOf(b); });
    return cluster;
}

// Odd edges take the traffic arriving from edges 1 and 3, even edges that
// from 0 and 2.
float cVQMTrafficIntersections::TrafficRatio(const std::vector<cIVQMNetworkOccupant*>& cluster) const
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    float odd = 0.0f;
    float even = 0.0f;
    for (cIVQMNetworkOccupant* piece : cluster)
    {
        // Without a simulator both sums stay zero and the ratio comes out as 1, an even split.
        if (!traffic)
            break;
        uint32 x = 0;
        uint32 z = 0;
        piece->GetOccupiedCell(x, z);
        const auto& density =
            traffic->GetTrafficEdgeDensity(uint8(x), uint8(z), cIVQMTrafficSimulator::kTravelTypeCar, false);
        for (int from = 0; from < 4; ++from)
            for (uint16 trips : density.mPublished[from])
                (from & 1 ? odd : even) += float(trips);
    }
    return RatioOf(odd, even);
}

void cVQMTrafficIntersections::UpdateIntersectionTiming(cIVQMNetworkOccupant* start, IntersectionArray&)
{
    const std::vector<cIVQMNetworkOccupant*> cluster = CollectCluster(start);
    if (cluster.empty())
        return;
    const float ratio = TrafficRatio(cluster);
    const float g = HalfCycleFor(*start);
    // With g = 15 and ratio 2, even edges get 30 / 3 = 10 seconds of green and odd edges the
    // remaining 20. One axis's green is the other's red, so both switch together.
    const float evenGreen = 2.0f * g / (ratio + 1.0f);
    // The first member's first light sets the moment every member switches.
    const IntersectionArray& reference = *Find(cluster.front());
    // The search cannot fail, as CollectCluster keeps only pieces with a stoplight.
    const auto first =
        std::find_if(std::begin(reference.edges), std::end(reference.edges),
                     [](const IntersectionInfo& edge) { return edge.control == kControlStopLight; });
    const int k = int(first - std::begin(reference.edges));
    const float timer = first->timer;
    // Translates the reference light's state to the odd axis. If it is edge 2 and shows go, oddGo
    // is 0 and even edges get 1, so the reference keeps its own state.
    const uint8 oddGo = k & 1 ? first->go : uint8(1 - first->go);
    for (cIVQMNetworkOccupant* member : cluster)
    {
        IntersectionArray& record = *Find(member);
        bool changed = false;
        for (int i = 0; i < 4; ++i)
        {
            IntersectionInfo& edge = record.edges[i];
            if (edge.control != kControlStopLight)
                continue;
            const bool odd = i & 1;
            const uint8 go = odd ? oddGo : uint8(1 - oddGo);
            // Must be compared before go is overwritten below; props are updated only when some
            // light really flips.
            changed |= edge.go != go;
            // The running phase keeps its remaining time; the new green and red times apply from
            // the next reload in TickSingleIntersection.
            edge.timer = timer;
            edge.greenTime = odd ? 2.0f * g - evenGreen : evenGreen;
            edge.redTime = odd ? evenGreen : 2.0f * g - evenGreen;
            edge.go = go;
        }
        if (changed)
            UpdateIntersectionProps(member, record, false);
    }
}
