/*
 * Walks the traffic sources, lots first and then neighbour connections, and moves their trips from
 * one state to the next within a time limit. A trip to be rerouted ends as routed, failed or left
 * for the full search, and the full search may split a trip in two. PrepareTripSearch must run
 * before each walk. Between calls mTripParams holds the current source and search phase, and
 * mbFetchNextSource stays false until that source is finished, so an interrupted search goes on
 * where it stopped.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"

#include <algorithm>
#include <array>
#include <iterator>

// States 16 to 18 of the cycle: every traffic source's trips are confirmed,
// searched again toward their known destination, and searched afresh.

namespace
{
// Any result other than these two counts as a failed search.
constexpr int kCycleSearchFound = 1;
constexpr int kCycleSearchUnfinished = 2;

// Either entry may be null, so callers test each one.
std::array<cIVQMPathFinder*, 2> CycleTripPathFinders(const cVQMTrafficSimulator::StandardTripParams& params)
{
    return {params.mpPathFinder, params.mpPathFinder2};
}
} // namespace

// The histories are static and so outlast the limit timers, which are made anew at each call.
cVQMDynamicLimitTimer::History cVQMTrafficSimulator::sTimerHistoryConfirmTrips;
cVQMDynamicLimitTimer::History cVQMTrafficSimulator::sTimerHistoryRerouteTrips;
cVQMDynamicLimitTimer::History cVQMTrafficSimulator::sTimerHistoryFullTrips;
cVQMDynamicLimitTimer::History cVQMTrafficSimulator::sTimerHistoryFerryRoutes;

cVQMTrafficSimulator::TrafficSourceIterator::~TrafficSourceIterator()
{
    if (mpLotIterator)
        mpLotIterator->Release();
}

// Hands out a source with a reference added, which the caller must release, together with the
// lot's location or the x1, z1 corner of the connection's cells. On false the outputs are left as
// they were.
bool cVQMTrafficSimulator::TrafficSourceIterator::GetNext(cIVQMTrafficSource** source, int16& x, int16& z)
{
    while (!mbLotsDone)
    {
        cIVQMLot* lot = nullptr;
        if (!mpLotIterator || !mpLotIterator->GetNext(lot))
        {
            mbLotsDone = true;
            break;
        }
        cIVQMTrafficSource* lotSource = lot ? lot->AsTrafficSource() : nullptr;
        if (!lotSource)
            continue;
        int lotX = 0;
        int lotZ = 0;
        lot->GetLocation(lotX, lotZ);
        x = int16(lotX);
        z = int16(lotZ);
        lotSource->AddRef();
        *source = lotSource;
        return true;
    }
    while (mConnectionCursor < mConnections.size())
    {
        cIVQMTrafficSource* connection = mConnections[mConnectionCursor++];
        if (!connection)
            continue;
        const VQMRect<int> cells = connection->GetSourceCells();
        x = int16(cells.x1);
        z = int16(cells.z1);
        connection->AddRef();
        *source = connection;
        return true;
    }
    return false;
}

// The lot iterator is fetched once and then rewound, while the connections are taken afresh for
// each walk. Without a lot manager only the connections are walked, and the next reset tries
// again.
void cVQMTrafficSimulator::ResetTrafficSourceIterator()
{
    TrafficSourceIterator* sources = mpTrafficSourceIterator.get();
    if (!sources)
        return;
    cIVQMLotManager* lots = WL::spLotManager;
    if (!sources->mpLotIterator && lots)
        sources->mpLotIterator = lots->GetSafeLotIterator();
    if (sources->mpLotIterator)
        sources->mpLotIterator->Rewind();
    TakeNeighborTrafficSources(sources->mConnections);
    sources->mConnectionCursor = 0;
    sources->mbLotsDone = false;
}

void cVQMTrafficSimulator::PrepareTripSearch()
{
    ResetTrafficSourceIterator();
    mDesiredLotInsertionX = mDesiredLotInsertionZ = 0;
    mbFetchNextSource = true;
    mTripParams.mSearchPhase = 0;
}

// The time is checked between sources, so a source once fetched is confirmed in full. The iterator
// keeps the place for the next call.
bool cVQMTrafficSimulator::WorkOnConfirmTrips(const cVQMLimitTimer& timer)
{
    cVQMDynamicLimitTimer limit(timer, sTimerHistoryConfirmTrips);
    while (!limit.IsExpired())
    {
        cJXAutoRefCount<cIVQMTrafficSource> source;
        int16 x = 0;
        int16 z = 0;
        if (!mpTrafficSourceIterator ||
            !mpTrafficSourceIterator->GetNext(reinterpret_cast<cIVQMTrafficSource**>(source.AsPPVoidParam()),
                                              x, z))
            return true;
        mTripParams.mSourceX = mDesiredLotInsertionX = x;
        mTripParams.mSourceZ = mDesiredLotInsertionZ = z;
        source->UpdateTrafficVolume();
        ConfirmTrips(source);
    }
    return false;
}

bool cVQMTrafficSimulator::WorkOnReRouteTrips(const cVQMLimitTimer& timer)
{
    return WorkOnTripSearches(timer, false);
}

bool cVQMTrafficSimulator::WorkOnFullTrips(const cVQMLimitTimer& timer)
{
    return WorkOnTripSearches(timer, true);
}

bool cVQMTrafficSimulator::WorkOnTripSearches(const cVQMLimitTimer& timer, bool fullSearch)
{
    cVQMDynamicLimitTimer limit(timer, fullSearch ? sTimerHistoryFullTrips : sTimerHistoryRerouteTrips);
    for (;;)
    {
        if (mbFetchNextSource && !FetchNextTripSource())
        {
            // Swapped only after the last source, so mTripCounts never shows a half-finished walk.
            if (fullSearch)
                mWorkingTripCounts.swap(mTripCounts);
            return true;
        }
        // Also checked when a source is resumed: phase 0 makes its interrupted trip be set up
        // again instead of going on in finders that were emptied.
        if (mTripParams.mbResetFinders)
        {
            for (cIVQMPathFinder* finder : CycleTripPathFinders(mTripParams))
                if (finder)
                    finder->Reset();
            mTripParams.mSearchPhase = 0;
            mTripParams.mbResetFinders = false;
        }
        if (!WalkSourceTrips(limit, timer, fullSearch))
            return false;
        if (fullSearch)
            CompleteTripSourceCalculations(mTripParams.mpSource);
        else
            MergeUnroutedTrips(mTripParams.mpSource->GetTripDataList());
        mbFetchNextSource = true;
    }
}

// The old source is dropped first, so none is left in mTripParams when the walk ends.
bool cVQMTrafficSimulator::FetchNextTripSource()
{
    mTripParams.mpSource = nullptr;
    cJXAutoRefCount<cIVQMTrafficSource> source;
    int16 x = 0;
    int16 z = 0;
    if (!mpTrafficSourceIterator || !mpTrafficSourceIterator->GetNext(
                                        reinterpret_cast<cIVQMTrafficSource**>(source.AsPPVoidParam()), x, z))
        return false;
    mTripParams.mpSource = source;
    mTripParams.mSourceX = mDesiredLotInsertionX = x;
    mTripParams.mSourceZ = mDesiredLotInsertionZ = z;
    mbFetchNextSource = false;
    mTripParams.mbContinueSearch = false;
    return true;
}

// Starts at the head of the list at each call. That works because a finished trip leaves the
// wanted state, so the first one still in it is the trip that was interrupted. A new outcome must
// keep to this, or its trip would be searched again.
bool cVQMTrafficSimulator::WalkSourceTrips(cVQMDynamicLimitTimer& limit, const cVQMLimitTimer& timer,
                                           bool fullSearch)
{
    const uint8 wanted = fullSearch ? cVQMTripData::kStateNeedsFullSearch : cVQMTripData::kStateNeedsReRoute;
    std::list<cVQMTripData>& trips = mTripParams.mpSource->GetTripDataList();
    for (auto trip = trips.begin(); trip != trips.end(); ++trip)
    {
        if (trip->mTripState != wanted)
            continue;
        if (limit.IsExpired())
            return false;
        // A phase other than 0 means that this trip's search is under way and must not be set up
        // anew.
        if (mTripParams.mSearchPhase == 0)
        {
            if (!fullSearch && !CapacityStillAvailable(*trip))
            {
                // Left for the full search.
                trip->mTripState = cVQMTripData::kStateNeedsFullSearch;
                ++mTripsNeedingFullSearch;
                ++mTripCounters[kCounterCapacityLost];
                continue;
            }
            SetupTrip(mTripParams, *trip);
        }
        // Whole milliseconds, at least 1: 3.7 left gives 3, and 0.2 left gives 1.
        mTripParams.mMaxWorkTime = uint32(std::max(timer.GetRemainingMilliseconds(), 1.0f));
        if (fullSearch)
        {
            for (cIVQMPathFinder* finder : CycleTripPathFinders(mTripParams))
                if (finder)
                    finder->SetMaxWorkTime(mTripParams.mMaxWorkTime);
        }
        if (!TakeTripSearchResult(PerformPathSearch(mTripParams, *trip), trips, trip, fullSearch))
            return false;
    }
    return true;
}

bool cVQMTrafficSimulator::TakeTripSearchResult(int result, std::list<cVQMTripData>& trips,
                                                std::list<cVQMTripData>::iterator trip, bool fullSearch)
{
    if (result == kCycleSearchUnfinished)
        return false;
    // Counted after the check for an unfinished search, so a trip searched over several calls
    // counts once toward the day's share.
    ++mProcessedCount;
    if (result != kCycleSearchFound)
    {
        trip->mTripState = cVQMTripData::kStateFailed;
        return true;
    }
    cIVQMPathFinder* finder = mTripParams.mpPathFinder;
    trip->mTripState = cVQMTripData::kStateRouted;
    trip->mTripLength = finder ? finder->GetTripLength() : 0.0f;
    if (!fullSearch)
    {
        ++mReRoutedTrips;
        return true;
    }
    // Without a finder the whole trip counts as arrived and is not split.
    const uint32 arrived = finder ? finder->GetTrafficArrived() : trip->mCount;
    if (arrived < trip->mCount)
    {
        // The rest travels as a trip of its own, searched later in this walk.
        cVQMTripData rest = *trip;
        rest.mCount = trip->mCount - arrived;
        // The copy was taken after the trip became routed, so the state must be set back. With a
        // count of 10 and 7 arrived, the trip keeps 7 and a new one of 3 follows it.
        rest.mTripState = cVQMTripData::kStateNeedsFullSearch;
        trips.insert(std::next(trip), rest);
        trip->mCount = arrived;
        ++mTripsNeedingFullSearch;
        // Keeps the pacing total in step with the added trip.
        ++mTotal;
        ++mTripCounters[kCounterSplit];
        mTripParams.mbContinueSearch = true;
    }
    return true;
}

void cVQMTrafficSimulator::MergeUnroutedTrips(std::list<cVQMTripData>& trips)
{
    for (auto trip = trips.begin(); trip != trips.end(); ++trip)
        if (trip->mTripState == cVQMTripData::kStateNeedsFullSearch)
            MergeLaterTrips(trips, trip);
}

bool cVQMTrafficSimulator::MergeLaterTrips(std::list<cVQMTripData>& trips,
                                           std::list<cVQMTripData>::iterator trip)
{
    const size_t before = trips.size();
    // Erasing from a std::list leaves the other iterators valid, so trip can still be used, and
    // erase returns the element to look at next.
    for (auto later = std::next(trip); later != trips.end();)
    {
        if (later->mDestinationKind == trip->mDestinationKind &&
            later->mTravelStrategy == trip->mTravelStrategy)
        {
            trip->mCount += later->mCount;
            later = trips.erase(later);
        }
        else
            ++later;
    }
    // Only a merge shrinks the list, so a changed size means that at least one trip was taken in.
    return trips.size() != before;
}
