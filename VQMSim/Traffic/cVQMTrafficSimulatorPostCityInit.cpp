// A city made or loaded: the whole graph and its subnetworks are rebuilt,
// and the cycle takes up its work where the saved state left it.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr uint8 kSwitchHasEntrance = 0x04;
// Lots per day share of the trip states' pacing.
constexpr uint32 kLotsPerPacingStep = 18;

// Runs a resumable step to its end.
template <class Step> void RunToCompletion(Step step)
{
    // Steps return false when their time runs out and expect to be called again. With this limit
    // they rarely stop early, and the loop covers the case where they do; a step that never
    // returns true would hang here.
    const cVQMLimitTimer unlimited(std::numeric_limits<float>::max());
    while (!step(unlimited))
    {
    }
}
} // namespace

void cVQMTrafficSimulator::DoPostCityInit()
{
    RereadTransitSwitches();
    DoConnectionsChanged(0, 0, mMaxCellX, mMaxCellZ);
    AddAllNeighborConnections();
    ClearRingDestinationsWithoutExit();
    RebuildSubnetworks();
    // Has to come before ResumeCycleState, which chooses what to restart by mCyclePhase. Phase 8
    // has no case there, so such a city simply continues from it.
    if (mCyclePhase == 12 || mCyclePhase == 13)
        mCyclePhase = 8;
    UpdateTransitFundingEffect();
    ResumeCycleState();
    RebuildLotGroups();
    // A loaded city carries on with the pacing its record saved: paced
    // afresh, a state part-way through its trips would end on another day.
    cIVQMLotManager* lots = WL::spLotManager;
    // Whole-number division: 1000 lots give 55, and fewer than 18 give 0, as does a missing lot
    // manager.
    if (!mbRecordLoaded)
        mStepCount = lots ? lots->GetLotCount() / kLotsPerPacingStep : 0;
    UpdateMassTransitBudget();
    UpdateRoadsBudget();
}

void cVQMTrafficSimulator::RereadTransitSwitches()
{
    for (auto& [id, transitSwitch] : mTransitSwitches)
    {
        ReadTransitSwitchRules(transitSwitch);
        // A switch whose kind has no entrance loses any recorded one. The others keep theirs, and
        // only a missing entrance is worked out again, which needs the occupant.
        if (!(transitSwitch.mKindMask & kSwitchHasEntrance))
        {
            transitSwitch.mbHasEntrance = false;
            continue;
        }
        if (transitSwitch.mbHasEntrance || !transitSwitch.mpOccupant)
            continue;
        VQMRect<int> cells;
        transitSwitch.mpOccupant->GetBoundingCityCells(cells);
        transitSwitch.mbHasEntrance = true;
        // The low corner of the occupant's cells becomes the entrance: cells (10, 20) to (12, 22)
        // give (10, 20).
        transitSwitch.mEntranceX = uint8(cells.x1);
        transitSwitch.mEntranceZ = uint8(cells.z1);
    }
}

void cVQMTrafficSimulator::ClearRingDestinationsWithoutExit()
{
    if (mDestinationFlags.empty())
        return;
    // Both loops go one cell past the city on each side, and the test keeps only that ring. A 64
    // by 64 city visits 66 by 66 cells and considers 260 of them.
    for (int x = -1; x <= mCellCountX; ++x)
        for (int z = -1; z <= mCellCountZ; ++z)
            if ((x < 0 || z < 0 || x == mCellCountX || z == mCellCountZ) && !HasMapExit(x, z))
                mDestinationFlags[DestinationFlagIndex(x, z)] = 0;
}

void cVQMTrafficSimulator::RebuildSubnetworks()
{
    // Runs first because mSubnetworkCount sizes the working list, which starts from blank entries
    // so that no old totals are carried in.
    UpdateSubnetworks();
    mWorkingSubnetworks.assign(mSubnetworkCount, SubnetworkInfo());
    // A local iterator covers the city, so the position of the cycle's own mpCellIterator is not
    // disturbed.
    ScanningIterator wholeCity;
    wholeCity.mX1 = mMaxCellX;
    wholeCity.mZ1 = mMaxCellZ;
    wholeCity.Reset();
    RunToCompletion([&](const cVQMLimitTimer& timer) { return UpdateSubnetworkInfo(timer, &wholeCity); });
    // Copied only once the scan is complete, so mSubnetworks never holds half-finished totals.
    mSubnetworks = mWorkingSubnetworks;
}

