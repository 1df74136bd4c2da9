#pragma once
#include "VQMLib/tests/Uncounted.h"
#include "VQMSim/cIVQMSimulator.h"

// The simulation clock, counting its hidden pauses and keeping its last
// time budget.
class cFakeSimulator : public cUncounted<cIVQMSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIHBDate* GetSimDate() override { return nullptr; }
    void SetCityEstablished(bool) override {}
    int32 GetSimTime() override { return 0; }
    void SetSimTime(int32) override {}
    void HiddenPause() override { ++mPauses; }
    void HiddenResume() override { --mPauses; }
    void SetMaxMillisecondsPerTick(uint32 milliseconds) override { mMillisecondsPerTick = milliseconds; }

    int mPauses = 0;
    uint32 mMillisecondsPerTick = 0;
};
