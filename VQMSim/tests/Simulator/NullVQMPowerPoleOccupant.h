/*
 * Reports no connections, no cost and no distress, and drops what its setters are given. A test
 * that needs a pole elsewhere must override GetCell.
 */
#pragma once
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"

// A pole at cell (0, 0) with no wires; test poles override what they use.
class cNullVQMPowerPoleOccupant : public cIVQMPowerPoleOccupant
{
public:
    // Null, so code that goes from a pole to its occupant must check the result, or the test pole
    // must override this.
    cIVQMOccupant* AsOccupant() override { return nullptr; }
    int GetNumberOfConnections() override { return 0; }
    // The cell list is neither filled nor cleared.
    bool GetWireCells(int, std::vector<VQMPoint<uint32>>&) override { return false; }
    void BreakAllConnectionsAtDestination(bool) override {}
    cIVQMOccupant* GetConnectionOccupant(int) override { return nullptr; }
    void GetCell(int& x, int& z) override { x = z = 0; }
    void InsertAllPowerLineOccupants() override {}
    int64 GetCostOfDemolition() override { return 0; }
    bool GetDistressed() override { return false; }
    void SetDistressed(bool) override {}
    bool IsPreview() override { return false; }
    void SetPreview(bool) override {}
    void RemoveConnection(cIVQMPowerPoleOccupant*, bool) override {}
};
