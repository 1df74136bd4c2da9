/*
 * Works out what callers read of a finished trip: its length, route, reversibility, compressed
 * form and the traffic it adds to the simulator. All of it comes from the parent links that lead
 * from the result node back to the start, so those nodes must stay alive until the last of these
 * methods has run. DoSuccessfulTrip runs as the search ends and also notes where the car was left;
 * the other results are worked out on request.
 */
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>

namespace
{
constexpr uint8 kCar = cIVQMTrafficSimulator::kTravelTypeCar;
} // namespace

std::vector<const TripNode*> cVQMPathFinder::CollectRoute() const
{
    std::vector<const TripNode*> route;
    for (const TripNode* node = mpResultNode; node; node = node->parent)
        route.push_back(node);
    std::reverse(route.begin(), route.end());
    return route;
}

void cVQMPathFinder::DoSuccessfulTrip()
{
    const std::vector<const TripNode*> route = CollectRoute();
    // A start node already carries its starting cost, which is no part of the length: a start at
    // 2.0 and an end at 9.5 give 7.5. The route cannot be empty here, because the search sets the
    // result node before it calls this.
    mTripLength = std::max(mpResultNode->cost - route.front()->cost, 0.0f);
    // The earliest place where the trip leaves its car is kept.
    for (size_t i = route.size() - 1; i > 0; --i)
    {
        // The walk goes from the end to the start and each find overwrites the last, which leaves
        // the earliest one. The cell kept is the first one after the car, with its edge facing the
        // car's cell, which is the edge ExpandCarReturn steps across.
        const TripNode& node = *route[i];
        const TripNode& previous = *route[i - 1];
        if (previous.travelType == kCar && node.travelType != kCar)
            SetCarReturnCell(node.x, node.z, EdgeTo(node.x, node.z, previous.x, previous.z));
    }
    if (mDestinationFilter == kDestinationStandard &&
        mDestinationKind != cVQMTrafficSimulator::kFreightDestinationKind &&
        !IsInCity(mpResultNode->x, mpResultNode->z))
        if (const auto* connection =
                mpSimulator->GetTrafficNeighborConnection(mpResultNode->x, mpResultNode->z))
            mTripLength += connection->mExtraTripLength;
    if (!mpRouteInfo)
        return;
    mpRouteInfo->clear();
    for (const TripNode* node : route)
        mpRouteInfo->push_back({node->x, node->z, node->travelType});
}

// Asks whether the middle cell of three can be crossed backwards, entering from the edge facing
// the node after it and leaving by its own entry edge. With those edges 2 and 0, bit 8 of the
// connections must be set. Where the travel type changes after this cell, a transfer at the edge
// towards the next node is needed instead. The node after must not be null.
bool cVQMPathFinder::IsPairReversible(const TripNode& later, const TripNode& earlier,
                                      const TripNode* after) const
{
    const cVQMTrafficSimulator::PathNodeInfo* record = mpSimulator->GetPathNodeInfo(later.x, later.z);
    const uint8 toAfter = EdgeTo(later.x, later.z, after->x, after->z);
    const uint8 t = later.travelType;
    if (earlier.travelType == t && after->travelType == t &&
        !((record->mConnections[t] >> (4 * toAfter + later.entryEdge)) & 1))
        return false;
    const bool transfer = ((record->mTransfers[t] >> (4 * toAfter)) & 0xF) != 0xF;
    return after->travelType == t || transfer;
}

bool cVQMPathFinder::WasTripReversible()
{
    if (!mpResultNode || !mpResultNode->parent)
        return true;
    constexpr uint8 kTunnel = cVQMTrafficSimulator::PathNodeInfo::kFlagTunnelEntrance;
    // Stays null for the first pair, so the result's own cell is not tested. A skipped pair still
    // hands its later node on as the next one's neighbor.
    const TripNode* after = nullptr;
    for (const TripNode* later = mpResultNode; later->parent; later = later->parent)
    {
        const TripNode& earlier = *later->parent;
        const bool skipped = later->IsOffMap() || earlier.IsOffMap() ||
                             (later->x == earlier.x && later->z == earlier.z) ||
                             ((mpSimulator->GetPathNodeInfo(later->x, later->z)->mFlags & kTunnel) &&
                              (mpSimulator->GetPathNodeInfo(earlier.x, earlier.z)->mFlags & kTunnel));
        if (!skipped && after && !IsPairReversible(*later, earlier, after))
            return false;
        after = later;
    }
    return true;
}

