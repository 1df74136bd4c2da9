/*
 * Checks the steps by which the traffic simulator turns stored traffic into maps, statistics,
 * possible accidents, edge densities and trip lengths. Tests place networks, switches and lots in
 * a 16 by 16 world, write straight into the simulator's working data and run single steps on it. A
 * map pass resets the working statistics, then goes over the cells once to create the maps and
 * once more for the final map. A step can stop when its timer runs out and go on from there at the
 * next call.
 */
#include "VQM000App/tests/City/TrafficMapsWorld.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/tests/Utility/FakeCycleClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Sim = cTrafficMapsSimulator;
// Two numberings are in use: kRoad and kRail select a network's traffic and cell data, while
// kRoadType and kRailType index the tuning and statistics arrays.
constexpr uint32 kRoad = 1;
constexpr uint32 kRail = 2;
constexpr uint8 kRoadType = 0;
constexpr uint8 kRailType = 1;

class TrafficMaps : public ::testing::Test
{
protected:
    TrafficMaps() : mWorld(16, 16), mSim(*mWorld.mpSim)
    {
        // With a decay of 0.5 a map pass halves the stored traffic. Capacity and its inverse are
        // stored apart and have to agree, so both are set.
        mSim.mTuning.mfTrafficDecay = 0.5f;
        mSim.mTuning.mfCapacity[kRoadType] = 1000.0f;
        mSim.mTuning.mfInverseCapacity[kRoadType] = 1.0f / 1000.0f;
    }
    // The reset comes first so that the sums of an earlier pass do not count into this one.
    void RunMapPass()
    {
        mSim.ResetWorkingStatistics();
        mSim.RunCellState(&Sim::WorkOnCreateMaps);
        mSim.RunCellState(&Sim::WorkOnCreateFinalMap);
    }
    float Volume(int x, int z) const { return mSim.GetTrafficVolumeMap()->GetTractValue(x, z); }
    float Ratio(int x, int z) const { return mSim.GetCongestionRatioMap()->GetTractValue(x, z); }
    uint8 Congestion(int x, int z) { return mSim.GetCongestionMap()->GetTractValue(x, z); }
    uint8 AirPolluting(int x, int z) { return mSim.GetAirPollutingTrafficMap()->GetTractValue(x, z); }

    cTrafficMapsWorld mWorld;
    Sim& mSim;
};

TEST_F(TrafficMaps, NetworkCellWithoutTrafficShowsSmallestVolume)
{
    mWorld.Network(kRoad, 3, 4, kRoadType, 1000.0f);
    RunMapPass();
    EXPECT_EQ(Volume(3, 4), 1.0f);
    EXPECT_EQ(AirPolluting(3, 4), 0);
    EXPECT_GE(Congestion(3, 4), 1);
    // A cell without networks has no volume and shows nothing.
    EXPECT_EQ(Volume(5, 5), 0.0f);
    EXPECT_EQ(Congestion(5, 5), 0);
}

TEST_F(TrafficMaps, TrafficBecomesVolumeCongestionAndDecays)
{
    mWorld.Network(kRoad, 2, 2, kRoadType, 1000.0f);
    mWorld.Network(kRail, 2, 2, kRailType, 100.0f);
    mSim.Traffic(kRoad, 2, 2) = 500.0f;
    mSim.Traffic(kRail, 2, 2) = 900.0f;
    RunMapPass();
    // Rail adds congestion but no volume.
    EXPECT_EQ(Volume(2, 2), 500.0f);
    // The busier network decides: rail has 900 / 100 = 9 and road 500 / 1000 = 0.5, and the ratio
    // is 9, not their sum.
    EXPECT_FLOAT_EQ(Ratio(2, 2), 9.0f);
    EXPECT_EQ(AirPolluting(2, 2), 50);
    EXPECT_EQ(mSim.Traffic(kRoad, 2, 2), 250.0f);
    EXPECT_EQ(mSim.Traffic(kRail, 2, 2), 450.0f);
}

