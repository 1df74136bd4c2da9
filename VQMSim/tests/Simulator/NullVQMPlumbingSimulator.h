/*
 * Counts, amounts and per-building answers are zero or false, and nothing is computed from the
 * grid. A test may set the public grid pointer, which both grid calls then hand out.
 */
#pragma once
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

// A plumbing simulator that waters nothing; its watered grid is whatever a
// test hands it.
class cNullVQMPlumbingSimulator : public cIVQMPlumbingSimulator
{
public:
    uint32 GetSupplyValue(int, int) override { return 0; }
    // The caller's pointer is replaced with the same grid GetWateredGrid returns, null until a
    // test sets one.
    void GetSupplyValueMapPtr(cIVQMSimGrid<uint8>*& grid) override { grid = mpWateredGrid; }
    cIVQMSimGrid<uint8>* GetWateredGrid() override { return mpWateredGrid; }
    bool AreWateredBuildingsInCell(int, int) override { return false; }
    bool IsBuildingWatered(cIVQMOccupant*) override { return false; }
    uint32 GetWaterProduction(cIVQMOccupant*) override { return 0; }
    // Does not consult the grid: a cell marked there still answers false here.
    bool IsCellWatered(int, int) override { return false; }
    uint32 GetNumWaterSources() override { return 0; }
    uint32 GetNumPollutedWaterSources() override { return 0; }
    uint32 GetWaterProductionCapacity() override { return 0; }
    uint32 GetWaterConsumed() override { return 0; }
    uint32 GetWaterImported() override { return 0; }
    uint32 GetWaterExported() override { return 0; }
    uint32 GetNumPipes() override { return 0; }
    uint32 GetNumDistressedPipes() override { return 0; }
    uint32 GetNumBurstPipes() override { return 0; }
    int32 GetNumWateredBuildings() override { return 0; }
    int32 GetNumUnwateredBuildings() override { return 0; }
    uint32 GetWaterDemand() override { return 0; }
    bool GetWaterProducerInfo(cIVQMOccupant*, uint32*, uint32*, VQMPercentage*, bool*, uint32*) override
    {
        return false;
    }
    bool GetWaterProducerConditionPercent(cIVQMOccupant*, VQMPercentage&) override { return false; }
    bool GetOccupantMonthlyUpkeepCost(cIVQMOccupant*, int64&) override { return false; }
    // Reports success yet writes neither the percentage nor the count, so a caller must set them
    // before the call.
    bool FindWaterBuildings(cIVQMOccupant**, VQMPercentage&, cIVQMOccupant**, int&) override { return true; }
    bool GetWaterProducers(ilist<cIVQMOccupant*>&) override { return true; }

    // Not freed here, so the test that sets it must keep the grid alive while it can be asked for.
    cIVQMSimGrid<uint8>* mpWateredGrid = nullptr;
};
