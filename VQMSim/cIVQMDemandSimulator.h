#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's demand simulator.
class cIVQMDemandSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x47967E16;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Fills jobs[1] to jobs[3] with the jobs of wealth 1 to 3 per unit of
    // the demand demandIndex + offset.
    virtual void CalculateJobsPerUnitOfDemand(float* jobs, uint32 demandIndex, uint32 offset) = 0;
};
