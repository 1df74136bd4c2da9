/*
 * Runs the traffic simulation as a loop of numbered states, worked off a few milliseconds at a
 * time. DoDailySimulation handles a change of date first, then lets WorkOnSimCycle work on the
 * state in mCyclePhase; when that state finishes, the next one is looked up and EnterCycleState
 * prepares it. From 0 the path is 16, 17, 18, 15, 2, 4, 5, 11, 3, 7, 6, 10, 12, 13, 19, 8 and back
 * to 0. A state that runs out of time keeps its position in members and goes on at the next call,
 * without being entered again.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// The day's share of the cycle's work.
constexpr float kCycleDailyMilliseconds = 4.0f;

// The state after each of the twenty; state 10 skips to 13 while the
// subnetworks are clean.
constexpr uint8 kCycleNextState[cVQMTrafficSimulator::kCycleStateCount] = {
    16, 14, 4, 7, 5, 11, 10, 6, 0, 0, 12, 3, 13, 19, 15, 2, 17, 18, 15, 8};
constexpr uint32 kCycleStateCreateMaps = 2;
constexpr uint32 kCycleStateUpdateNeighborConnections = 11;
constexpr uint32 kCycleStateRefreshCommuteMap = 10;
constexpr uint32 kCycleStateUpdateSubnetworkInfo = 13;
constexpr uint32 kCycleStateConfirmTrips = 16;
constexpr uint32 kCycleStateReRouteTrips = 17;
constexpr uint32 kCycleStateFullTrips = 18;

// The trip states spread their work over about this many days.
constexpr uint32 kCycleConfirmShares = 20;
constexpr uint32 kCycleSearchShares = 18;

// The line items that book the last pass's incomes.
constexpr uint32 kCycleTransitIncomeLineItem = 2;
constexpr uint32 kCycleRoadIncomeLineItem = 5;

// Negative, so a maximum started from it gives way to the first value of 0 or more.
constexpr float kCycleNoRunningMaximum = -1.0f;
// Above any usage ratio, which is at most 1.
constexpr float kCycleNoRunningMinimum = 1.01f;

// Relies on the three trip states having consecutive numbers.
bool IsCycleTripState(uint32 state)
{
    return state >= kCycleStateConfirmTrips && state <= kCycleStateFullTrips;
}
} // namespace

// mState is 0 before the first cell, 1 during the walk and 2 when nothing is left.
void cVQMTrafficSimulator::ScanningIterator::Reset()
{
    mX = mZ = 0;
    const bool startOutside = mX0 > 0 || mZ0 > 0 || mX1 < 0 || mZ1 < 0;
    mState = startOutside ? 2 : 0;
}

// Walks x fastest. With both axes from 0 to 2 and a step of 2 it gives (0,0), (2,0), (0,2), (2,2)
// and then false, which leaves x and z untouched. The first cell is given without a check against
// the bounds, so Reset has to rule out a start outside them.
bool cVQMTrafficSimulator::ScanningIterator::Next(int32& x, int32& z)
{
    if (mState == 2)
        return false;
    if (mState == 0)
        mState = 1;
    else if ((mX += mStep) > mX1)
    {
        mX = mX0;
        if ((mZ += mStep) > mZ1)
        {
            mState = 2;
            return false;
        }
    }
    x = mX;
    z = mZ;
    return true;
}

void cVQMTrafficSimulator::BoundaryIterator::Reset()
{
    mX = mX0;
    mZ = mZ0;
    mState = 0;
}

// Returns true when the day's share is done, either because the state just entered closes the day
// or because a trip state has reached its mark. False means that the time ran out or the current
// state is still short of its mark.
bool cVQMTrafficSimulator::DoDailySimulation()
{
    const cVQMLimitTimer timer(kCycleDailyMilliseconds);
    ReadSimDate();
    for (;;)
    {
        if (timer.IsExpired())
            return false;
        if (!WorkOnSimCycle(timer))
            return IsDayShareDone();
        if (EnteredStateEndsDay())
            return true;
    }
}

// A repeated call on the same day of the month stops at the comparison, so StartNewDay runs once
// for each change of day.
void cVQMTrafficSimulator::ReadSimDate()
{
    cIVQMSimulator* simulator = mpCity ? mpCity->GetSimulator() : nullptr;
    if (!simulator)
        return;
    int dayOfMonth = 0;
    simulator->GetSimDate(nullptr, nullptr, &dayOfMonth, nullptr, nullptr);
    if (dayOfMonth == mLastDayOfMonth)
        return;
    mLastDayOfMonth = dayOfMonth;
    StartNewDay(dayOfMonth, simulator->GetSimDateNumber());
}

// Looks at the state just entered and also sets up the pacing of the trip states, so it has to run
// once after each entry and before IsDayShareDone is asked about that state.
bool cVQMTrafficSimulator::EnteredStateEndsDay()
{
    switch (mCyclePhase)
    {
    case kCycleStateCreateMaps:
    case kCycleStateUpdateNeighborConnections:
        // The expensive map states begin on a day of their own.
        return true;
    case kCycleStateConfirmTrips:
        // mSourcesCompleted is zeroed on entering state 18, so here it still holds the count left
        // by the last pass, which serves as the estimate for this one.
        StartTripPacing(mSourcesCompleted, kCycleConfirmShares);
        mTripsToReRoute = 0;
        mTripsNeedingFullSearch = 0;
        mConfirmedTrips = 0;
        std::fill(std::begin(mTripCounters), std::end(mTripCounters), 0u);
        return false;
    case kCycleStateReRouteTrips:
        StartTripPacing(mTripsToReRoute, kCycleSearchShares);
        mReRoutedTrips = 0;
        return true;
    case kCycleStateFullTrips:
        StartTripPacing(mTripsNeedingFullSearch, kCycleSearchShares);
        mSourcesCompleted = 0;
        return true;
    default:
        return false;
    }
}

// A total of 100 with 18 shares gives 100 / 18 = 5 steps. A total below the shares, 0 included,
// gives one step, so IsDayShareDone never divides by zero.
void cVQMTrafficSimulator::StartTripPacing(uint32 total, uint32 shares)
{
    mTotal = total;
    mStepCount = total < shares ? 1 : total / shares;
    mProcessedCount = 0;
    mStep = 0;
}

bool cVQMTrafficSimulator::IsDayShareDone()
{
    if (!IsCycleTripState(mCyclePhase) || mStep >= mStepCount)
        return false;
    // With a total of 100 in 5 steps the days end at 20, 40, 60 processed and so on. The product
    // is taken in 64 bits because two 32-bit factors could overflow. A trip split during the full
    // search raises mTotal and so moves the later marks.
    if (mProcessedCount < uint64(mTotal) * (mStep + 1) / mStepCount)
        return false;
    ++mStep;
    return true;
}

void cVQMTrafficSimulator::StartNewDay(int dayOfMonth, uint32 dayNumber)
{
    if (dayOfMonth == 1)
        BookLastPassIncome();
    // A group count of 0 means one group; a period shorter than the group
    // count still re-rolls one group a day.
    const uint32 groups = std::max(mTuning.mLotGroupCount, 1u);
    // A period of 90 days with 30 groups gives 3, so a group is drawn on every third day number.
    // Both lower limits of 1 keep the divisions away from zero.
    const uint32 daysPerGroup = std::max(mTuning.mLotUpdatePeriod / groups, 1u);
    if (dayNumber % daysPerGroup == 0)
        RerollLotGroup();
}

// The month can turn in the middle of a pass, while mTransitIncome and mRoadIncome are still being
// summed, so the figures kept from the last pass are booked. The cast drops the fraction for the
// line items; mLastMonthlyIncome keeps it, and is set even without budgets.
void cVQMTrafficSimulator::BookLastPassIncome()
{
    if (cIVQMLineItem* item =
            mpMassTransitBudget ? mpMassTransitBudget->GetLineItem(kCycleTransitIncomeLineItem) : nullptr)
        item->SetIncome(int64(mLastTransitIncome));
    if (cIVQMLineItem* item = mpRoadsBudget ? mpRoadsBudget->GetLineItem(kCycleRoadIncomeLineItem) : nullptr)
        item->SetIncome(int64(mLastRoadIncome));
    mLastMonthlyIncome = mLastTransitIncome + mLastRoadIncome;
}

void cVQMTrafficSimulator::RerollLotGroup()
{
    cIVQMLotManager* lots = WL::spLotManager;
    // The draws go to the cells in the order of their place, not in the
    // order the lots joined the group, which a reopened city does not know.
    std::vector<std::pair<uint8, uint8>> cells;
    const auto [first, last] = mLotGroups.equal_range(mCurrentLotGroup);
    // Without a lot manager or a random generator no cell is collected, so neither is used below,
    // yet the group still moves on.
    for (auto entry = first; lots && mpRandom && entry != last; ++entry)
        cells.push_back(entry->second);
    // Pairs sort by x and then by z, which gives each lot the same draw for the same random
    // sequence.
    std::sort(cells.begin(), cells.end());
    for (const auto& [x, z] : cells)
    {
        // A cell without a lot, or whose lot has no property holder, is passed over and uses up no
        // draw.
        cIVQMLot* lot = lots->GetLot(x, z, false);
        if (cIKZPropertyHolder* holder = lot ? lot->AsPropertyHolder() : nullptr)
            cKZPropertyHelp::SetPropertyValue(holder, kPropLotTrafficRandom,
                                              uint8(mpRandom->RandomUint32Uniform(100)));
    }
    mCurrentLotGroup = (mCurrentLotGroup + 1) % std::max(mTuning.mLotGroupCount, 1u);
}

// Returns true once a state is finished and the next one entered; false leaves mCyclePhase as it
// is, to be worked on again.
bool cVQMTrafficSimulator::WorkOnSimCycle(const cVQMLimitTimer& timer)
{
    // Waiting intersection changes are applied before the state's work, so that no state runs on
    // the old data of that rectangle.
    if (mbIntersectionUpdatePending)
    {
        UpdateIntersectionData(mIntersectionUpdateRect.x1, mIntersectionUpdateRect.z1,
                               mIntersectionUpdateRect.x2, mIntersectionUpdateRect.z2);
        mbIntersectionUpdatePending = false;
    }
    if (!DoCycleStateWork(mCyclePhase, timer))
        return false;
    // A state outside the table (from a damaged record) starts a new pass.
    uint32 next = mCyclePhase < kCycleStateCount ? kCycleNextState[mCyclePhase] : 0;
    if (mCyclePhase == kCycleStateRefreshCommuteMap && !mbSubnetworksDirty)
        next = kCycleStateUpdateSubnetworkInfo;
    // Entered only after the choice above, because entering state 12 clears the dirty flag which
    // that choice reads.
    EnterCycleState(next);
    return true;
}

// True means the state is finished. A number outside the table also counts as finished, which lets
// WorkOnSimCycle lead it back to state 0.
bool cVQMTrafficSimulator::DoCycleStateWork(uint32 state, const cVQMLimitTimer& timer)
{
    // States whose result is not used finish in one step.
    switch (state)
    {
    case 0:
        WorkOnStartRecalc(timer);
        return true;
    case 2:
        return WorkOnCreateMaps(timer);
    case 3:
        DecayTransitSwitchUsage();
        return true;
    case 4:
        return WorkOnCreateFinalMap(timer);
    case 5:
        return WorkOnClearTripDestinations(timer);
    case 6:
        return WorkOnReduceEdgeDensities(timer);
    case 7:
        return WorkOnDumpEdgeDensities(timer);
    case 8:
        WorkOnFinalCalculations(timer);
        return true;
    case 10:
        return WorkOnRefreshCommuteMap(timer);
    case 11:
        WorkOnUpdateNeighborConnections(timer);
        return true;
    case 12:
        return WorkOnUpdateSubnetworks(timer);
    case 13:
        return WorkOnUpdateSubnetworkInfo(timer);
    case 15:
        return WorkOnFinishTripMap(timer);
    case 16:
        return WorkOnConfirmTrips(timer);
    case 17:
        return WorkOnReRouteTrips(timer);
    case 18:
        return WorkOnFullTrips(timer);
    case 19:
        return WorkOnFerryRoutes(timer);
    default:
        // 1, 9 and 14 have no work.
        return true;
    }
}

// Does the one-time preparation of a state. It must stay out of the work methods, since those are
// called again after each interruption and would start over.
void cVQMTrafficSimulator::EnterCycleState(uint32 state)
{
    mCyclePhase = uint8(state);
    switch (state)
    {
    case 1:
        ResetLotIterator();
        break;
    case 2:
        ResetCellScanner();
        ResetWorkingStatistics();
        if (mpRoadLoadMap)
            mpRoadLoadMap->SetTractValues(0);
        break;
    case 4:
        ResetCellScanner();
        // Copied on leaving state 2, because the next entry into state 2 zeroes the road load map.
        CopyRoadLoadToCommercialTraffic();
        break;
    case 5:
    case 6:
        ResetCellScanner();
        break;
    case 7:
        mEdgeDensityPublishCursor = 0;
        break;
    case 10:
        std::fill(std::begin(mDestinationCounts), std::end(mDestinationCounts), 0u);
        ResetCellScanner();
        break;
    case 12:
        ClearSubnetworks();
        // The numbers follow from the routing graph alone, and every change
        // to the graph sets the flag again: until then the passes keep these
        // numbers instead of finding the same ones once more.
        mbSubnetworksDirty = false;
        break;
    case 13:
        StartWorkingSubnetworks();
        ResetCellScanner();
        break;
    case 14:
        if (mpBorderIterator)
            mpBorderIterator->Reset();
        break;
    case 15:
        ResetLotIterator();
        mDesiredLotInsertionX = mDesiredLotInsertionZ = 0;
        mbFetchNextSource = true;
        break;
    case 16:
    case 17:
        PrepareTripSearch();
        break;
    case 18:
        PrepareTripSearch();
        // Starts the full search's counts at zero; they are swapped into mTripCounts when the
        // whole walk is done.
        mWorkingTripCounts.assign(kTravelTypes, 0);
        break;
    case 19:
        RollFerryTerminalsOver();
        CollectFerryConnectionCells();
        mFerryCursorA = mFerryTerminals.begin();
        mFerrySubState = 0;
        break;
    default:
        break;
    }
}

// The grid data is an array of columns, so each x is one block of rows, and with uint8 cells the
// row count is also the byte count. The smaller size on each axis keeps the copy inside both
// grids.
void cVQMTrafficSimulator::CopyRoadLoadToCommercialTraffic()
{
    if (!mpRoadLoadMap || !mpCommercialTrafficMap)
        return;
    const cIVQMSimGrid<uint8>& from = *mpRoadLoadMap;
    const uint8* const* source = from.GetGridData();
    uint8** target = mpCommercialTrafficMap->GetGridData();
    const int32 columns = std::min(from.GetTractCountX(), mpCommercialTrafficMap->GetTractCountX());
    const size_t rows = size_t(std::min(from.GetTractCountZ(), mpCommercialTrafficMap->GetTractCountZ()));
    for (int32 x = 0; x < columns && rows > 0; ++x)
        std::memcpy(target[x], source[x], rows);
}

void cVQMTrafficSimulator::ResetWorkingStatistics()
{
    // Slot 1 is the working set. Slot 0 is not touched here, so its figures outlast the start of
    // new maps.
    TrafficStats& working = mTrafficStats[1];
    std::fill(std::begin(working.mNetworks), std::end(working.mNetworks), NetworkStatistics());
    working.mFlaggedPieces = NetworkStatistics();
    std::fill(std::begin(working.mCellCounts), std::end(working.mCellCounts), uint16(0));
    for (TransitSwitchStatistics& kind : working.mTransitSwitches)
    {
        kind = TransitSwitchStatistics();
        kind.mLeastUsedRatio = kCycleNoRunningMinimum;
    }
    std::fill(std::begin(mWorkingStatistics.mRunningMaximum), std::end(mWorkingStatistics.mRunningMaximum),
              kCycleNoRunningMaximum);
    std::fill(std::begin(mWorkingStatistics.mRecordCount), std::end(mWorkingStatistics.mRecordCount), 0u);
}

void cVQMTrafficSimulator::ResetCellScanner()
{
    if (mpCellIterator)
        mpCellIterator->Reset();
}

void cVQMTrafficSimulator::ResetLotIterator()
{
    if (mpLotIterator)
        mpLotIterator->Rewind();
}

// Clears the sums that the pass builds up, so it must finish before the trip states, which follow
// it in the table.
bool cVQMTrafficSimulator::WorkOnStartRecalc(const cVQMLimitTimer&)
{
    cIVQMSimulator* simulator = mpCity ? mpCity->GetSimulator() : nullptr;
    mPassStartDay = simulator ? simulator->GetSimDateNumber() : 0;
    mTransitIncome = 0.0;
    mRoadIncome = 0.0;
    std::fill(std::begin(mMaxCapacityTotals), std::end(mMaxCapacityTotals), 0u);
    std::fill(std::begin(mTripsWanted), std::end(mTripsWanted), 0u);
    std::fill(std::begin(mTripsRouted), std::end(mTripsRouted), 0u);
    mCommuteLengthSum = 0.0f;
    mCommuteCount = 0;
    mFreightLengthSum = 0.0f;
    mFreightCount = 0;
    // Runs through 0, 1, 2, 3 and back to 0.
    mPassCounter = (mPassCounter + 1) % 4;
    RecalculateNeighborConnectionCapacities();
    return true;
}

bool cVQMTrafficSimulator::WorkOnUpdateSubnetworkInfo(const cVQMLimitTimer& timer)
{
    if (!UpdateSubnetworkInfo(timer, mpCellIterator.get()))
        return false;
    // The working records are made anew when the state is next entered.
    mSubnetworks.swap(mWorkingSubnetworks);
    return true;
}

void cVQMTrafficSimulator::PostTrafficMessage(uint32 type)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // SetVoid1 takes a bare pointer without its type, so the conversion to the interface is made
    // first; a receiver has to cast back to exactly this interface.
    cIVQMTrafficSimulator* self = this;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetVoid1(self);
    message->SetIHBUnknown(self);
    server->MessagePost(message, false);
}
