/*
 * Takes a construction site through its phases: raising the scaffold to its base height, growing
 * scaffold and building in turn for each segment, then dismantling and handing over the lot.
 * StartSchedule fixes the phase lengths in days and relies on the base height and segment count
 * from RebuildModel. DoDailySim changes phase by date, while DoAnimationTick turns the
 * milliseconds since the phase began into a height or a completion. Within those ticks the crane
 * follows its own cycle of swinging, pausing and waiting.
 */
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupantVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr uint32 kCranePauseMs = 1000;

// Without a simulator the day is 0, so a phase with a later due day keeps waiting.
uint32 Today()
{
    return WL::spSimulator ? WL::spSimulator->GetSimDateNumber() : 0;
}

float BuildingTop(cIVQMBuildingOccupant* building)
{
    float min[3];
    float max[3];
    building->AsOccupant()->GetBoundingBox(min, max);
    return max[1];
}
} // namespace

// Gives 0 for 0.5, 1 for 0.6 and 1 for 12, so each phase measured this way takes a day at most and
// the rest of the schedule goes to building.
uint32 cVQMConstructionOccupant::CappedPhaseDays(float days)
{
    // Nearest, ties to even; then any whole day or more is one day.
    const float rounded = std::nearbyint(days);
    // The negated test also sends NaN to 0.
    if (!(rounded > 0.0f))
        return 0;
    return rounded >= 1.0f ? 1 : 0;
}

uint32 cVQMConstructionOccupant::SegmentBuildDays(uint32 totalDays, uint32 raiseDays,
                                                  uint32 segmentScaffoldDays, uint32 removalDays,
                                                  uint32 segmentCount)
{
    const int64 segments = std::max<int64>(segmentCount, 1);
    // Signed 64-bit arithmetic lets the remainder fall below zero. With 4 segments, 30 days less 1
    // for raising, 4 for scaffold and 1 for removal leave 24, or 6 per segment. A total of 3 days
    // leaves -3, which is lifted to 4, so each segment still gets one day and the site overruns
    // its total. Days that do not divide evenly are dropped.
    const int64 left = int64(totalDays) - raiseDays - int64(segmentScaffoldDays) * segments - removalDays;
    return uint32(std::max(left, segments) / segments);
}

// Needs a building, which is used without a check, and a finished RebuildModel.
void cVQMConstructionOccupant::StartSchedule()
{
    mStartDay = Today();
    const uint32 constructionDays = mpBuilding->GetBuildingProfile().mConstructionDays;
    const uint32 totalDays = constructionDays != 0 ? constructionDays : kDefaultConstructionDays;
    const float ground = GetGroundLevel();
    mRaiseDays = CappedPhaseDays((mBaseHeight - ground) * sfScaffoldGrowthRate);
    mSegmentScaffoldDays = CappedPhaseDays(sfScaffoldGrowthRate * sfSegmentHeight);
    mRemovalDays = CappedPhaseDays((BuildingTop(mpBuilding) - ground) * sfScaffoldRemovalRate);
    mSegmentBuildDays =
        SegmentBuildDays(totalDays, mRaiseDays, mSegmentScaffoldDays, mRemovalDays, mSegmentCount);
    mState = kStateRaising;
    mNextPhaseDay = mStartDay + mRaiseDays;
    mSegmentsDone = 0;
    mPhaseTime = 0;
    SetBuildingCompletion(0.0f);
    SetScaffoldHeight(ground + kInitialScaffoldHeight);
}

void cVQMConstructionOccupant::StartCraneSwing()
{
    // The first tick ends this wait and begins a swing.
    mCraneElapsed = 1;
    mCraneStateDuration = 0;
    mCraneState = kCraneWaiting;
    // The first swing starts from this target, the minimum yaw, and therefore heads for the upper
    // half of the range.
    mCraneTargetYaw = mCraneYawMinimum;
    mCraneStartYaw = mCraneYawMaximum;
    SetCraneYaw(mCraneYawMinimum);
}

