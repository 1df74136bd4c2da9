#pragma once
#include "VQMLib/tests/Utility/FakeCycleClock.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"
#include "VQMSim/tests/Traffic/TrafficFixture.h"
#include "VQMSim/tests/Traffic/TrafficMapsLots.h"

#include <deque>

// A traffic simulator whose routing graph the test lays by hand, cell by
// cell, and a path finder it made. Steps cost one minute per cell plus the
// entered cell's extra cost; the estimate is off unless a test tunes it.
class PathFinderTest : public TrafficTest
{
protected:
    using Route = std::deque<cIVQMPathFinder::RouteData>;
    static constexpr uint16 kAllPaths = 0xFFFF;
    static constexpr uint8 kStreet = 3;
    static constexpr uint8 kCar = cIVQMTrafficSimulator::kTravelTypeCar;

    void SetUp() override
    {
        TrafficTest::SetUp();
        WL::spLotManager = &mLots;
        StartWithFinder();
    }
    // Starts the simulator and makes the path finder, set for a car trip of
    // 10 travellers up to 100 minutes long.
    void StartWithFinder()
    {
        Start();
        mSimulator->mTuning.mfHeuristicWeight = 0.0f;
        SetInverseSpeed(kCar, kStreet, 1.0f);
        cIVQMPathFinder* finder = nullptr;
        ASSERT_TRUE(mSimulator->CreatePathFinder(&finder));
        mFinder = static_cast<cVQMPathFinder*>(finder);
        finder->Release();
        mFinder->SetRouteInfo(&mRoute);
        mFinder->ClearAllTravelTypeFlags();
        mFinder->SetTravelTypeFlag(1u << kCar, true);
        mFinder->SetMaxTripLength(100.0f);
        mFinder->SetTrafficDensity(10);
    }
    // Calls FindPath until the search ends, under a clock that moves one
    // millisecond at every reading; the result and the number of calls.
    std::pair<int, int> FindPathInSlices(uint32 milliseconds)
    {
        const FakeCycleClock clock;
        VQMSetCycleClockSource([] { return FakeCycleClock::sCycles += 1; });
        cVQMPathFinder::sTimerHistory = {};
        mFinder->SetMaxWorkTime(milliseconds);
        int calls = 1;
        int result = mFinder->FindPath();
        for (; result == 2; ++calls)
            result = mFinder->FindPath();
        return {result, calls};
    }
    // Starts over in a city of the given size.
    void RestartInCity(int32 countX, int32 countZ)
    {
        mFinder = nullptr;
        mSimulator->Shutdown();
        mCity.mCellCountX = countX;
        mCity.mCellCountZ = countZ;
        mSimulator = new cTestTrafficSimulator(kSeed);
        StartWithFinder();
    }
    void TearDown() override
    {
        mFinder = nullptr;
        TrafficTest::TearDown();
        WL::spLotManager = nullptr;
    }

    static void SetInverseSpeed(uint8 travelType, uint8 networkType, float minutesPerCell)
    {
        cVQMTrafficSimulator::mfInverseMaximumSpeed[travelType * cVQMTrafficSimulator::kNetworkTypes +
                                                    networkType] = minutesPerCell;
        cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[travelType] = false;
    }
    // Gives the cell the travel type's network with the paths (bit 4a + b:
    // in through edge a, out through edge b); every turn is allowed.
    cVQMTrafficSimulator::PathNodeInfo& Lay(int x, int z, uint8 travelType, uint16 paths,
                                            float extraCost = 0.0f, uint8 networkType = kStreet)
    {
        const uint8 network = cVQMTrafficSimulator::kTravelModeToTransitNetwork[travelType];
        cVQMTrafficSimulator::NetworkInfo* info = mSimulator->AddNetworkInfo(network, x, z);
        info->mNetworkType = networkType;
        info->mInverseCapacity = 1.0f;
        info->mExtraCost = extraCost;
        cVQMTrafficSimulator::PathNodeInfo& record = *mSimulator->GetPathNodeInfo(x, z);
        record.mConnections[travelType] |= paths;
        std::fill(std::begin(record.mTurnMasks), std::end(record.mTurnMasks), 0xFFFF);
        return record;
    }
    // A street through every cell of the rectangle, every way.
    void LayGrid(int x1, int z1, int x2, int z2, uint8 travelType = kCar)
    {
        for (int x = x1; x <= x2; ++x)
            for (int z = z1; z <= z2; ++z)
                Lay(x, z, travelType, kAllPaths);
    }
    static constexpr uint16 Path(uint8 in, uint8 out) { return uint16(1u << (4 * in + out)); }

    void RouteTo(VQMRect<int> start, VQMRect<int> end)
    {
        mFinder->SetStartRect(start);
        mFinder->SetEndRect(end);
        mFinder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationRect);
    }
    // A lot offering the jobs of destination kind 0 in every cell.
    cTrafficMapsLot& AddWorkPlace(const VQMRect<int>& cells, uint32 jobs)
    {
        cTrafficMapsLot& lot = mLots.Add(cells);
        mSimulator->SetMaxTripCapacity(lot.mpHolder, 0, jobs);
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int z = cells.z1; z <= cells.z2; ++z)
                mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(x, z)] = 1;
        return lot;
    }
    // A search by the standard filter for jobs from one cell; its end cell,
    // or (-1, -1) when it finds none.
    std::pair<int, int> SearchForWorkFrom(int x, int z)
    {
        mFinder->SetStartRect({x, z, x, z});
        mFinder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationStandard);
        mFinder->SetDestinationFlag(1);
        if (mFinder->FindPath() != 1)
            return {-1, -1};
        int endX = 0, endZ = 0;
        mFinder->GetEndCell(endX, endZ);
        return {endX, endZ};
    }
    std::vector<std::pair<int, int>> RouteCells() const
    {
        std::vector<std::pair<int, int>> cells;
        for (const auto& step : mRoute)
            cells.emplace_back(step.x, step.z);
        return cells;
    }

    cTrafficMapsLots mLots;
    cJXAutoRefCount<cVQMPathFinder> mFinder;
    Route mRoute;
};