void cVQMTrafficSimulator::UpdateTransitFundingEffect()
{
    const float funding =
        mpMassTransitBudget ? mpMassTransitBudget->GetFundingPercentage().GetFraction() : 0.0f;
    // The curve takes a percentage, so a fraction of 0.8 is looked up at 80; without a budget it
    // is looked up at 0.
    mTransitFundingEffect = mTuning.mTransitFundingEffectCurve.GetOutputValue(funding * 100.0f);
}

// Rebuilds the working state that the saved phase needs, such as iterator positions. Phases
// without a case carry on as they are.
void cVQMTrafficSimulator::ResumeCycleState()
{
    switch (mCyclePhase)
    {
    case 1:
    case 14:
        RedoDestinationWork();
        break;
    case 15:
        ResumeLotIteration();
        break;
    case 16:
    case 17:
    case 18:
        ResumeTripSources();
        break;
    case 19:
        // Ferry routing starts over: every terminal is marked again and the cursor is set to the
        // start of the present list.
        for (FerryTerminal& terminal : mFerryTerminals)
            terminal.mbNeedsRouting = true;
        mFerrySubState = 0;
        mFerryCursorA = mFerryTerminals.begin();
        break;
    default:
        break;
    }
}

void cVQMTrafficSimulator::RedoDestinationWork()
{
    // WorkOnRefreshCommuteMap adds to these counts, so without zeroing them lots would be counted
    // on top of the saved numbers.
    std::fill(std::begin(mDestinationCounts), std::end(mDestinationCounts), 0u);
    if (mpCellIterator)
    {
        // Both scans move the same iterator, so it is reset before each; otherwise the second
        // would start where the first ended.
        mpCellIterator->Reset();
        RunToCompletion([this](const cVQMLimitTimer& timer) { return WorkOnClearTripDestinations(timer); });
        mpCellIterator->Reset();
        RunToCompletion([this](const cVQMLimitTimer& timer) { return WorkOnRefreshCommuteMap(timer); });
    }
    // The destination work is complete, but the cycle still begins again from phase 0.
    mCyclePhase = 0;
}

void cVQMTrafficSimulator::ResumeLotIteration()
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* resumeAt = lots ? lots->GetLot(mDesiredLotInsertionX, mDesiredLotInsertionZ, false) : nullptr;
    if (!mpLotIterator || !resumeAt)
        return;
    mpLotIterator->Rewind();
    cIVQMLot* lot = nullptr;
    // Stops just after the lot at the saved position, so the next GetNext gives the lot that
    // follows it. If the lot is not in the list, the iteration starts from the beginning.
    while (mpLotIterator->GetNext(lot))
        if (lot == resumeAt)
            return;
    mpLotIterator->Rewind();
}

void cVQMTrafficSimulator::ResumeTripSources()
{
    mTripParams.mSearchPhase = 0;
    mTripParams.mpSource = nullptr;
    mbFetchNextSource = true;
    ResetTrafficSourceIterator();
    if (!mpTrafficSourceIterator)
        return;
    cJXAutoRefCount<cIVQMTrafficSource> source;
    int16 x = 0;
    int16 z = 0;
    while (mpTrafficSourceIterator->GetNext(reinterpret_cast<cIVQMTrafficSource**>(source.AsPPVoidParam()), x,
                                            z))
    {
        // Sources are matched by position. The one found is put back as the current source, and
        // mbFetchNextSource is turned off so that it is not passed over for the next.
        if (x == mDesiredLotInsertionX && z == mDesiredLotInsertionZ)
        {
            mTripParams.mpSource = source;
            mbFetchNextSource = false;
            return;
        }
        // Lets go of the source before GetNext writes into the pointer again.
        source = nullptr;
    }
    // The search has used up the iterator, so it is reset and the trips start from the first
    // source.
    ResetTrafficSourceIterator();
}

void cVQMTrafficSimulator::RebuildLotGroups()
{
    mLotGroups.clear();
    cIVQMLotManager* lots = WL::spLotManager;
    cVQMSafeListIterator<cIVQMLot*>* iterator = lots ? lots->GetSafeLotIterator() : nullptr;
    if (!iterator)
        return;
    cIVQMLot* lot = nullptr;
    while (iterator->GetNext(lot))
    {
        uint32 group = 0;
        // Lots without the group property belong to no group and are left out.
        if (!lot || !cKZPropertyHelp::GetPropertyValue(lot->AsPropertyHolder(), kPropLotTrafficGroup, group))
            continue;
        int x = 0;
        int z = 0;
        lot->GetLocation(x, z);
        mLotGroups.emplace(group, std::make_pair(uint8(x), uint8(z)));
    }
    // The iterator was obtained for this walk alone and has to be released after it.
    iterator->Release();
}