// Tracts are 4 cells wide, so cell 5 falls in tract 5 / 4 = 1. A cell on the border of its tract
// loads the tract across that border as well: x = 4 also reaches tract 0, and x = 7 tract 2. At
// 4,8 both axes are on a border, and both side neighbours are loaded but not the diagonal tract
// 0,1.
TEST(TrafficMapsRoadLoad, RaisesTheTractAndTheOneBesideAnEdgeCell)
{
    struct Case
    {
        int x, z;
        std::vector<std::pair<int, int>> loaded;
    };
    const Case cases[] = {
        {5, 5, {{1, 1}}},         {4, 5, {{1, 1}, {0, 1}}},
        {7, 5, {{1, 1}, {2, 1}}}, {15, 15, {{3, 3}}}, // the last tract has none beyond it
        {0, 0, {{0, 0}}},         {4, 8, {{1, 2}, {0, 2}, {1, 1}}},
    };
    for (const Case& c : cases)
    {
        // A world for each case keeps one cell's load out of the next count.
        cTrafficMapsWorld world(16, 16);
        Sim& sim = *world.mpSim;
        sim.mTuning.mfInverseCapacity[kRoadType] = 1.0f / 1000.0f;
        world.Network(kRoad, c.x, c.z, kRoadType, 1000.0f);
        sim.Traffic(kRoad, c.x, c.z) = 500.0f;
        sim.ResetWorkingStatistics();
        sim.RunCellState(&Sim::WorkOnCreateMaps);
        // The count catches tracts loaded beyond the listed ones, which the loop after it would
        // not see.
        int loadedTracts = 0;
        for (int tx = 0; tx < 4; ++tx)
            for (int tz = 0; tz < 4; ++tz)
                loadedTracts += sim.GetRoadLoadMap()->GetTractValue(tx, tz) != 0;
        EXPECT_EQ(loadedTracts, int(c.loaded.size())) << c.x << "," << c.z;
        for (const auto& [tx, tz] : c.loaded)
            EXPECT_EQ(sim.GetRoadLoadMap()->GetTractValue(tx, tz), 64) << c.x << "," << c.z;
    }
}

TEST_F(TrafficMaps, StatisticsArePublishedOnceThePassEnds)
{
    mWorld.Network(kRoad, 1, 1, kRoadType, 100.0f);
    mWorld.Network(kRoad, 2, 1, kRoadType, 100.0f);
    mWorld.Network(kRoad, 3, 1, kRoadType, 100.0f).mFlags = 1;
    mSim.Traffic(kRoad, 1, 1) = 50.0f;
    mSim.Traffic(kRoad, 2, 1) = 250.0f;
    mSim.Traffic(kRoad, 3, 1) = 30.0f;
    mSim.ResetWorkingStatistics();
    mSim.RunCellState(&Sim::WorkOnCreateMaps);

    const auto& stats = mSim.GetTrafficStats();
    const auto& road = stats.mNetworks[kRoadType];
    // The piece's own capacity of 100 is used, not the tuning's 1000: 50 / 100 = 0.5 and 250 / 100
    // = 2.5 average 1.5, and only the second is over capacity. The flagged third piece, at 30 /
    // 100 = 0.3, stays out of the road's average and counts.
    EXPECT_FLOAT_EQ(road.mAverageCongestion, 1.5f);
    EXPECT_EQ(road.mCellsOverCapacity, 1u);
    EXPECT_EQ(road.mMostCongestedX, 2);
    EXPECT_FLOAT_EQ(road.mMostCongestedValue, 2.5f);
    EXPECT_FLOAT_EQ(stats.mFlaggedPieces.mAverageCongestion, 0.3f);
    EXPECT_EQ(stats.mCellCounts[kRoadType], 2);
    EXPECT_EQ(mSim.mPieceCounts[kRoadType], 2u);
    EXPECT_EQ(stats.mFlaggedPieceCellCount, 0);
    EXPECT_EQ(stats.mNetworks[kRailType].mAverageCongestion, 0.0f);
}

