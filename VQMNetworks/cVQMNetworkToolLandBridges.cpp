/*
 * Finds dips in the ground along a straight drag and records a bridge over those long and deep
 * enough. IdentifyLandBridgeCells reads each step's rim from the terrain and follows one dip at a
 * time. When the ground rises again it hands the span to CreateLandBridge, which needs a bridge
 * design and empty cells before it adds the bridge.
 */
#include "VQM000App/cITRNTerrain.h"
#include "VQM000App/cIVQMOccupantManager.h"
#include "VQMLib/ilist.h"
#include "VQMNetworks/cVQMNetworkTool.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kLandBridgeOccupantSearchLimit = 0xFFFFFFFF;
constexpr float kLandBridgeNoDepth = 3.4028235e38f;

// A run of steps whose rims lie below the rim before it.
struct tLandDip
{
    // mStart is the step before the drop and mRim its height; mFirstDepth is the height of the
    // first lower step, and mDeepest covers only steps after that one.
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
    // Vertices are numbered row by row; the drag's direction then picks the two ends of one cell
    // edge.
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
            // A dip opens only when the whole edge lies below the previous one.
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
        // With rims at 20, 14, 8 and 8 for steps 1 to 4, a step 5 at 20 puts the deck at 20 over
        // steps 1 to 5. At 15 it misses the rim, so the deck is 14 and starts at step 2.
        inDip = false;
        const bool reachesRim = high >= dip.mRim;
        const float deck = reachesRim ? dip.mRim : dip.mFirstDepth;
        const int32 first = dip.mStart + (reachesRim ? 0 : 1);
        // If no step went below the first one, mDeepest is still the huge start value, the
        // clearance is hugely negative and no bridge is made.
        if (step - first >= 3 && deck - dip.mDeepest > mPlacementParams.mLandBridgeMinClearance &&
            std::fabs(deck - high) <= mPlacementParams.mLandBridgeMaxStep)
            CreateLandBridge(first, step, deck, type);
    }
}

bool cVQMNetworkTool::IsAreaEmptyForLandBridge(int32 first, int32 last) const
{
    if (!mpOccupantManager)
        return true;
    const tCell from = StepFirstCell(first);
    const tCell to = StepLastCell(last);
    // One cell of margin on each side: cells (10, 5) to (14, 5) search (9, 4) to (15, 6).
    const int min[2] = {int(std::min(from.x, to.x)) - 1, int(std::min(from.z, to.z)) - 1};
    const int max[2] = {int(std::max(from.x, to.x)) + 1, int(std::max(from.z, to.z)) + 1};
    ilist<cIVQMOccupant*> occupants;
    mpOccupantManager->GetOccupantsByStandardCityCells(
        occupants, min, max, static_cast<cIVQMOccupantFilter*>(nullptr), kLandBridgeOccupantSearchLimit);
    const bool empty = occupants.empty();
    mpOccupantManager->ReleaseOccupantList(occupants);
    return empty;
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
    tBridge bridge;
    bridge.mType = mNetworkType;
    bridge.mFirstStep = first;
    bridge.mLastStep = last;
    bridge.mBridgeType = design;
    bridge.mAltitude = altitude;
    bridge.mReferenceAltitude = altitude;
    bridge.mbIsLandBridge = true;
    AddBridge(bridge);
    return true;
}
