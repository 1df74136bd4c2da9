#pragma once
#include "VQMSim/Growth/cIVQMTractDeveloper.h"

// A tract developer that builds and abandons nothing.
class cNullVQMTractDeveloper : public cIVQMTractDeveloper
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int32 Grow(const GrowthProfile&, std::list<Outcome>&, bool&) override { return 0; }
    int32 Decline(const GrowthProfile&) override { return 0; }
    void UpdatePopulation(const GrowthProfile&) override {}
};
