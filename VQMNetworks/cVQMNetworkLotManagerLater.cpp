#include "VQMNetworks/cVQMNetworkLotManager.h"

// Inert bodies of the operations still being written; each moves to its own
// file when it is.

// Potholes.
void cVQMNetworkLotManager::DoRoadDamageChange(int, int, bool) {}

// Configurations.
void cVQMNetworkLotManager::GetNetworkLotConfigurationSet(std::set<cIVQMNetworkLotConfiguration*>&) {}
bool cVQMNetworkLotManager::GetNetworkLotConfigurationById(uint32, cIVQMNetworkLotConfiguration&)
{
    return false;
}
bool cVQMNetworkLotManager::WriteLotConfiguration(cIVQMNetworkLotConfiguration*, cIHBPersistDBSegment*)
{
    return false;
}
void cVQMNetworkLotManager::LoadAllConfigurations() {}
void cVQMNetworkLotManager::AddLotConfigurationStatic(const cHBPersistResourceKey&, void*) {}
bool cVQMNetworkLotManager::ReadLotConfiguration(cIKZPropertyHolder*, cVQMNetworkLotConfiguration*)
{
    return false;
}
void cVQMNetworkLotManager::AddLotConfiguration(cVQMNetworkLotConfiguration*) {}
bool cVQMNetworkLotManager::IsLotCompatible(cVQMNetworkLotConfiguration*, int, int, uint32, uint32, uint8,
                                            bool)
{
    return false;
}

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
