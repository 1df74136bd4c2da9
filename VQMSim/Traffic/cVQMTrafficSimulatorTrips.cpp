#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"

// Making path finders; ferries, map exits and the transport budgets answer
// "nothing to do" until the neighbours and ferries exist.

bool cVQMTrafficSimulator::CreatePathFinder(cIVQMPathFinder** out)
{
    if (!out)
        return false;
    auto* finder = new cVQMPathFinder(this);
    finder->AddRef();
    finder->Init();
    *out = finder;
    return true;
}

const std::vector<uint8>* cVQMTrafficSimulator::GetFerryRouteBetweenTiles(int, int, int, int) const
{
    return nullptr;
}

void cVQMTrafficSimulator::GetAllFerryRoutes(std::list<std::vector<uint8>>& routes) const
{
    routes.clear();
}

void cVQMTrafficSimulator::GetFerryRoutesInUse(std::list<FerryRouteInfo>& routes) const
{
    routes.clear();
}

void cVQMTrafficSimulator::GetWaterRoute(int, int, int, int, std::vector<uint8>&) {}

void cVQMTrafficSimulator::RouteAndLinkTerminals(FerryTerminal&, FerryTerminal&) {}

void cVQMTrafficSimulator::RouteTerminalToNeighbor(FerryTerminal&, int, int) {}

bool cVQMTrafficSimulator::HasMapExit(int x, int z) const
{
    int innerX = 0, innerZ = 0;
    const int edge = GetNeighborConnectionInnerCell(x, z, innerX, innerZ);
    if (edge < 0 || !mpPathNodeInfo)
        return false;
    // Bit (4 a + edge) for any entry a: some travel type leaves over the edge.
    const uint16 exits = uint16(0x1111u << edge);
    for (const uint16 connections : mpPathNodeInfo[PathNodeIndex(innerX, innerZ)].mConnections)
        if (connections & exits)
            return true;
    const size_t index = size_t((edge & 1) ? x : z);
    return (mNeighborConnections[size_t(edge)][index].mConnectionTypes & (1u << kFerryConnectionType)) != 0;
}

void cVQMTrafficSimulator::UpdateRoadsBudget() {}

void cVQMTrafficSimulator::UpdateMassTransitBudget() {}
