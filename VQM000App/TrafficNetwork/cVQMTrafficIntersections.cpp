/*
 * Keeps one record per intersection piece and works out, edge by edge, which control meets the
 * traffic entering there and whether it may go. Adding a piece sets up its record if it is an
 * intersection, then sets up those around it again; the same setup serves for a full restart. Each
 * record owns references to its piece, props and trains, which ReleaseRecord gives back before the
 * record is dropped. Serial numbers, kept beside the records, preserve the order in which pieces
 * became known.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficIntersections.h"

#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

namespace
{
using tIntersectionNetwork = cIVQMNetworkManager::eNetworkType;

// Steps to the four side neighbours; opposite sides are two entries apart, as edges are in (edge +
// 2) & 3.
constexpr int kIntersectionEdgeDeltas[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
constexpr uint8 kIntersectionAnyEdge = 255;
// The networks whose connection across an edge can be controlled.
constexpr tIntersectionNetwork kControlledNetworks[] = {
    cIVQMNetworkManager::kRoad,   cIVQMNetworkManager::kStreet,    cIVQMNetworkManager::kRail,
    cIVQMNetworkManager::kSubway, cIVQMNetworkManager::kLightRail, cIVQMNetworkManager::kAvenue};

bool ConnectsAcross(cIVQMNetworkOccupant& piece, int edge)
{
    for (tIntersectionNetwork type : kControlledNetworks)
        if (piece.ConnectsToNeighbor(edge, type))
            return true;
    return false;
}

// Whether the light of this edge is green in the phase: phase 1 lets the
// odd edges go, phase 0 the even ones.
uint8 GoInPhase(uint8 phase, int edge)
{
    // Edge 3 in phase 1 compares true with true and gives 1; in phase 0 it gives 0. Neighbouring
    // edges therefore get opposite answers.
    return uint8((phase == 1) == ((edge & 1) == 1));
}
} // namespace

void cVQMTrafficIntersections::SetPropSource(cIVQMOccupantManager* occupants, cIVQMOccupantFilter* filter)
{
    mpOccupants = occupants;
    mpPropFilter = filter;
}

cVQMTrafficIntersections::IntersectionArray* cVQMTrafficIntersections::Find(cIVQMNetworkOccupant* piece)
{
    auto found = mIntersections.find(piece);
    return found == mIntersections.end() ? nullptr : &found->second;
}

uint64_t cVQMTrafficIntersections::SerialOf(cIVQMNetworkOccupant* piece)
{
    // A known piece keeps its first number. The counter moves on even then, which leaves gaps but
    // keeps later pieces higher.
    return mSerials.try_emplace(piece, mNextSerial++).first->second;
}

void cVQMTrafficIntersections::AddIntersection(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return;
    cIVQMPathInfo* paths = piece->GetPathInfo();
    if (paths && (paths->IsIntersection(kRoadVehiclePaths) || paths->IsIntersection(kTrainPaths)) &&
        !Find(piece))
    {
        piece->AddRef();
        SerialOf(piece);
        InitializeIntersection(piece, mIntersections[piece]);
    }
    // Runs for a piece that is no intersection too, because the edges of its neighbours depend on
    // what it is.
    ReinitializeAround(piece);
}

void cVQMTrafficIntersections::ReinitializeAround(cIVQMNetworkOccupant* piece)
{
    cIVQMOccupant* occupant = piece->AsOccupant();
    if (!occupant)
        return;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    for (const auto& delta : kIntersectionEdgeDeltas)
        ForEachIntersectionInCell(cells.x1 + delta[0], cells.z1 + delta[1],
                                  [&](cIVQMNetworkOccupant* neighbor, IntersectionArray& record)
                                  { InitializeIntersection(neighbor, record); });
}

void cVQMTrafficIntersections::InitializeIntersection(cIVQMNetworkOccupant* piece, IntersectionArray& record)
{
    if (!piece->GetPathInfo())
        return;
    record.reserved = 0;
    record.changed = true;
    for (int edge = 0; edge < 4; ++edge)
    {
        tVQMTrafficTileInfo* neighbor = mMap.GetTileInfoAtNeighborEdge(piece, edge, false, 0);
        InitializeIntersectionEdge(piece, neighbor ? neighbor->piece : nullptr, record, record.edges[edge],
                                   edge);
    }
    // Shows the props already gathered, with gates moved at once. A new record has none yet, so
    // mbChanged asks for them to be gathered.
    UpdateIntersectionProps(piece, record, true);
    mbChanged = true;
}

void cVQMTrafficIntersections::InitializeIntersectionEdge(cIVQMNetworkOccupant* piece,
                                                          cIVQMNetworkOccupant* neighbor,
                                                          IntersectionArray& record, IntersectionInfo& edge,
                                                          int edgeIndex)
{
    edge.control = kControlNone;
    // Starts open, so an edge that returns early below holds nobody up.
    edge.go = 1;
    edge.amber = 0;
    cIVQMPathInfo* paths = piece->GetPathInfo();
    if (!ConnectsAcross(*piece, edgeIndex) || !paths ||
        paths->GetStopPointCount(0, uint8(edgeIndex), kIntersectionAnyEdge, kIntersectionAnyEdge) == 0)
        return;
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    if (piece->IsOfType(cIVQMNetworkManager::kRail) || piece->IsOfType(cIVQMNetworkManager::kLightRail))
    {
        // The trains listed on the record outlive a new setup, so a crossing with a train on it
        // starts closed again.
        edge = {kControlCrossing, uint8(record.trains.empty()), 0, 0.0f, 0.0f, 0.0f};
        return;
    }
    if (neighbor && neighbor->IsOfType(cIVQMNetworkManager::kStreet))
    {
        edge = {kControlStopSign,        0, 0, tuning.GetStreetLightTime(), tuning.GetStopSignWait(),
                tuning.GetStopSignWait()};
        return;
    }
    edge.control = kControlStopLight;
    // Red lasts by the piece's own network and green by the neighbour's, a missing neighbour
    // counting as road. An avenue piece beside a road is red for the avenue cycle and green for
    // the road cycle.
    if (piece->IsOfType(cIVQMNetworkManager::kStreet))
        edge.redTime = tuning.GetStreetLightTime();
    else if (piece->IsOfType(cIVQMNetworkManager::kRoad))
        edge.redTime = tuning.GetRoadLightCycle();
    else if (piece->IsOfType(cIVQMNetworkManager::kAvenue))
        edge.redTime = tuning.GetAvenueLightCycle();
    if (!neighbor || neighbor->IsOfType(cIVQMNetworkManager::kRoad))
        edge.greenTime = tuning.GetRoadLightCycle();
    else if (neighbor->IsOfType(cIVQMNetworkManager::kAvenue))
        edge.greenTime = tuning.GetAvenueLightCycle();
    if (piece->IsOfType(cIVQMNetworkManager::kRoad))
    {
        edge.go = GoInPhase(mRoadPhase, edgeIndex);
        // A light joins the city's clock midway: with a cycle of 10 seconds and the clock at 4, it
        // has 6 left.
        edge.timer = tuning.GetRoadLightCycle() - mRoadClock;
    }
    else if (piece->IsOfType(cIVQMNetworkManager::kAvenue))
    {
        edge.go = GoInPhase(mAvenuePhase, edgeIndex);
        edge.timer = tuning.GetAvenueLightCycle() - mAvenueClock;
    }
}

void cVQMTrafficIntersections::InitializeAll()
{
    for (auto& [piece, record] : mIntersections)
        InitializeIntersection(piece, record);
}

void cVQMTrafficIntersections::ReleaseRecord(cIVQMNetworkOccupant* piece, IntersectionArray& record)
{
    for (cIVQMPropOccupant* prop : record.props)
        prop->Release();
    record.props.clear();
    for (cVQMTrafficAutomaton* train : record.trains)
        train->Release();
    record.trains.clear();
    // Comes last and may destroy the piece, so callers may use the pointer afterwards as a key
    // only.
    piece->Release();
}

void cVQMTrafficIntersections::RemoveIntersection(cIVQMNetworkOccupant* piece)
{
    auto found = mIntersections.find(piece);
    if (found == mIntersections.end())
        return;
    ReleaseRecord(found->first, found->second);
    mIntersections.erase(found);
    mSerials.erase(piece);
}

void cVQMTrafficIntersections::AdoptIntersection(cIVQMNetworkOccupant* piece, IntersectionArray&& record)
{
    if (Find(piece))
    {
        // The known record already holds its reference to the piece, so the one that came with
        // this record goes back.
        ReleaseRecord(piece, record);
        return;
    }
    SerialOf(piece);
    mIntersections.emplace(piece, std::move(record));
}

void cVQMTrafficIntersections::ClearIntersectionMap()
{
    for (auto& [piece, record] : mIntersections)
        ReleaseRecord(piece, record);
    mIntersections.clear();
    mSerials.clear();
}

// Edges already set up are left as they are here; InitializeIntersectionEdge takes the new values.
void cVQMTrafficIntersections::SetClocks(float roadClock, uint8 roadPhase, float avenueClock,
                                         uint8 avenuePhase)
{
    mRoadClock = roadClock;
    mRoadPhase = roadPhase;
    mAvenueClock = avenueClock;
    mAvenuePhase = avenuePhase;
}

void cVQMTrafficIntersections::GetTimingCursor(int& x, int& z) const
{
    x = mTimingX;
    z = mTimingZ;
}

void cVQMTrafficIntersections::SetTimingCursor(int x, int z)
{
    mTimingX = x;
    mTimingZ = z;
}
