/*
 * Gathers the props on an intersection's cell, sets them to match the edges, and answers or
 * changes whether traffic may go. SetAllGo and SwitchStoplightStates show their changes at once,
 * while RemoveTrain marks the record as changed and leaves its props alone. Trains are listed per
 * record with one reference each, and that list, rather than the go flags, decides who may pass a
 * crossing. CheckIntersection reads this state for an automaton about to leave a piece.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficIntersections.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cfloat>

namespace
{
// The group alone is not enough: the filter lets such a prop into the record, but without the
// property it is not shown as a light.
bool IsStoplightProp(cIVQMOccupant& occupant)
{
    cIKZPropertyHolder* holder = occupant.AsPropertyHolder();
    return occupant.IsOccupantGroup(0x5002) && holder &&
           holder->HasProperty(cVQMTrafficIntersections::kStoplightProperty);
}

bool IsCrossingProp(cIVQMOccupant& occupant)
{
    return occupant.IsOccupantGroup(0x5003);
}
} // namespace

// Rebuilds the list from nothing. The old references go first, so a missing source or a failed
// query leaves an empty list and not stale props.
void cVQMTrafficIntersections::InitIntersectionProps(cIVQMNetworkOccupant* piece, IntersectionArray& record)
{
    for (cIVQMPropOccupant* prop : record.props)
        prop->Release();
    record.props.clear();
    if (!mpOccupants || !mpPropFilter)
        return;
    uint32 x = 0;
    uint32 z = 0;
    piece->GetOccupiedCell(x, z);
    const int cell[2] = {int(x), int(z)};
    ilist<cIVQMOccupant*> found;
    if (!mpOccupants->GetOccupantsByStandardCityCells(found, cell, cell, mpPropFilter, 0xFFFFFFFF))
        return;
    for (cIVQMOccupant* occupant : found)
    {
        cIVQMPropOccupant* prop = nullptr;
        // The query's reference goes with the prop to the record.
        if (occupant->QueryInterface(cIVQMPropOccupant::kIID, reinterpret_cast<void**>(&prop)) && prop)
            record.props.push_back(prop);
    }
    mpOccupants->ReleaseOccupantList(found);
}

void cVQMTrafficIntersections::UpdateIntersectionMap()
{
    for (auto& [piece, record] : mIntersections)
        InitIntersectionProps(piece, record);
}

void cVQMTrafficIntersections::UpdateIntersection(cIVQMNetworkOccupant* piece)
{
    if (IntersectionArray* record = Find(piece))
        InitIntersectionProps(piece, *record);
}

void cVQMTrafficIntersections::UpdateIntersectionProps(cIVQMNetworkOccupant*, IntersectionArray& record,
                                                       bool reset)
{
    // One closed crossing edge closes all the gates of the cell.
    const bool closed =
        std::any_of(std::begin(record.edges), std::end(record.edges),
                    [](const auto& edge) { return edge.control == kControlCrossing && !edge.go; });
    for (cIVQMPropOccupant* prop : record.props)
    {
        cIVQMOccupant* occupant = prop->AsOccupant();
        if (!occupant)
            continue;
        if (IsStoplightProp(*occupant))
            ShowStoplight(*prop, record);
        else if (IsCrossingProp(*occupant))
            ShowCrossing(*prop, closed, reset);
    }
    record.changed = false;
}

// A light flagged to face its edge shows that edge; others stand across
// the piece and show the opposite one.
void cVQMTrafficIntersections::ShowStoplight(cIVQMPropOccupant& prop, const IntersectionArray& record)
{
    const int orientation = prop.GetOrientation();
    // Orientation 3 shows edge 3 when flagged and (3 + 2) & 3 = 1 otherwise. The mask keeps the
    // index within the four edges.
    const int edge =
        prop.AsOccupant()->IsFlagSet(kFlagFacesItsEdge) ? orientation & 3 : (orientation + 2) & 3;
    const IntersectionInfo& info = record.edges[edge];
    if (info.control != kControlStopLight)
        return;
    // The timer decides amber here, not the amber field: a green light with 0.5 seconds left is
    // amber, and so is one with exactly 0.75.
    if (!info.go)
        prop.SetState(kPropRed);
    else
        prop.SetState(info.timer <= kAmberSeconds ? kPropAmber : kPropGreen);
}

// A gate already in or moving to the wanted state is left alone, so that repeated updates do not
// restart its movement. An open gate that must close goes to 3, closing, or straight to 0, closed,
// on a reset.
void cVQMTrafficIntersections::ShowCrossing(cIVQMPropOccupant& prop, bool closed, bool reset)
{
    const uint32 state = prop.GetState();
    if (closed && state != kCrossingClosed && state != kCrossingClosing)
        prop.SetState(reset ? kCrossingClosed : kCrossingClosing);
    else if (!closed && state != kCrossingOpening && state != kCrossingOpen)
        prop.SetState(reset ? kCrossingOpen : kCrossingOpening);
}

uint32 cVQMTrafficIntersections::CheckIntersection(cIVQMNetworkOccupant* piece,
                                                   cVQMTrafficAutomaton* automaton, uint32 pathKey,
                                                   float& seconds)
{
    seconds = FLT_MAX;
    // The low byte of the path key is the exit edge; a value above 3 names no edge, so nothing
    // holds the automaton.
    const uint32 exit = pathKey & 0xFF;
    if (!piece || exit > 3)
        return kProceed;
    // Automata out of sight are never held up.
    uint32 x = 0;
    uint32 z = 0;
    piece->GetOccupiedCell(x, z);
    const VQMRect<int> visible = mMap.GetVisibleCellRect();
    if (int(x) < visible.x1 || int(x) > visible.x2 || int(z) < visible.z1 || int(z) > visible.z2)
        return kProceed;
    tVQMTrafficTileInfo* next = mMap.GetTileInfoAtNeighborEdge(piece, int(exit), false, 0);
    IntersectionArray* record = next ? Find(next->piece) : nullptr;
    if (!record)
        return kProceed;
    // Leaving by an edge means entering the next piece by the opposite one: exit 1 arrives at edge
    // 3.
    const IntersectionInfo& edge = record->edges[(exit + 2) & 3];
    switch (edge.control)
    {
    case kControlStopSign:
        return edge.go ? kProceed : kStopSign;
    case kControlStopLight:
        // The timer counts what is left, so this is the time already spent in the phase: a
        // 10-second green with 6 left gives 4.
        seconds = (edge.go ? edge.greenTime : edge.redTime) - edge.timer;
        return edge.go ? kProceed : kRedLight;
    case kControlCrossing:
        // The go flags are not asked here: a gate closed by SwitchStoplightStates with no train
        // listed stops nobody. With trains listed, the first one alone may pass.
        return record->trains.empty() || record->trains.front() == automaton ? kProceed : kCrossingHeld;
    default:
        return kProceed;
    }
}

// Applies to all four edges whatever their control, since trains close or open the piece as a
// whole. Props are touched when an edge differs or an earlier change is still pending.
void cVQMTrafficIntersections::SetAllGo(cIVQMNetworkOccupant* piece, IntersectionArray& record, uint8 go)
{
    for (IntersectionInfo& edge : record.edges)
    {
        record.changed |= edge.go != go;
        edge.go = go;
    }
    if (record.changed)
        UpdateIntersectionProps(piece, record, false);
}

void cVQMTrafficIntersections::MarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z)
{
    if (!train)
        return;
    ForEachIntersectionInCell(x, z,
                              [&](cIVQMNetworkOccupant* piece, IntersectionArray& record)
                              {
                                  auto& trains = record.trains;
                                  // A second report from the same train is ignored, which keeps
                                  // one reference per train in each record.
                                  if (std::find(trains.begin(), trains.end(), train) != trains.end())
                                      return;
                                  const bool wasEmpty = trains.empty();
                                  const bool atHead = train->GetBehavior() == kPlayerDriveBehavior;
                                  atHead ? trains.push_front(train) : trains.push_back(train);
                                  train->AddRef();
                                  if (atHead || wasEmpty)
                                      SetAllGo(piece, record, 0);
                              });
}

void cVQMTrafficIntersections::UnmarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z)
{
    ForEachIntersectionInCell(x, z,
                              [&](cIVQMNetworkOccupant* piece, IntersectionArray& record)
                              {
                                  auto& trains = record.trains;
                                  auto found = std::find(trains.begin(), trains.end(), train);
                                  if (found == trains.end())
                                      return;
                                  trains.erase(found);
                                  train->Release();
                                  // Opens with the last train, so a crossing shared by two stays
                                  // closed when the first leaves.
                                  if (trains.empty())
                                      SetAllGo(piece, record, 1);
                              });
}

// The props open at the intersection's next tick.
void cVQMTrafficIntersections::RemoveTrain(cVQMTrafficAutomaton* train)
{
    for (auto& [piece, record] : mIntersections)
    {
        const size_t before = record.trains.size();
        record.trains.remove_if(
            [&](cVQMTrafficAutomaton* listed)
            {
                if (listed != train)
                    return false;
                listed->Release();
                return true;
            });
        // Records that did not list the train are passed over even when empty; otherwise stop
        // signs and red lights elsewhere would be set to go.
        if (record.trains.size() == before || !record.trains.empty())
            continue;
        for (IntersectionInfo& edge : record.edges)
            edge.go = 1;
        record.changed = true;
    }
}

void cVQMTrafficIntersections::SwitchStoplightStates(cIVQMPropOccupant* prop)
{
    cIVQMOccupant* occupant = prop ? prop->AsOccupant() : nullptr;
    cIVQMCity* city = WL::City();
    if (!occupant || !city)
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    // Cells are 16 units wide: a position of 40 gives 2.5, cut to cell 2.
    ForEachIntersectionInCell(int(position[0] / 16.0f), int(position[2] / 16.0f),
                              [&](cIVQMNetworkOccupant* piece, IntersectionArray& record)
                              {
                                  bool set = false;
                                  for (IntersectionInfo& edge : record.edges)
                                  {
                                      if (edge.control == kControlCrossing)
                                      {
                                          edge.go = 0;
                                          edge.timer = kSwitchedCrossingSeconds;
                                          set = true;
                                      }
                                      else if (edge.control == kControlStopLight)
                                      {
                                          // Each light flips by itself, so edges at 1, 0, 1, 0
                                          // become 0, 1, 0, 1. The timer is read after the flip
                                          // and starts the new phase in full.
                                          edge.go = uint8(edge.go ^ 1);
                                          edge.timer = edge.go ? edge.greenTime : edge.redTime;
                                          set = true;
                                      }
                                  }
                                  if (set)
                                      UpdateIntersectionProps(piece, record, false);
                              });
}