void cVQMConstructionOccupant::DoDailySim()
{
    const uint32 today = Today();
    // One call makes at most one change of phase, so a phase of 0 days still lasts until the next
    // call. New due days count from today and not from the old plan, so a late call shifts all
    // that follows.
    if (!mpBuilding || mState == kStateFinished || today < mNextPhaseDay)
        return;
    mPhaseTime = 0;
    switch (mState)
    {
    case kStateRaising:
    case kStateBuildingGrowing:
        BeginSegment(today);
        break;
    case kStateScaffoldGrowing:
        mState = kStateBuildingGrowing;
        mNextPhaseDay = today + mSegmentBuildDays;
        RepositionSparks();
        break;
    case kStateDismantling:
        FinishBuilding();
        break;
    default:
        break;
    }
}

void cVQMConstructionOccupant::BeginSegment(uint32 today)
{
    // Numbers the segment now starting, from 1. With 3 segments, calls 1 to 3 each start one and
    // call 4 starts dismantling.
    ++mSegmentsDone;
    if (mSegmentsDone <= mSegmentCount)
    {
        SendConstructionMessage(kMsgConstructionProgress, true);
        mState = kStateScaffoldGrowing;
        mNextPhaseDay = today + mSegmentScaffoldDays;
    }
    else
    {
        mState = kStateDismantling;
        mNextPhaseDay = today + mRemovalDays;
        // Roof props stand at the scaffold height, which is about to fall.
        RemoveProps(mRoofProps);
        if (mpDust)
            mpDust->StopEffect(true);
    }
    // Runs for both branches, so sparks stop when raising ends and when each building phase ends.
    for (const auto& spark : mSparks)
        if (spark)
            spark->StopEffect(true);
}

void cVQMConstructionOccupant::FinishBuilding()
{
    mState = kStateFinished;
    // Ticks may have stopped short of the last segment's end, so completion is set to full here.
    SetBuildingCompletion(1.0f);
    if (IsFlagSet(kFlagShown))
    {
        if (WL::spRenderer)
            WL::spRenderer->RemoveModel(this);
        ClearFlag(kFlagShown);
    }
    if (WL::spOccupantManager)
        WL::spOccupantManager->RemoveOccupant(AsOccupant(), false, 0);
    if (mpLot)
        mpLot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
    Shutdown();
}

uint32 cVQMConstructionOccupant::CurrentPhaseDays() const
{
    switch (mState)
    {
    case kStateRaising:
        return mRaiseDays;
    case kStateScaffoldGrowing:
        return mSegmentScaffoldDays;
    case kStateBuildingGrowing:
        return mSegmentBuildDays;
    case kStateDismantling:
        return mRemovalDays;
    default:
        return 0;
    }
}

float cVQMConstructionOccupant::CurrentPhaseProgress() const
{
    const uint32 days = CurrentPhaseDays();
    // A phase of no days counts as complete at once, which also avoids a division by zero.
    if (days == 0)
        return 1.0f;
    // The cap holds the end position when ticks run past the phase length, until DoDailySim moves
    // on.
    return std::min(1.0f, float(mPhaseTime) / (float(days) * kPhaseMsPerDay));
}

void cVQMConstructionOccupant::DoAnimationTick(uint32 milliseconds)
{
    mPhaseTime += milliseconds;
    const float p = CurrentPhaseProgress();
    const float ground = GetGroundLevel();
    switch (mState)
    {
    case kStateRaising:
        SetScaffoldHeight(ground + (mBaseHeight - ground) * p);
        break;
    case kStateScaffoldGrowing:
        // The signed cast keeps a count of 0 from wrapping. In segment 2, with height 3 and p =
        // 0.5, the scaffold stands 3 + 1.5 = 4.5 above the base.
        SetScaffoldHeight(mBaseHeight + float(int64(mSegmentsDone) - 1) * sfSegmentHeight +
                          p * sfSegmentHeight);
        break;
    case kStateBuildingGrowing:
        // Segment 2 of 4 at half progress gives (1 + 0.5) / 4 = 0.375.
        if (mSegmentCount != 0)
            SetBuildingCompletion((float(int64(mSegmentsDone) - 1) + p) / float(mSegmentCount));
        break;
    case kStateDismantling:
        // At p = 0 this is the height the last segment reached, so dismantling starts without a
        // jump.
        SetScaffoldHeight(ground + (1.0f - p) * (mBaseHeight - ground + mScaffoldExtraHeight));
        break;
    default:
        return;
    }
    // Depends on the numeric order of the states; reordering them changes when the crane moves.
    if (mState <= kStateBuildingGrowing && mbHasCrane)
        AnimateCrane(milliseconds);
}

