#pragma once
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <vector>

// A network tool whose rule solving, smoothing and support checks always
// succeed and which leaves the ground alone, so that a test sees what the
// placement around them does.
template <class tTool> class cAcceptingSolverTool : public tTool
{
public:
    using tTool::tTool;
    using eType = cIVQMNetworkManager::eNetworkType;

    int SolveNetwork(int, bool) override { return this->mValidStepCount; }
    bool SmoothenNetwork(int) override { return true; }
    bool CanTilesBeSupportedOnTerrain(eType) override { return true; }
    void UpdateTerrainHeights(std::vector<uint32>&) override {}
};
