/*
 * Settles where a bridge starts and ends, which design it uses and how high it lies.
 * AdjustBridgeSpan scans both banks for a reference altitude, widens the span towards it and
 * measures the clearance over water. FindBestBridgeType picks a design from a span and a clearance
 * and may lengthen the span to the design's minimum. SelectBridgeElevation needs the bridge type
 * to be set, as it adds the design's heights to the ground. The span is a pair of step numbers
 * changed in place through references.
 */
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Designs that would need a longer span rank behind every design that fits.
constexpr int64 kBridgePaddingPenalty = 100000;

struct tBridgeSlopeLimits
{
    float mSteep;
    float mRise;
};

tBridgeSlopeLimits BridgeSlopeLimits(float maxSlopeAngle)
{
    // A maximum of 0.5 gives 8 per cell, and so limits of 7 and 2.
    const float perCell = 16.0f * maxSlopeAngle;
    return {perCell * 7.0f * 0.125f, perCell * 0.25f};
}
} // namespace

// Walks back from start and notes the bank level wherever the ground drops by more than a limit.
// Later finds overwrite earlier ones, so the drop farthest from start counts. steep and rise stay
// untouched when nothing qualifies, so the caller has to set them first.
void cVQMNetworkTool::ScanBankBehind(int32 start, int32& lowerBound, float& steep, float& rise,
                                     eNetworkType type)
{
    const tBridgeSlopeLimits limits = BridgeSlopeLimits(mPlacementParams.mMaxSlopeAngle);
    lowerBound = 1;
    for (int32 step = start; step >= 2; --step)
    {
        if (!IsRegularStep(step - 1) || !IsRegularStep(step - 2) || !CanStepJoinBridge(step, type))
        {
            // The blocked step itself may still become the start; only the steps behind it are out
            // of reach.
            lowerBound = step;
            return;
        }
        const float bank = StepSurfaceLevel(step - 1);
        const float drop = bank - StepFloor(step);
        if (drop > limits.mSteep)
            steep = bank;
        if (drop > limits.mRise)
            rise = bank;
    }
}

// Unlike the scan behind, this one stops updating the levels at the first step that rises no more
// than the lower limit. The loop then goes on only to find upperBound.
void cVQMNetworkTool::ScanBankAhead(int32 end, int32& upperBound, float& steep, float& rise,
                                    eNetworkType type)
{
    const tBridgeSlopeLimits limits = BridgeSlopeLimits(mPlacementParams.mMaxSlopeAngle);
    upperBound = mValidStepCount - 2;
    bool reachedGentleStep = false;
    for (int32 step = end; step < mValidStepCount - 2; ++step)
    {
        if (!IsRegularStep(step + 1) || !IsRegularStep(step + 2) || !CanStepJoinBridge(step, type))
        {
            upperBound = step;
            return;
        }
        if (reachedGentleStep)
            continue;
        const float bank = StepSurfaceLevel(step + 1);
        const float rising = bank - StepFloor(step);
        reachedGentleStep = rising <= limits.mRise;
        if (rising > limits.mSteep)
            steep = bank;
        if (rising > limits.mRise)
            rise = bank;
    }
}

// Only the first wet cell of a step counts, and the step end is left out. Without water the result
// is 0. The terrain pointer must be set, which the caller checks.
float cVQMNetworkTool::LargestWaterClearance(int32 start, int32 end, float reference) const
{
    bool found = false;
    float clearance = 0;
    for (int32 step = start; step < end; ++step)
    {
        bool stepDone = false;
        ForEachStepCell(step,
                        [&](const tCell& cell)
                        {
                            if (stepDone || !IsCellInCity(cell) || !mpTerrain->CellHasWater(cell.x, cell.z))
                                return;
                            stepDone = true;
                            const float above = reference - CellSurfaceLevel(cell);
                            // The first value is taken as it is, so the initial 0 can't hide a
                            // negative clearance.
                            clearance = found ? std::max(clearance, above) : above;
                            found = true;
                        });
    }
    return clearance;
}

bool cVQMNetworkTool::AdjustBridgeSpan(int& start, int& end, float& clearance, float& referenceAltitude,
                                       eNetworkType type)
{
    int32 lowerBound = 1;
    int32 upperBound = mValidStepCount - 2;
    float steepBehind = 0, riseBehind = 0, steepAhead = 0, riseAhead = 0;
    if (start >= 2)
        ScanBankBehind(start, lowerBound, steepBehind, riseBehind, type);
    ScanBankAhead(end, upperBound, steepAhead, riseAhead, type);

    // Steep levels of 0 and 30 with rise levels of 25 and 28 give min(30, 25) = 25. A bank without
    // a rise has 0 and pulls the result down to 0.
    referenceAltitude = std::min(std::max(steepBehind, steepAhead), std::min(riseBehind, riseAhead));
    if (mBridgeAltitudeOverride >= 0)
        referenceAltitude = mBridgeAltitudeOverride;
    while (start > lowerBound && StepSurfaceLevel(start) < referenceAltitude)
        --start;
    while (end < upperBound && StepSurfaceLevel(end) < referenceAltitude)
        ++end;
    // With no level found, the ground at the start serves. This follows the widening, which ran
    // against the earlier value.
    if (referenceAltitude < 0.01f && IsRegularStep(start))
        referenceAltitude = CellSurfaceLevel(StepFirstCell(start));
    clearance = mpTerrain ? LargestWaterClearance(start, end, referenceAltitude) : 0;
    return true;
}