void cVQMConstructionOccupant::AnimateCrane(uint32 milliseconds)
{
    mCraneElapsed += milliseconds;
    if (mCraneElapsed < mCraneStateDuration)
    {
        if (mCraneState == kCraneSwinging)
        {
            // The elapsed time is below the duration here, so the divisor is above zero. The cubic
            // starts and ends gently: d = 0.25 gives 2.5 * 0.0625 = 0.156, and d = 0.5 gives 0.5.
            const float d = float(mCraneElapsed) / float(mCraneStateDuration);
            SetCraneYaw(mCraneStartYaw + (mCraneTargetYaw - mCraneStartYaw) * (3.0f - 2.0f * d) * d * d);
        }
        return;
    }
    // Time beyond the end of a state is dropped, not carried into the next.
    mCraneElapsed = 0;
    ChooseNextCraneState();
}

void cVQMConstructionOccupant::ChooseNextCraneState()
{
    switch (mCraneState)
    {
    case kCraneSwinging:
        mCraneState = kCranePausing;
        mCraneStateDuration = kCranePauseMs + sRandom.RandomUint32Uniform(kCranePauseMs);
        break;
    case kCranePausing:
        // The duration is left alone, so waiting lasts as long as the pause before it.
        mCraneState = kCraneWaiting;
        break;
    default:
    {
        // Each swing crosses into the other half of the range.
        mCraneState = kCraneSwinging;
        mCraneStartYaw = mCraneTargetYaw;
        // With limits 1 and 3 the middle is 2: a start at 1 draws its target between 2 and 3, a
        // start at 2 or above between 1 and 2.
        const float middle = (mCraneYawMaximum - mCraneYawMinimum) * 0.5f + mCraneYawMinimum;
        mCraneTargetYaw = middle > mCraneStartYaw
                              ? float(sRandom.RandomDoubleRangeUniform(middle, mCraneYawMaximum))
                              : float(sRandom.RandomDoubleRangeUniform(mCraneYawMinimum, middle));
        // Time grows with the angle: half a turn at 6000 ms per full turn takes 3000 ms. A result
        // of 0 ends the swing on the next tick.
        mCraneStateDuration = uint32(
            std::lround(std::fabs(mCraneTargetYaw - mCraneStartYaw) * sfCraneTimeOfFullRotation / kTwoPi));
        break;
    }
    }
}

void cVQMConstructionOccupant::SetCraneYaw(float yaw)
{
    if (!mpCraneModel)
        return;
    float angle = yaw + std::numbers::pi_v<float>;
    // A saved yaw is outside input: a huge one would never come down by
    // steps of a turn.
    if (!std::isfinite(angle))
        return;
    // A yaw of 4 becomes 7.14 and wraps to 0.86.
    if (angle > kTwoPi)
        angle = std::fmod(angle, kTwoPi);
    cQ3DTransform transform;
    mpCraneModel->GetTransform(transform);
    // SetIdentity would lose the place given by PlaceCraneModel, so the translation and its mask
    // bit are saved first and put back after the rotation.
    const cQ3DVector3 translation = transform.translation;
    const uint8 translated = transform.partMask & cQ3DTransform::kTranslation;
    transform.SetIdentity();
    transform.Rotate({0.0f, 1.0f, 0.0f}, -angle);
    transform.translation = translation;
    transform.partMask |= translated;
    mpCraneModel->SetTransform(transform);
}

void cVQMConstructionOccupant::SetBuildingCompletion(float fraction)
{
    if (!mpBuilding || mpBuilding->GetCompletionPercent().GetFraction() == fraction)
        return;
    // Stored before the message is posted, so a listener that asks the building gets the new
    // value.
    mpBuilding->SetCompletionPercent(VQMPercentage(fraction));
    if (!WL::spMS2)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgBuildingCompletion);
    // Listeners take the first pointer as an occupant.
    message->SetVoid1(mpBuilding->AsOccupant());
    message->SetIHBUnknown(mpBuilding);
    WL::spMS2->MessagePost(message, false);
}
