/*
 * Turns queued stroke segments into brush applications, with their strength, price and texture
 * batching. Segments wait in mDelayedActions until due, and each pass of ProcessDelayedActions
 * makes at most one application.
 */
#include "VQM000App/CityView/Panel/VQMIndicatorCost.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlTerrainScrubber.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

void cVQMViewInputControlTerrainScrubber::PushDelayedAction(const tStrokePoint& from, const tStrokePoint& to)
{
    mDelayedActions.push_back({mStrokeTimer.GetElapsedTime() + mActionDelay, from, to});
}

void cVQMViewInputControlTerrainScrubber::ProcessDelayedActions(bool flush)
{
    // A flush uses the largest time there is, so everything queued counts as due.
    const uint32 now = flush ? std::numeric_limits<uint32>::max() : mStrokeTimer.GetElapsedTime();
    bool due = false;
    tDelayedAction last;
    while (!mDelayedActions.empty() && mDelayedActions.front().due <= now)
    {
        // Each due action overwrites the one before: with actions due at 10, 20 and 30 and a time
        // of 25, the first two are removed and the second is applied.
        last = mDelayedActions.front();
        mDelayedActions.pop_front();
        due = true;
    }
    if (!due || !mpTerrain)
        return;

    // The ramp is for this application alone; without restoring the value at the end, successive
    // ramps would multiply together.
    const float keptStrength = mBrushParameters.strengthMultiplier;
    if (!mbFirstApplication)
        mBrushParameters.strengthMultiplier *= StrengthRamp();
    mStrengthTimer.Restart();
    mBrushParameters.startX = last.from.x;
    mBrushParameters.startZ = last.from.z;
    mBrushParameters.endX = last.to.x;
    mBrushParameters.endZ = last.to.z;
    mBrushParameters.redisplay = true;
    if (mbFree)
        mpTerrain->ApplyBrush(mBrushID, mBrushParameters);
    else
        ApplyPaid();
    mbFirstApplication = false;
    RecordBrushApplication();
    mBrushParameters.strengthMultiplier = keptStrength;
}

float cVQMViewInputControlTerrainScrubber::StrengthRamp() const
{
    unsigned long long microseconds = 0;
    mStrengthTimer.GetElapsedTime(microseconds);
    const float seconds = float(double(microseconds) / 1000000.0);
    // At 10 per second, a gap of 0.05 s gives 0.5, 0.1 s gives 1, and 0.2 s or more gives 2.
    return std::min(kMaxStrengthRamp, seconds * kBrushStrengthIncreaseRate);
}

void cVQMViewInputControlTerrainScrubber::ApplyPaid()
{
    // Tuned multipliers may be large: keep the product inside int64.
    constexpr double kLargestCost = 9.0e18;
    const double scaled = std::ceil(double(mpTerrain->GetCostPerBrushApplication(mBrushID)) *
                                    double(mBrushParameters.strengthMultiplier));
    // Converting a double outside int64's range is undefined, so the value is clamped first;
    // clamping does not remove a NaN, hence the separate test. A price of 10 at strength 0.25
    // rounds up from 2.5 to 3.
    const int64 cost = std::isnan(scaled) ? 0 : int64(std::clamp(scaled, -kLargestCost, kLargestCost));
    if (cIVQMView3DWin* view = GetView())
        view->SetCostIndicator(VQMIndicatorCost(mTotalCharged + cost), VQMIndicatorCost(cost));
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    // Without a budget there is nothing to pay from; a refused withdrawal
    // skips this application only.
    if (budget && !budget->WithdrawFunds(cost))
        return;
    if (budget)
        mTotalCharged += cost;
    mpTerrain->ApplyBrush(mBrushID, mBrushParameters);
}

void cVQMViewInputControlTerrainScrubber::RecordBrushApplication()
{
    mTicksSinceApplication = 0;
    // With an interval of 100, the 101st application closes the batch and opens a new one. An
    // interval of 0 leaves accumulation off.
    if (++mApplicationsSinceFlush <= kTexUpdateInterval)
        return;
    mpTerrain->StopAccumulatingTextureUpdates();
    mApplicationsSinceFlush = 0;
    if (kTexUpdateInterval != 0)
        mpTerrain->StartAccumulatingTextureUpdates();
}
