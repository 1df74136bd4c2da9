#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kLandBridgeNoDepth = 3.4028235e38f;

// A run of steps whose rims lie below the rim before it.
struct tLandDip
{
    int32 mStart = 0;
    float mRim = 0;
    float mFirstDepth = 0;
    float mDeepest = kLandBridgeNoDepth;
};
} // namespace

void cVQMNetworkTool::GetStepRim(int32 step, float& low, float& high) const
{
    low = high = 0;
    if (!mpTerrain || step < 0 || size_t(step) >= mDraggedSteps.size())
        return;
    const tCell cell = StepFirstCell(step);
    const int32 vertex = int32(cell.z) * mVertexCountX + int32(cell.x);
    const float a = mpTerrain->GetAltitude(vertex + mEdgeVertexOffsetA[mStraightDirection & 3]);
    const float b = mpTerrain->GetAltitude(vertex + mEdgeVertexOffsetB[mStraightDirection & 3]);
    low = std::min(a, b);
    high = std::max(a, b);
}

void cVQMNetworkTool::IdentifyLandBridgeCells(int steps, eNetworkType type)
{
    if (!AllowBridges())
        return;
    const int32 considered = std::min(steps, mStraightStepCount);
    if (considered < 5)
        return;
    bool inDip = false;
    tLandDip dip;
    float previousLow = 0;
    float previousHigh = 0;
    for (int32 step = 1; step <= considered - 3; ++step)
    {
        if (!IsRegularStep(step) || !CheckBridgeStepEdgeTypes(step, type))
        {
            inDip = false;
            continue;
        }
        float low = 0;
        float high = 0;
        GetStepRim(step, low, high);
        if (!inDip)
        {
            if (previousLow > high)
            {
                inDip = true;
                dip = {step - 1, previousHigh, high, kLandBridgeNoDepth};
            }
            else
            {
                previousLow = low;
                previousHigh = high;
            }
            continue;
        }
        if (high < dip.mFirstDepth)
        {
            dip.mDeepest = std::min(dip.mDeepest, low);
            continue;
        }
        inDip = false;
        const bool reachesRim = high >= dip.mRim;
        const float deck = reachesRim ? dip.mRim : dip.mFirstDepth;
        const int32 first = dip.mStart + (reachesRim ? 0 : 1);
        if (step - first >= 3 && deck - dip.mDeepest > mPlacementParams.mLandBridgeMinClearance &&
            std::fabs(deck - high) <= mPlacementParams.mLandBridgeMaxStep)
            CreateLandBridge(first, step, deck, type);
    }
}

bool cVQMNetworkTool::IsAreaEmptyForLandBridge(int32 first, int32 last) const
{
    // Anything at all standing there counts, not just network pieces.
    const tCell from = StepFirstCell(first);
    const tCell to = StepLastCell(last);
    return IsStepGoodForBridge(mpOccupantManager, nullptr, int(from.x), int(from.z), int(to.x), int(to.z));
}

bool cVQMNetworkTool::CreateLandBridge(int first, int last, float altitude, eNetworkType type)
{
    const int design = FindBestBridgeType(first, last, false, 0, type);
    if (design < 0 || first < 0 || last < first || size_t(last) >= mDraggedSteps.size())
        return false;
    if (!IsAreaEmptyForLandBridge(first, last))
    {
        mPossibleBridges.clear();
        return false;
    }
    tBridge bridge{.mType = mNetworkType,
                   .mFirstStep = first,
                   .mLastStep = last,
                   .mBridgeType = design,
                   .mAltitude = altitude,
                   .mReferenceAltitude = altitude,
                   .mbIsLandBridge = true,
                   .mPieces = {}};
    AddBridge(bridge);
    return true;
}
