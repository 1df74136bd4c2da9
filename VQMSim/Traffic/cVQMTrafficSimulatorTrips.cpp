#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"

// Trips, subnetworks, ferries and their queries: nothing to do until the
// routing graph exists.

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

bool cVQMTrafficSimulator::SetupPathFinderForLot(cIVQMPathFinder*, cIVQMLot*)
{
    return false;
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

void cVQMTrafficSimulator::ConfirmTrips(cIVQMTrafficSource*) {}

bool cVQMTrafficSimulator::CapacityStillAvailable(cVQMTripData&)
{
    return false;
}

void cVQMTrafficSimulator::SetupTrip(StandardTripParams&, cVQMTripData&) {}

int cVQMTrafficSimulator::PerformPathSearch(StandardTripParams&, cVQMTripData&)
{
    return 0;
}

void cVQMTrafficSimulator::CompleteTripSourceCalculations(cIVQMTrafficSource*) {}

void cVQMTrafficSimulator::RouteAndLinkTerminals(FerryTerminal&, FerryTerminal&) {}

void cVQMTrafficSimulator::RouteTerminalToNeighbor(FerryTerminal&, int, int) {}

bool cVQMTrafficSimulator::HasMapExit(int, int) const
{
    return false;
}

void cVQMTrafficSimulator::UpdateRoadsBudget() {}

void cVQMTrafficSimulator::UpdateMassTransitBudget() {}