TEST_F(TrafficMaps, BusySwitchIsCappedInTheStatisticsOnly)
{
    mSim.SetSwitch(6, 6, 7);
    auto& record = mSim.mTransitSwitches[7];
    record.mUsage = 50.0f;
    record.mCapacity = 10.0f;
    // Bits 0 and 2 are set, so the switch counts for kinds 0 and 2 but not for kind 1.
    record.mKindMask = 0x5;
    mSim.SetSwitch(7, 6, 8);
    mSim.mTransitSwitches[8].mKindMask = 0x1; // idle, no capacity
    RunMapPass();
    EXPECT_EQ(record.mLastUsage, 50.0f);
    // The record is capped at 1 while the map shows the full 50 / 10 = 5. Kind 0 therefore
    // averages (1 + 0) / 2 = 0.5 rather than 2.5; the idle switch counts as 0 although its
    // capacity is zero.
    EXPECT_EQ(record.mUsageRatio, 1.0f);
    EXPECT_EQ(Ratio(6, 6), 5.0f);
    EXPECT_EQ(Volume(6, 6), 1.0f);
    const auto& kinds = mSim.GetTrafficStats().mTransitSwitches;
    EXPECT_EQ(kinds[0].mSwitchCount, 2);
    EXPECT_FLOAT_EQ(kinds[0].mAverageUsageRatio, 0.5f);
    EXPECT_EQ(kinds[0].mLeastUsedX, 7);
    EXPECT_EQ(kinds[0].mLeastUsedRatio, 0.0f);
    EXPECT_EQ(kinds[2].mSwitchCount, 1);
    // A kind without switches publishes zeros.
    EXPECT_EQ(kinds[1].mLeastUsedRatio, 0.0f);
}

// Both cells carry twice their capacity, so the last argument alone makes the difference: the cell
// with 4 is listed, the one with 3 is not.
TEST_F(TrafficMaps, CongestedJunctionsBecomePotentialAccidents)
{
    mWorld.Network(kRoad, 3, 3, kRoadType, 100.0f, 4);
    mWorld.Network(kRoad, 4, 3, kRoadType, 100.0f, 3);
    mSim.Traffic(kRoad, 3, 3) = 200.0f;
    mSim.Traffic(kRoad, 4, 3) = 200.0f;
    RunMapPass();
    const auto& accidents = mSim.GetPotentialAccidents();
    ASSERT_EQ(accidents.size(), 1u);
    EXPECT_EQ(accidents[0].x, 3);
    EXPECT_FLOAT_EQ(accidents[0].weight, 0.25f);
}

TEST_F(TrafficMaps, FinalMapPostsTheSimulatorAsPointerAndObject)
{
    RunMapPass();
    const auto posted = mWorld.mServer.Posted(cVQMTrafficSimulator::kMessageTrafficMapsUpdated);
    ASSERT_EQ(posted.size(), 1u);
    // A void pointer keeps no type, so the message has to carry the address of this very interface
    // for a receiver to cast it back.
    cIVQMTrafficSimulator* self = &mSim;
    EXPECT_EQ(posted[0]->GetVoid1(), self);
    EXPECT_EQ(posted[0]->GetIHBUnknown(), self);
}

TEST_F(TrafficMaps, StoppedStatesResumeToTheSameMaps)
{
    for (int x = 0; x < 16; ++x)
    {
        for (int z = 0; z < 16; ++z)
        {
            mWorld.Network(kRoad, x, z, kRoadType, 1000.0f);
            mSim.Traffic(kRoad, x, z) = float(x * 16 + z);
        }
    }
    // Every read of the clock moves it on by a millisecond.
    const FakeCycleClock clock;
    VQMSetCycleClockSource([] { return ++FakeCycleClock::sCycles; });
    mSim.ResetWorkingStatistics();
    // The iterator is reset only here: the calls below have to go on from the cell where the last
    // one stopped.
    mSim.mpCellIterator->Reset();
    // The map pass learns how often to read the clock from the cities it ran
    // before; this one starts from reading it at every cell.
    mSim.sTimerHistoryCreateMaps = {};
    // With a clock read at each of the 256 cells, a limit of 50 runs out before the pass can end.
    ASSERT_FALSE(mSim.WorkOnCreateMaps(cVQMLimitTimer(50.0f)));
    // Nothing is published halfway.
    EXPECT_EQ(mSim.GetTrafficStats().mCellCounts[kRoadType], 0);
    while (!mSim.WorkOnCreateMaps(cVQMLimitTimer(50.0f)))
    {
    }
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            ASSERT_EQ(Volume(x, z), std::max(1.0f, float(x * 16 + z)));
    // A cell skipped or taken twice on resuming would move this count away from 16 * 16 = 256.
    EXPECT_EQ(mSim.GetTrafficStats().mCellCounts[kRoadType], 256);
}

