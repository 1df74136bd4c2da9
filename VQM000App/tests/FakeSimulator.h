#pragma once
#include "VQMLib/tests/Uncounted.h"
#include "VQMSim/cIVQMSimulator.h"

// The simulation clock, counting its hidden pauses and keeping its last
// time budget.
class cFakeSimulator : public cUncounted<cIVQMSimulator>
{
public:
    void HiddenPause() override { ++mPauses; }
    void HiddenResume() override { --mPauses; }
    void SetMaxMillisecondsPerTick(uint32 milliseconds) override { mMillisecondsPerTick = milliseconds; }

    int mPauses = 0;
    uint32 mMillisecondsPerTick = 0;
};