// start and end are copies here, so the trial padding in the last line leaves the caller's span as
// it was.
bool cVQMNetworkTool::IsBridgeTypeCandidate(int32 index, int start, int end, float clearance,
                                            eNetworkType type)
{
    const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(index);
    if (!design || (mPreferredBridge >= 0 && mPreferredBridge != index))
        return false;
    if (clearance < design->mMinDeckClearance || clearance > design->mMaxDeckClearance)
        return false;
    // The layout indexes the design's pieces by lane.
    if (start < 0 || size_t(start) >= mDraggedSteps.size() ||
        int64(design->mPiecesPerStep) < int64(mDraggedSteps[start].mLast) - mDraggedSteps[start].mFirst + 1)
        return false;
    const int64 span = int64(end) + 1 - start;
    if (span > int64(design->mMaxSpan))
        return false;
    return span >= int64(design->mMinSpan) ||
           PadStepsToMakeMinBridgeSpan(int(design->mMinSpan), start, end, type);
}

// Picks the candidate whose minimum span lies nearest to the span. For 12 steps, minimums of 10, 6
// and 14 score 2, 6 and 100002, so the first wins; on a tie the design listed earlier stays.
// Without candidates it returns -1 and leaves mPossibleBridges alone.
int cVQMNetworkTool::FindBestBridgeType(int& start, int& end, bool overWater, float clearance,
                                        eNetworkType type)
{
    const std::vector<int32>& designs = overWater ? mWaterBridgeTypes : mLandBridgeTypes;
    std::vector<int32> candidates;
    for (const int32 index : designs)
        if (IsBridgeTypeCandidate(index, start, end, clearance, type))
            candidates.push_back(index);
    if (candidates.empty())
        return -1;

    const int64 span = int64(end) + 1 - start;
    int32 best = -1;
    int64 bestDistance = 0;
    for (const int32 index : candidates)
    {
        int64 distance = span - int64(GetBridgeType(index)->mMinSpan);
        if (distance < 0)
            distance -= kBridgePaddingPenalty;
        distance = std::llabs(distance);
        if (best < 0 || distance < bestDistance)
        {
            best = index;
            bestDistance = distance;
        }
    }
    // The candidate test padded only copies, so the padding is repeated on the caller's span.
    const int minSpan = int(GetBridgeType(best)->mMinSpan);
    if (span < minSpan)
        PadStepsToMakeMinBridgeSpan(minSpan, start, end, type);
    mPossibleBridges = candidates;
    return best;
}

// Grows the span backward and forward in turn: 5 to 8 with a minimum of 7 takes 4, 9 and 3 and
// ends as 3 to 9. A side that fails once is not tried again, and growing backward stops at step 2.
// When it returns false, start and end may already have moved.
bool cVQMNetworkTool::PadStepsToMakeMinBridgeSpan(int minSpan, int& start, int& end, eNetworkType type)
{
    int missing = minSpan - (end - start + 1);
    if (missing <= 0)
        return true;
    bool backward = start > 1;
    bool forward = true;
    // One step at each end in turn, as long as each end can grow.
    while (missing > 0)
    {
        if (!backward && !forward)
            return false;
        if (backward)
        {
            if (start > 2 && IsRegularStep(start - 1) && IsRegularStep(start - 2) &&
                CheckBridgeStepEdgeTypes(start - 1, type))
            {
                --start;
                --missing;
            }
            else
                backward = false;
        }
        if (forward && missing > 0)
        {
            if (end + 1 < mValidStepCount && IsRegularStep(end + 1) &&
                CheckBridgeStepEdgeTypes(end + 1, type))
            {
                ++end;
                --missing;
            }
            else
                forward = false;
        }
    }
    // Padding can run past the straight part of the drag, and such a span is refused.
    return end < mStraightStepCount && end - start + 1 >= minSpan;
}

// Raises the deck to the highest need along the span. Dry ground at 10 with an mTotalEndSum of 15
// needs 25, water at 0 with an mDeckHeight of 20 needs 20, so the altitude becomes 25. Without a
// design the bare ground counts.
void cVQMNetworkTool::SelectBridgeElevation(tBridge& bridge)
{
    const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(bridge.mBridgeType);
    // The override acts as a lower limit, not as a fixed height: a higher need still lifts the
    // deck.
    bridge.mAltitude = mBridgeAltitudeOverride;
    for (int32 step = bridge.mFirstStep; step < bridge.mLastStep; ++step)
    {
        if (step < 0 || size_t(step) >= mDraggedSteps.size())
            continue;
        const tCell cell = StepLastCell(step);
        const bool wet = mpTerrain && IsCellInCity(cell) && mpTerrain->CellHasWater(cell.x, cell.z);
        float deck = CellSurfaceLevel(cell);
        if (design)
            deck += wet ? design->mDeckHeight : design->mTotalEndSum;
        bridge.mAltitude = std::max(bridge.mAltitude, deck);
    }
}