// Stands in for the missing previous node at the start of a route: with a start rectangle of 4 to
// 6 both ways, a node at (7, 5) faces (6, 5).
uint8 cVQMPathFinder::EdgeTowardsStart(const TripNode& node) const
{
    return EdgeTo(node.x, node.z, std::clamp<int>(node.x, mStartRect.x1, mStartRect.x2),
                  std::clamp<int>(node.z, mStartRect.z1, mStartRect.z2));
}

// Adds to the simulator's totals, so a second call counts the trip again. Cars carry a volume of
// their own, but income is reckoned with the full number of arrived trips for each travel type.
void cVQMPathFinder::ApplyTraffic(TrafficApplicationStyle style)
{
    if (!mpResultNode || mTrafficArrived == 0)
        return;
    const uint32 volume = mTrafficArrived;
    const uint32 carVolume = cVQMTrafficSimulator::CarVolume(volume);
    double income = 0.0;
    const TripNode* next = nullptr;
    for (const TripNode* node = mpResultNode; node; next = node, node = node->parent)
    {
        if (!IsInCity(node->x, node->z))
            continue;
        ApplyTrafficAtNode(*node, node->parent, next, style, node->travelType == kCar ? carVolume : volume);
        income += double(volume) * double(mpSimulator->mTuning.mfIncomePerCell[node->travelType]);
    }
    mpSimulator->mTransitIncome += income;
}

void cVQMPathFinder::ApplyTrafficAtNode(const TripNode& node, const TripNode* previous, const TripNode* next,
                                        TrafficApplicationStyle style, uint32 volume)
{
    const uint8 t = node.travelType;
    // A round trip of 10 adds 20 to the switch and the cell's traffic, but 10 to each density
    // plane, the second with its edges swapped for the way back.
    const uint32 weight = style == kTrafficRoundTrip ? 2 * volume : volume;
    if (previous && previous->travelType != t)
        if (const uint32 id = TransitSwitchAt(node.x, node.z))
        {
            const auto found = mpSimulator->mTransitSwitches.find(id);
            if (found != mpSimulator->mTransitSwitches.end())
                found->second.mUsage += float(weight);
        }
    mpSimulator->AddTransitTraffic(node.x, node.z, t, float(weight));
    const uint8 from = previous ? EdgeTo(node.x, node.z, previous->x, previous->z) : EdgeTowardsStart(node);
    const uint8 to = next ? EdgeTo(node.x, node.z, next->x, next->z) : EdgeTo(node.x, node.z, mEndX, mEndZ);
    AddEdgeDensity(node.x, node.z, t, style == kTrafficOneWaySecondPlane, from, to, volume);
    if (style == kTrafficRoundTrip)
        AddEdgeDensity(node.x, node.z, t, true, to, from, volume);
}

void cVQMPathFinder::AddEdgeDensity(int x, int z, uint8 travelType, bool plane, uint8 from, uint8 to,
                                    uint32 volume)
{
    mpSimulator->AddEdgeDensityCount(x, z, travelType, plane, from, to, volume);
}

// The clamped cell is the value to fall back on for an off-map node. Narrowing to a byte loses
// nothing while the city has at most 256 cells a side.
void cVQMPathFinder::WrittenCell(int x, int z, uint8& writtenX, uint8& writtenZ) const
{
    int innerX = std::clamp(x, 0, mCellCountX - 1), innerZ = std::clamp(z, 0, mCellCountZ - 1);
    if (!IsInCity(x, z))
        mpSimulator->GetNeighborConnectionInnerCell(x, z, innerX, innerZ);
    writtenX = uint8(innerX);
    writtenZ = uint8(innerZ);
}

void cVQMPathFinder::GetCompressedRoute(std::vector<uint8>& route, uint32& travelTypesUsed)
{
    cVQMCompressedRouteWriter writer(route, travelTypesUsed);
    if (!mpResultNode)
        return;
    constexpr uint8 kFerry = cVQMTrafficSimulator::PathNodeInfo::kFlagFerryTerminal;
    for (const TripNode* node : CollectRoute())
    {
        cVQMCompressedRouteWriter::tNode written;
        written.x = node->x;
        written.z = node->z;
        written.travelType = node->travelType;
        WrittenCell(node->x, node->z, written.writtenX, written.writtenZ);
        // The off-map test comes first so that a cell record is looked up only for cells in the
        // city.
        written.flagsJumpsFromIt =
            !IsInCity(node->x, node->z) || (mpSimulator->GetPathNodeInfo(node->x, node->z)->mFlags & kFerry);
        writer.Add(written);
    }
    writer.Finish();
}