TEST_F(TrafficMaps, FinalCalculationsAverageTheTrips)
{
    const cVQMLimitTimer unlimited(1.0e6f);
    mSim.mCommuteLengthSum = 100.0f;
    mSim.mFreightLengthSum = 1.0e9f;
    mSim.mFreightCount = 1;
    mSim.WorkOnFinalCalculations(unlimited);
    // A count of zero gives an average of 0 instead of a division by zero, and a huge freight
    // length is held at 255, the most a byte can take. The sums survive the call, so setting the
    // count to 4 is enough for 100 / 4 = 25 below.
    EXPECT_EQ(mSim.GetTrafficStats().mAverageCommute, 0.0f);
    EXPECT_EQ(mSim.GetTrafficStats().mFreightTripByte, 255);
    mSim.mCommuteCount = 4;
    mSim.mFreightLengthSum = 45.0f;
    mSim.WorkOnFinalCalculations(unlimited);
    EXPECT_EQ(mSim.GetTrafficStats().mAverageCommute, 25.0f);
    EXPECT_EQ(mSim.GetTrafficStats().mFreightTripByte, 127);
}

TEST_F(TrafficMaps, TripCapacitiesRollOverAndDestinationsAreCountedAtOrigins)
{
    cTrafficMapsLot& lot = mWorld.mLots.Add({2, 2, 4, 3});
    const uint32 before[12] = {5, 0, 7, 9, 1, 2, 3, 4, 0, 0, 0, 0};
    for (uint32 slot = 0; slot < 12; ++slot)
        Sim::SetTripCapacity(lot.AsPropertyHolder(), slot, before[slot]);
    mWorld.mLots.Add({8, 8, 9, 9}); // no capacities
    mSim.RunCellState(&Sim::WorkOnClearTripDestinations);
    // Slots 0 to 3 stay, while 4 to 7 move up to 8 to 11 and are left at 0.
    const uint32 after[12] = {5, 0, 7, 9, 0, 0, 0, 0, 1, 2, 3, 4};
    for (uint32 slot = 0; slot < 12; ++slot)
        EXPECT_EQ(Sim::GetTripCapacity(lot.AsPropertyHolder(), slot), after[slot]) << slot;
    EXPECT_EQ(mSim.mMaxCapacityTotals[0], 5u);
    EXPECT_EQ(mSim.mMaxCapacityTotals[2], 7u);

    // This cell lies in no lot: the refresh clears bits 0 to 2 of its old flags and leaves bit 3.
    mSim.mDestinationFlags[mSim.DestinationFlagIndex(10, 10)] = 0x0F;
    mSim.RunCellState(&Sim::WorkOnRefreshCommuteMap);
    // Slots 0 and 2 have capacity, which gives bits 0 and 2, or 0x05. Slot 3 holds 9 but sets no
    // bit. The counts below rise by one for the lot, not for each of its 3 * 2 = 6 cells.
    EXPECT_EQ(mSim.mDestinationFlags[mSim.DestinationFlagIndex(2, 2)], 0x05);
    EXPECT_EQ(mSim.mDestinationFlags[mSim.DestinationFlagIndex(4, 3)], 0x05);
    EXPECT_EQ(mSim.mDestinationFlags[mSim.DestinationFlagIndex(10, 10)], 0x08);
    EXPECT_EQ(mSim.mDestinationCounts[0], 1u);
    EXPECT_EQ(mSim.mDestinationCounts[1], 0u);
    EXPECT_EQ(mSim.mDestinationCounts[2], 1u);
}

TEST_F(TrafficMaps, EdgeDensitiesArePublishedThenCleared)
{
    mWorld.Network(kRoad, 3, 3, kRoadType, 100.0f);
    auto& counted = mSim.mEdgeDensities[cVQMTrafficSimulator::EdgeDensityKey(3, 3, 1, true)];
    auto& offNetwork = mSim.mEdgeDensities[cVQMTrafficSimulator::EdgeDensityKey(5, 5, 1, false)];
    counted.mCounting[0][2] = 60000;
    counted.mCounting[2][0] = 60000;
    offNetwork.mCounting[1][3] = 4;
    const cVQMLimitTimer unlimited(1.0e6f);
    // Publishing has to come before the reduction, which zeroes the counting side. The total would
    // be 60000 + 60000 = 120000 and is held at 65535, the most that 16 bits can take.
    mSim.WorkOnDumpEdgeDensities(unlimited);
    EXPECT_EQ(counted.mPublished[0][2], 60000);
    EXPECT_EQ(counted.mTotal, 65535);
    EXPECT_EQ(offNetwork.mTotal, 4);
    mSim.RunCellState(&Sim::WorkOnReduceEdgeDensities);
    EXPECT_EQ(counted.mCounting[0][2], 0);
    EXPECT_EQ(counted.mPublished[0][2], 60000);
    // Only cells with networks or switches are cleared.
    EXPECT_EQ(offNetwork.mCounting[1][3], 4);
}

