#pragma once
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"
#include "VQMSim/tests/Traffic/PathFinderFixture.h"

#include <vector>

// A home lot at (3, 3) and a work place at (6, 3) beside a street along row
// 2, with the network traffic and trip length grids the trips write.
class TripsTest : public PathFinderTest
{
public:
    using Trip = cVQMTripData;
    // A car route from (3, 2) three cells east to (6, 2), and the way back.
    static inline const std::vector<uint8> kEastRoute = {1, 3, 2, 0x41, 3, 0x2A};
    static inline const std::vector<uint8> kWestRoute = {1, 6, 2, 0x41, 3, 0x00};
    static constexpr uint32 kWorkCapacity = 10;
    static constexpr float kFarePerCell = 0.5f;

protected:
    void SetUp() override
    {
        PathFinderTest::SetUp();
        GiveGrids();
        mHome = &mLots.Add({3, 3, 3, 3});
        mWork = &mLots.Add({6, 3, 6, 3});
        for (uint32 kind = 0; kind < cVQMTrafficSimulator::kDestinationKinds; ++kind)
            mSimulator->SetMaxTripCapacity(mWork->mpHolder, kind, kWorkCapacity);
    }
    // The grids the trips write, over the city as it is now.
    void GiveGrids()
    {
        mTraffic = new cTestTractGrid<float>(mCity.mCellCountX, mCity.mCellCountZ, 1);
        mTraffic->AddRef(); // the simulator's
        mSimulator->mpTransitNetworkTrafficMaps[1] = mTraffic;
        mLengths = new cTestTractGrid<uint8>(mCity.mCellCountX, mCity.mCellCountZ, 1);
        mLengths->AddRef();
        mSimulator->mpTripLengthMap = mLengths;
        mSimulator->mTuning.mfIncomePerCell[kCar] = kFarePerCell;
    }
    void LayStreet()
    {
        for (int x = 0; x < 16; ++x)
        {
            *mSimulator->GetPathNodeInfo(x, 2) = cVQMTrafficSimulator::PathNodeInfo();
            Lay(x, 2, kCar, kAllPaths);
        }
    }
    static Trip RoutedTrip(uint8 kind, uint32 count, uint8 flags)
    {
        Trip trip;
        trip.mRoute = kEastRoute;
        trip.mReturnRoute = kWestRoute;
        trip.mCount = count;
        trip.mDestinationKind = kind;
        trip.mFlags = flags;
        trip.mTripState = Trip::kStateRouted;
        trip.mDestinationX = 6;
        trip.mDestinationZ = 3;
        return trip;
    }
    // Clears what replays leave behind, and the counters of a confirmation.
    void ForgetReplays()
    {
        mSimulator->mEdgeDensities.clear();
        mTraffic->SetTractValues(0.0f);
        mSimulator->mTransitIncome = mSimulator->mRoadIncome = 0.0;
        for (uint32 kind = 0; kind < cVQMTrafficSimulator::kDestinationKinds; ++kind)
            mSimulator->SetTripCapacity(mWork->mpHolder, 4 + kind, 0);
        std::fill(std::begin(mSimulator->mTripCounters), std::end(mSimulator->mTripCounters), 0u);
        mSimulator->mConfirmedTrips = 0;
        // Sources confirmed becomes 1: not a merge pass.
        mSimulator->mPassCounter = 0;
    }
    // Confirms the home's one trip.
    Trip Confirm(const Trip& trip)
    {
        mHome->mSource.mTrips = {trip};
        mSimulator->ConfirmTrips(&mHome->mSource);
        return mHome->mSource.mTrips.front();
    }
    uint16 Density(int x, int z, bool plane, int from, int to) const
    {
        return mSimulator
            ->GetTrafficEdgeDensity(uint8(x), uint8(z), cIVQMTrafficSimulator::kTravelTypeCar, plane)
            .mCounting[from][to];
    }
    // East along row 2 from any side, west along row 4; work is offered.
    void LayOneWayStreets()
    {
        for (int x = 0; x < 16; ++x)
        {
            Lay(x, 2, kCar, 0x4444);
            Lay(x, 4, kCar, 0x1111);
        }
        OfferWork(0x01);
    }
    // Sets the trip up from the home and searches it to the end.
    int SearchFromHome(Trip& trip)
    {
        cVQMTrafficSimulator::StandardTripParams& params = mSimulator->mTripParams;
        params.mpSource = &mHome->mSource;
        mSimulator->SetupTrip(params, trip);
        const int result = mSimulator->PerformPathSearch(params, trip);
        params.mpSource = nullptr;
        return result;
    }
    // The confirmations and both searches of one pass, with time to spare.
    void RunTripStates()
    {
        mSimulator->EnterCycleState(16);
        for (int day = 0; day < 200 && mSimulator->mCyclePhase >= 16; ++day)
            mSimulator->WorkOnSimCycle(cVQMLimitTimer(1000.0f));
        ASSERT_EQ(mSimulator->mCyclePhase, 15);
    }
    uint32 UsedAtWork(uint32 kind) const { return mSimulator->GetUsedTripCapacity(mWork->mpHolder, kind); }
    void OfferWork(uint8 kinds)
    {
        mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(6, 3)] = kinds;
        mSimulator->mDestinationCounts[0] = 1;
    }

    cTestTractGrid<float>* mTraffic = nullptr;
    cTestTractGrid<uint8>* mLengths = nullptr;
    cTrafficMapsLot* mHome = nullptr;
    cTrafficMapsLot* mWork = nullptr;
};
