/*
 * Runs the destruction as a state machine driven by animation ticks. DoAnimationTick hands each
 * tick to the current state: block removal follows the tuning curve, the smoke screen waits its
 * time and then clears the whole city, and the clean-up waits for the finale effect. States move
 * forward only, and GoToEndState closes the sequence. ObliterateCellRect serves both the single
 * blocks and the final sweep, and mpFilter decides in both what is spared.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/City/cVQMObliterateCity.h"
#include "VQM000App/City/cVQMObliterateOccupantFilter.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
constexpr const char* kObliterateSparklesEffect = "sparkles_on_demolish";
constexpr const char* kObliterateFinaleEffect = "obliterate_finale";
} // namespace

int32 cVQMObliterateCity::ClusterWidth()
{
    return std::max<int32>(kClusterWindowWidth, 1);
}

void cVQMObliterateCity::DoAnimationTick(uint32 microseconds)
{
    // Ticks may still arrive after the end and must not start any work.
    if (mState == kStateEnd)
        return;
    // This total paces the block removal alone; the later states count from their own start.
    mElapsedTime += microseconds;
    switch (mState)
    {
    case kStateIsolatedRemoval:
        DoIsolatedRemoval();
        break;
    case kStateSmokeScreenForming:
        DoSmokeScreenForming(microseconds);
        break;
    case kStateFinalCleanUp:
        DoFinalCleanUp(microseconds);
        break;
    default:
        break;
    }
}

void cVQMObliterateCity::DoIsolatedRemoval()
{
    const float seconds = float(mElapsedTime) / 1000000.0f;
    if (seconds >= kMaxSecsBeforeTotalBlowUp)
    {
        StartSmokeScreenFormingState();
        return;
    }
    // The curve gives the total of blocks due by now, not the number for this tick. An output of
    // 12.7 with 9 done removes three blocks, so a long tick catches up, and a flat or falling
    // curve removes none.
    const int32 target = int32(kNumClustersVsTime.GetOutputValue(seconds));
    if (target <= mClustersDone)
        return;
    const int32 count = target - mClustersDone;
    mClustersDone = target;
    for (int32 i = 0; i < count; ++i)
        if (!RemoveNextBlock())
        {
            // The blocks ran out before the curve's time did, so there is no reason to wait for
            // the limit.
            StartSmokeScreenFormingState();
            return;
        }
}

bool cVQMObliterateCity::RemoveNextBlock()
{
    int32 bx = 0, bz = 0;
    if (!mBlocks.Next(bx, bz))
        return false;
    // The quiet test has to look at the block before ObliterateCellRect empties it. It is skipped,
    // along with its occupant search, for the first block and once the quiet run is past its
    // limit.
    const VQMRect<int> cells = BlockCells(bx, bz);
    // The first block always sparkles, and so does one after a run of quiet ones.
    if (mBlocksDone > 0 && mQuietBlocks <= kMaxQuietBlocks && IsBlockQuiet(cells))
        ++mQuietBlocks;
    else
    {
        mQuietBlocks = 0;
        CreateParticleEffect(kObliterateSparklesEffect, cells, 0.0f, false, nullptr);
    }
    ObliterateCellRect(cells, false);
    ++mBlocksDone;
    return true;
}

VQMRect<int> cVQMObliterateCity::BlockCells(int32 bx, int32 bz) const
{
    const int32 width = ClusterWidth();
    const int32 x1 = bx * width, z1 = bz * width;
    // The end cells are inclusive and clipped to the city: at width 10 with last cell 63, block 6
    // covers 60 to 63 instead of 60 to 69.
    return {x1, z1, std::min(x1 + width - 1, mMaxCellX), std::min(z1 + width - 1, mMaxCellZ)};
}

bool cVQMObliterateCity::IsBlockQuiet(const VQMRect<int>& rect)
{
    if (!mpOccupantManager)
        return true;
    // The search uses the same filter as the demolition, so a block holding just flora or fires
    // counts as quiet.
    ilist<cIVQMOccupant*> found;
    const int min[2] = {rect.x1, rect.z1};
    const int max[2] = {rect.x2, rect.z2};
    mpOccupantManager->GetOccupantsByStandardCityCells(found, min, max, mpFilter, 1);
    // The answer is taken before the list is released.
    const bool quiet = found.empty();
    mpOccupantManager->ReleaseOccupantList(found);
    return quiet;
}

void cVQMObliterateCity::ObliterateCellRect(const VQMRect<int>& rect, bool dezone)
{
    // A city without cells has nothing to take.
    if (rect.x2 < rect.x1 || rect.z2 < rect.z1)
        return;
    VQMCellRegion<int> region(rect);
    region.SetRectInclusion(rect, true);
    if (mpDemolition)
        mpDemolition->DemolishRegion(true, region, cIVQMDemolition::kPrivilegeSystem, kDemolishFlags, false,
                                     mpFilter, nullptr, nullptr, nullptr, 0, 0);
    // Single blocks keep their zones while the removal runs; the final sweep over the whole city
    // passes true and clears them.
    if (dezone && mpZoneManager)
        mpZoneManager->PlaceZone(region, cIVQMZoneManager::kUnzoned, true, true, true, true, false, nullptr,
                                 nullptr, nullptr);
}

void cVQMObliterateCity::StartSmokeScreenFormingState()
{
    mState = kStateSmokeScreenForming;
    mSmokeScreenTime = 0;
    // If the effect can't be created, mpFinaleEffect stays null. The smoke screen time still runs,
    // and the first clean-up tick then ends the sequence.
    if (CreateParticleEffect(kObliterateFinaleEffect, mCityRect, 0.0f, true, &mpFinaleEffect) &&
        mpFinaleEffect)
        mpFinaleEffect->SetFinishNotifyMessage(kMsgFinaleFinished, 0);
}

void cVQMObliterateCity::DoSmokeScreenForming(uint32 microseconds)
{
    // The tick that entered this state isn't counted. With a limit of 250000 and ticks of 100000,
    // the third one passes it.
    mSmokeScreenTime += microseconds;
    if (mSmokeScreenTime < kSmokeScreenFormationTime)
        return;
    mState = kStateFinalCleanUp;
    // This takes what the blocks left behind across the city, before the demolition below also
    // removes the zones. Both go by mpFilter.
    if (mpOccupantManager)
        mpOccupantManager->RemoveOccupants(mpFilter, true, 0);
    ObliterateCellRect(mCityRect, true);
    mCleanUpTime = 0;
}

void cVQMObliterateCity::DoFinalCleanUp(uint32 microseconds)
{
    mCleanUpTime += microseconds;
    if (mCleanUpTime >= kMaxCleanUpMicroseconds)
        ReleaseFinaleEffect(false);
    // Null here means that the finale never started or has just run out of time; one that finishes
    // in time ends the sequence through DoMessage.
    if (!mpFinaleEffect)
        GoToEndState();
}

void cVQMObliterateCity::GoToEndState()
{
    // The finish message and the clean-up tick both lead here, and this test lets the end message
    // go out once.
    if (mState == kStateEnd)
        return;
    // The state changes before EndInput, so anything that call sets off already finds the sequence
    // over.
    mState = kStateEnd;
    EndInput();
    VQMPostMessage2(kMsgCityObliterated, 0, 0, 0, 0, nullptr);
}

void cVQMObliterateCity::ReleaseFinaleEffect(bool stopHard)
{
    if (!mpFinaleEffect)
        return;
    // Shutdown cuts the effect off hard; a finale that finished or ran out of time fades softly.
    mpFinaleEffect->Stop(stopHard ? cIVQMVisualEffect::kTransitionHard : cIVQMVisualEffect::kTransitionSoft);
    mpFinaleEffect->Release();
    mpFinaleEffect = nullptr;
}

bool cVQMObliterateCity::CreateParticleEffect(const char* name, const VQMRect<int>& cells, float heightOffset,
                                              bool keep, cIVQMVisualEffect** out)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cITRNTerrain* terrain = WL::spTerrain;
    cIVQMVisualEffect* effect = nullptr;
    if (!effects || !terrain || !effects->CreateVisualEffect(name, &effect) || !effect)
        return false;
    const float x = float(cells.x1 + cells.x2) * 8.0f;
    const float z = float(cells.z1 + cells.z2) * 8.0f;
    cQ3DTransform source;
    // The effect stands on the terrain: cells 8 to 15 give x = 23 * 8 = 184, and the altitude is
    // read at that same point.
    source.translation.SetValues(x, terrain->GetAltitude(x, z) + heightOffset, z);
    source.partMask = cQ3DTransform::kTranslation;
    effect->SetSourceTransform(source);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    // A kept effect passes its reference to the caller, who must release it, as
    // ReleaseFinaleEffect does. Otherwise the reference is dropped here once the effect has
    // started.
    if (keep && out)
        *out = effect;
    else
        effect->Release();
    return true;
}
