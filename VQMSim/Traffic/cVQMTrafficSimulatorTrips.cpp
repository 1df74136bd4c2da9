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

bool cVQMTrafficSimulator::HasMapExit(int, int) const
{
    return false;
}
