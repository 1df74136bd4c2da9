#pragma once
#include "VQMSim/Simulator/cIVQMPlumbingSimulator.h"

// A plumbing simulator that waters nothing; its watered grid is whatever a
// test hands it.
class cNullVQMPlumbingSimulator : public cIVQMPlumbingSimulator
{
public:
    cIVQMSimGrid<uint8>* GetWateredGrid() override { return mpWateredGrid; }
    bool AreWateredBuildingsInCell(int, int) override { return false; }
    bool IsCellWatered(int, int) override { return false; }

    cIVQMSimGrid<uint8>* mpWateredGrid = nullptr;
};
