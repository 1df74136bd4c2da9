#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"

// Making path finders; map exits answer "nothing to do" until the
// neighbours exist.

bool cVQMTrafficSimulator::CreatePathFinder(cIVQMPathFinder** out)
{
    if (!out)
        return false;
    auto* finder = new cVQMPathFinder(this);
    finder->AddRef();
    finder->Init();
    *out = finder;
    return true;
}

bool cVQMTrafficSimulator::HasMapExit(int, int) const
{
    return false;
}
