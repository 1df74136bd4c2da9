// Stand-ins for the route choice: the automaton keeps to the piece it is on
// and gives up at the end of its path.
#include "VQMAutomata/cVQMTrafficAutomaton.h"

// Refuses the calls that would start a route, look ahead, pick a path or leave the network,
// returning false, null or zero without changing the automaton. Two calls still write to their
// output arguments: GetEdgeFromVector and ChooseExitEdge.
bool cVQMTrafficAutomaton::BeginRoute(bool)
{
    return false;
}

bool cVQMTrafficAutomaton::SetRouteInfo(const RouteDeque&, bool, bool)
{
    return false;
}

bool cVQMTrafficAutomaton::CloseEnoughToDispatchDestination()
{
    return false;
}

bool cVQMTrafficAutomaton::ChooseNewDestination()
{
    return false;
}

bool cVQMTrafficAutomaton::ChooseLookaheadTiles()
{
    return false;
}

bool cVQMTrafficAutomaton::ChooseLookaheadTileByDensity(const tLookaheadNode&, tLookaheadNode&)
{
    return false;
}

bool cVQMTrafficAutomaton::ChooseLookaheadTileByRoute(const tLookaheadNode&, tLookaheadNode&)
{
    return false;
}

bool cVQMTrafficAutomaton::ChooseBestPath(LookaheadDeque::iterator, const cQ3DVector3&, uint32&, float&)
{
    return false;
}

void cVQMTrafficAutomaton::ApplyAttractionWeight(cIVQMNetworkOccupant*, float[4][4]) {}

bool cVQMTrafficAutomaton::GetEdgeFromVector(cIVQMNetworkOccupant*, const cQ3DVector3&, uint8& edge, bool)
{
    // Set even though the call fails, so the caller reads kAnyEdge and not an uninitialised value.
    edge = kAnyEdge;
    return false;
}

bool cVQMTrafficAutomaton::HandleExitNetwork(cIVQMNetworkOccupant*, uint32, cIVQMLot*, const VQMRect<int>&)
{
    return false;
}

bool cVQMTrafficAutomaton::ChooseRandomPath(cIVQMNetworkOccupant*, uint32)
{
    return false;
}

uint32 cVQMTrafficAutomaton::GetDesiredLookaheadCount()
{
    return 0;
}

uint8 cVQMTrafficAutomaton::ChooseExitEdge(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, uint8, uint8 order[4])
{
    // Gives the order 0, 1, 2, 3 whatever the entry edge, so the edge returned below is also the
    // first in the list. The parameter is really a pointer, so the caller has to supply room for
    // four entries.
    for (uint8 edge = 0; edge < 4; ++edge)
        order[edge] = edge;
    return 0;
}

bool cVQMTrafficAutomaton::ShouldKeepAlive()
{
    // A plain no: nothing about the automaton is consulted.
    return false;
}

cIVQMNetworkOccupant* cVQMTrafficAutomaton::FindBestNeighborConnection()
{
    return nullptr;
}
