#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <limits>

// Until intersections are timed the map keeps none: every edge may go, no
// piece has a junction, and the operations below answer as for an empty
// intersection list. The intersection timing fills them in.

bool cVQMTrafficNetworkMap::HandleTuningParametersChanged()
{
    return true;
}

void cVQMTrafficNetworkMap::TickIntersections(uint32) {}

uint32 cVQMTrafficNetworkMap::CheckIntersection(cIVQMNetworkOccupant*, cVQMTrafficAutomaton*, uint32,
                                                float& seconds)
{
    seconds = std::numeric_limits<float>::max();
    return 0;
}

void cVQMTrafficNetworkMap::UpdateIntersection(cIVQMNetworkOccupant* piece)
{
    auto found = mIntersections.find(piece);
    if (found != mIntersections.end())
        InitIntersectionProps(found->first, found->second);
}

void cVQMTrafficNetworkMap::SwitchStoplightStates(cIVQMPropOccupant*) {}
void cVQMTrafficNetworkMap::MarkTrainInCell(cVQMTrafficAutomaton*, int, int) {}
void cVQMTrafficNetworkMap::UnmarkTrainInCell(cVQMTrafficAutomaton*, int, int) {}

uint32 cVQMTrafficNetworkMap::GetTrainJunctionPath(cIVQMNetworkOccupant*, int)
{
    return 0;
}

uint32 cVQMTrafficNetworkMap::GetTrainJunctionKeys(cIVQMNetworkOccupant*, int, std::vector<uint32>& keys,
                                                   uint16& index)
{
    keys.clear();
    index = 0;
    return 0;
}

bool cVQMTrafficNetworkMap::ToggleTrainJunction(cIVQMNetworkOccupant*)
{
    return false;
}

void cVQMTrafficNetworkMap::AddIntersection(cIVQMNetworkOccupant*) {}
void cVQMTrafficNetworkMap::RemoveIntersection(cIVQMNetworkOccupant*) {}
void cVQMTrafficNetworkMap::InitializeIntersection(cIVQMNetworkOccupant*, IntersectionArray&) {}
void cVQMTrafficNetworkMap::InitIntersectionProps(cIVQMNetworkOccupant*, IntersectionArray&) {}
void cVQMTrafficNetworkMap::UpdateIntersectionProps(cIVQMNetworkOccupant*, IntersectionArray&, bool) {}
void cVQMTrafficNetworkMap::AddTrainJunction(cIVQMNetworkOccupant*) {}
void cVQMTrafficNetworkMap::RemoveTrainJunction(cIVQMNetworkOccupant*) {}

// The intersection timing gives its records their references.
void cVQMTrafficNetworkMap::ClearIntersectionMap()
{
    mIntersections.clear();
}

void cVQMTrafficNetworkMap::ClearTrainJunctionMap()
{
    mTrainJunctions.clear();
}

// The neighbour estimates weigh the edges; until they do, no edge is
// chosen.
int cVQMTrafficNetworkMap::ChooseWeightedEdge(const float*, uint8*)
{
    return 0;
}
