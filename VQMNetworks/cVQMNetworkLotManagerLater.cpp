#include "VQMNetworks/cVQMNetworkLotManager.h"

// Inert bodies of the operations still being written; each moves to its own
// file when it is.

// Potholes.
void cVQMNetworkLotManager::DoRoadDamageChange(int, int, bool) {}

// Road styling.
uint32 cVQMNetworkLotManager::GetZoneTypeForNetwork(int, int)
{
    return 0;
}
uint32 cVQMNetworkLotManager::GetWealthForNetwork(int, int)
{
    return 0;
}
void cVQMNetworkLotManager::UpdateRoadStyle(int, int, cIVQMNetworkOccupant*) {}
void cVQMNetworkLotManager::UpdateAvenueStyle(int, int) {}