TEST_F(TrafficMaps, UnservedIndustryTakesTheTripLengthOfItsNeighbours)
{
    constexpr int kIndustry = 8;
    cTrafficMapsLot& unserved = mWorld.mLots.Add({4, 4, 5, 5}, kIndustry, false);
    unserved.mFlags = 0x81;
    mWorld.mLots.Add({6, 4, 6, 4}, kIndustry, false); // same zone, no access: look on
    mWorld.mLots.Add({7, 4, 7, 4}, kIndustry, true);  // served: its value
    mWorld.mLots.Add({4, 3, 4, 3}, 1, true);          // other zone closes -z
    mSim.SetTripLength(7, 4, 42);
    cTrafficMapsLot& designated = mWorld.mLots.Add({10, 10, 10, 11}, 9, false);
    cTrafficMapsLot& designate = mWorld.mLots.Add({12, 12, 12, 12}, 1, true);
    designated.mpDesignate = &designate;
    mSim.SetTripLength(12, 12, 17);
    // No served lot lies beside this one, so the 99 already there gives way to 0.
    cTrafficMapsLot& alone = mWorld.mLots.Add({0, 14, 0, 14}, kIndustry, false);
    mSim.SetTripLength(0, 14, 99);

    mSim.mpLotIterator->Rewind();
    const cVQMLimitTimer unlimited(1.0e6f);
    // The lot iterator keeps the position between calls, so the step is repeated until it reports
    // the end.
    while (!mSim.WorkOnFinishTripMap(unlimited))
    {
    }
    // Only bit 0x80 is cleared; the other flag stays.
    EXPECT_EQ(unserved.mFlags, 0x01);
    for (int x = 4; x <= 5; ++x)
        for (int z = 4; z <= 5; ++z)
            EXPECT_EQ(mSim.TripLength(x, z), 42);
    EXPECT_EQ(mSim.TripLength(10, 11), 17);
    EXPECT_EQ(mSim.TripLength(alone.mCells.x1, alone.mCells.z1), 0);
}

TEST_F(TrafficMaps, RoadsNearJunctionsLoseCapacityByDistance)
{
    // A street along z = 5 from x = 2 to 6; the junction is at x = 6.
    mSim.mTuning.mfInverseCapacity[3] = 0.01f;
    // The index is the distance from the junction. The junction itself keeps half its capacity,
    // which doubles the inverse, and the cell beside it keeps 0.8, which makes the inverse 1.25
    // times as large; from two cells away nothing changes.
    mSim.mTuning.mfIntersectionFactors = {1.0f / 0.5f, 1.0f / 0.8f};
    for (int x = 2; x <= 6; ++x)
    {
        mWorld.Network(kRoad, x, 5, 3, 100.0f, x == 6 ? 3 : 2);
        // Cars go on east (edge 2) and west (edge 0).
        mSim.mpPathNodeInfo[cVQMTrafficSimulator::PathNodeIndex(x, 5)].mConnections[1] = 0x0404 | 0x0101;
    }
    // The two calls grow one pending rectangle: cells 5 and 3 together span x = 3 to 5.
    mSim.InvalidateIntersectionData(5, 5, 5, 5);
    mSim.InvalidateIntersectionData(3, 5, 3, 5);
    EXPECT_TRUE(mSim.mbIntersectionUpdatePending);
    EXPECT_EQ(mSim.mIntersectionUpdateRect, (VQMRect<int>{3, 5, 5, 5}));
    // The junction at x = 6 is outside this rectangle and still gets its factor, so the update
    // reaches past the bounds it is given.
    mSim.UpdateIntersectionData(3, 5, 5, 5);
    const float expected[] = {0.01f, 0.01f, 0.01f, 0.01f * 1.25f, 0.01f * 2.0f};
    for (int x = 2; x <= 6; ++x)
        EXPECT_FLOAT_EQ(mSim.GetNetworkInfo(kRoad, x, 5)->mInverseCapacity, expected[x - 2]) << x;
}
} // namespace
