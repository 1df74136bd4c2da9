/*
 * Stands for a city in which no cell has a network lot: lookups give null or false, and zone and
 * wealth are zero. Nothing is stored, so a configuration set for the next piece has no effect on
 * later calls.
 */
#pragma once
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"

// A city without network lots.
class cNullVQMNetworkLotManager : public cIVQMNetworkLotManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMNetworkLot* GetNetworkLot(int, int) override { return nullptr; }
    // Empties the set so that configurations from an earlier query do not linger.
    void GetNetworkLotConfigurationSet(std::set<cIVQMNetworkLotConfiguration*>& configurations) override
    {
        configurations.clear();
    }
    // The configuration is left as it was, so its contents count after a true result only.
    bool GetNetworkLotConfigurationById(uint32, cIVQMNetworkLotConfiguration&) override { return false; }
    cIVQMOccupant* CreateProp(cIVQMNetworkLot*, uint32, uint32) override { return nullptr; }
    uint32 GetZoneTypeForNetwork(int, int) override { return 0; }
    uint32 GetWealthForNetwork(int, int) override { return 0; }
    // True reports a completed walk, although the visitor is not called once because there are no
    // lots.
    bool IterateAllNetworkLots(NetworkLotVisitor, void*) override { return true; }
    void RedevelopLot(uint32, uint32, cIVQMNetworkLot*) override {}
    void SetLotConfigurationForNextPiece(cIVQMNetworkLotConfiguration*) override {}
    bool WriteLotConfiguration(cIVQMNetworkLotConfiguration*, cIHBPersistDBSegment*) override
    {
        return false;
    }
    bool ReadLotConfiguration(cIKZPropertyHolder*, cVQMNetworkLotConfiguration*) override { return false; }
    bool ReloadLotConfiguration(const cHBPersistResourceKey&) override { return false; }
};
