/*
 * Reports zero capacity, destinations and freight scaling and ignores capacities set on it, so
 * nothing carries over between calls.
 */
#pragma once
#include "VQMSim/cIVQMTrafficSimulator.h"

// A traffic simulator without destinations, capacities or strategies.
class cNullVQMTrafficSimulator : public cIVQMTrafficSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetMaxTripCapacity(cIKZPropertyHolder*, uint32) override { return 0; }
    void SetMaxTripCapacity(cIKZPropertyHolder*, uint32, uint32) override {}
    uint32 GetConnectedDestinationCount(cIVQMLot*, int) override { return 0; }
    void GetTravelStrategyPercentages(cIVQMBuildingOccupant::WealthType,
                                      std::vector<VQMPercentage>& shares) override
    {
        // Old contents are discarded: whatever size shares had, it leaves with three default
        // entries, so indexes 0 to 2 are valid.
        shares.assign(3, VQMPercentage());
    }
    float GetFreightScalingFactor() override { return 0.0f; }
};
