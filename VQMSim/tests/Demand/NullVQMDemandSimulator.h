/*
 * Stands in where code needs a demand simulator but not its results: it keeps no state, finds no
 * demand and answers 0 for its figures.
 */
#pragma once
#include "VQMSim/Demand/cIVQMDemandSimulator.h"

// A demand simulator without demands, whose demands offer no jobs.
class cNullVQMDemandSimulator : public cIVQMDemandSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetSimulatorType() const override { return 0; }
    cIVQMDemand* GetDemand(uint32, uint32) override { return nullptr; }
    void UpdateOccupantEffects(uint32, const VQMPercentage&, const VQMPercentage&) override {}
    // The array needs room for four floats; index 0 is left alone, as the real simulator leaves
    // it.
    void CalculateJobsPerUnitOfDemand(float* jobs, uint32, uint32) override
    {
        jobs[1] = jobs[2] = jobs[3] = 0.0f;
    }
    int32 GetJobsBySensus(uint32) override { return 0; }
    float GetNeutralTaxRate() override { return 0.0f; }
    void GetLocalPopulationSummary(std::map<uint32, int32>& populations) override { populations.clear(); }
};
