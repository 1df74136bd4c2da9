#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"

// Making path finders; subnetworks, ferries and their queries: nothing to do
// until they are built.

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

<<<<<<< HEAD
void cVQMTrafficSimulator::ConfirmTrips(cIVQMTrafficSource*) {}

bool cVQMTrafficSimulator::CapacityStillAvailable(cVQMTripData&)
=======
bool cVQMTrafficSimulator::AreLotsConnected(cIVQMLot*, cIVQMLot*) const
>>>>>>> trips
{
    return false;
}

<<<<<<< HEAD
void cVQMTrafficSimulator::SetupTrip(StandardTripParams&, cVQMTripData&) {}

int cVQMTrafficSimulator::PerformPathSearch(StandardTripParams&, cVQMTripData&)
=======
uint32 cVQMTrafficSimulator::GetConnectedOccupantCount(cIVQMLot*, uint32) const
>>>>>>> trips
{
    return 0;
}

<<<<<<< HEAD
void cVQMTrafficSimulator::CompleteTripSourceCalculations(cIVQMTrafficSource*) {}
=======
uint32 cVQMTrafficSimulator::GetConnectedDestinationCount(cIVQMLot*, int)
{
    return 0;
}

bool cVQMTrafficSimulator::GetSubnetworksForLot(cIVQMLot*, std::vector<uint32>& subnetworks) const
{
    subnetworks.clear();
    return false;
}

void cVQMTrafficSimulator::GetSubnetworksInRectangle(const VQMRect<int>&,
                                                     std::vector<uint32>& subnetworks) const
{
    subnetworks.clear();
}

void cVQMTrafficSimulator::GetSubnetworksInRegion(const VQMCellRegion<int>&,
                                                  std::vector<uint32>& subnetworks) const
{
    subnetworks.clear();
}

void cVQMTrafficSimulator::GetOccupantCountForAllSubnetworks(uint32, std::vector<uint32>& counts) const
{
    counts.clear();
}

void cVQMTrafficSimulator::UpdateSubnetworks() {}

bool cVQMTrafficSimulator::UpdateSubnetworkInfo(const cVQMLimitTimer&, ScanningIterator*)
{
    return true;
}
>>>>>>> trips

void cVQMTrafficSimulator::RouteAndLinkTerminals(FerryTerminal&, FerryTerminal&) {}

void cVQMTrafficSimulator::RouteTerminalToNeighbor(FerryTerminal&, int, int) {}

bool cVQMTrafficSimulator::HasMapExit(int, int) const
{
    return false;
}

void cVQMTrafficSimulator::UpdateRoadsBudget() {}

void cVQMTrafficSimulator::UpdateMassTransitBudget() {}
