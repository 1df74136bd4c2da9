/*
 * Presents disasters as enabled but never under way, with no managers, locations or costs to look
 * up. Begin and end notices are ignored, so IsADisasterOngoing stays false between them.
 */
#pragma once
#include "VQMDisasters/cIVQMDisasterLayer.h"

// A disaster layer of a city where no disaster ever happens.
class cNullVQMDisasterLayer : public cIVQMDisasterLayer
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool EnableDisasters(bool) override { return true; }
    // Still true after EnableDisasters(false), since the switch is not stored.
    bool DisastersEnabled() override { return true; }
    cIVQMDisasterManager* GetDisasterManager(uint32) override { return nullptr; }
    void DisasterHasBegun(cIVQMDisasterInstance*) override {}
    void DisasterHasEnded() override {}
    bool IsADisasterOngoing() override { return false; }
    bool GoToNextDisaster() override { return false; }
    bool GetMostRecentDisasterLocation(cIVQMDisasterInstance*, int32*, int32*) override { return false; }
    // Success here does not mean the location was kept: GetDisasterLocationCount stays 0 and a
    // later unregister returns false.
    bool RegisterDisasterLocation(cIVQMDisasterInstance*, int32, int32, cIVQMOccupant*, int32, bool) override
    {
        return true;
    }
    bool UnregisterDisasterLocations(cIVQMDisasterInstance*) override { return false; }
    bool UnregisterDisasterLocationByOccupant(cIVQMDisasterInstance*, cIVQMOccupant*) override
    {
        return false;
    }
    int32 GetDisasterLocationCount() override { return 0; }
    // Neither the instance pointer nor the coordinates are written for any index.
    bool GetDisasterLocationByIndex(int32, cIVQMDisasterInstance**, int32*, int32*) override { return false; }
    const tDisasterCost* GetDisasterCost() override { return nullptr; }
};
