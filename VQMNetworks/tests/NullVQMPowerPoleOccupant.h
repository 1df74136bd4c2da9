#pragma once
#include "VQMNetworks/cIVQMPowerPoleOccupant.h"

// A pole at cell (0, 0) with no wires; test poles override what they use.
class cNullVQMPowerPoleOccupant : public cIVQMPowerPoleOccupant
{
public:
    void GetCell(int& x, int& z) override { x = z = 0; }
    bool IsPreview() override { return false; }
    int GetNumberOfConnections() override { return 0; }
    cIVQMOccupant* GetConnectionOccupant(int) override { return nullptr; }
    void BreakAllConnectionsAtDestination(bool) override {}
    int64 GetCostOfDemolition() override { return 0; }
};
