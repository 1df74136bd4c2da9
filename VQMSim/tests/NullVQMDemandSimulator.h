#pragma once
#include "VQMSim/cIVQMDemandSimulator.h"

// A demand simulator whose demands offer no jobs.
class cNullVQMDemandSimulator : public cIVQMDemandSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void CalculateJobsPerUnitOfDemand(float* jobs, uint32, uint32) override
    {
        jobs[1] = jobs[2] = jobs[3] = 0.0f;
    }
};
