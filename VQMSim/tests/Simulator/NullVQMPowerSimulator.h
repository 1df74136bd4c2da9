#pragma once
#include "VQMSim/Simulator/cIVQMPowerSimulator.h"

// A power simulator under which nothing is powered, for stand-ins that
// answer its interface; its powered grid is whatever a test hands it.
class cNullVQMPowerSimulator : public cIVQMPowerSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsOccupantPowered(cIVQMOccupant*) override { return false; }
    uint32 GetSupplyValue(int, int) override { return 0; }
    cIVQMSimGrid<uint8>* GetPoweredGrid() override { return mpPoweredGrid; }

    cIVQMSimGrid<uint8>* mpPoweredGrid = nullptr;
};
