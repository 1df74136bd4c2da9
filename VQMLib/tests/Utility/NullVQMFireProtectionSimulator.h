#pragma once
#include "VQMSim/Simulator/cIVQMFireProtectionSimulator.h"

// A fire protection simulator of a city without fire stations; its
// protection grid is whatever a test hands it.
class cNullVQMFireProtectionSimulator : public cIVQMFireProtectionSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsFireStation(cIVQMOccupant*) override { return false; }
    void GetFireStations(ilist<cIVQMOccupant*>&) override {}
    bool GetOccupantCoverage(cIVQMOccupant*, float, float&, float&) override { return false; }
    cIVQMSimGrid<uint8>* GetFireProtectionGrid() override { return mpProtectionGrid; }

    cIVQMSimGrid<uint8>* mpProtectionGrid = nullptr;
};
