/*
 * Runs the residential simulator through its cycle day by day and checks its state after each
 * stage. A cycle is a chain of daily states that starts at the beginning state, ends in the
 * waiting state and restarts when a month ends there. Some tests put the simulator into a state by
 * hand or by repeated days, change its counters, and then let one more day act on them. The
 * remaining ones check Init and Shutdown, the answers for values out of range, and the lists of
 * schools and hospitals.
 */
#include "VQMSim/tests/Residents/ResidentsFixture.h"

#include <limits>

TEST_F(ResidentsTest, InitJoinsTheClockAndTheMessagesAndMakesTheGridsAtTheDevelopersTractSize)
{
    Start();
    // The vector compares order as well as content, so the simulator must join the clock with
    // exactly these four agents in this sequence.
    const std::vector<std::pair<int, uint32>> agents = {{0, 2}, {10, 2}, {6, 2}, {4, 2}};
    EXPECT_EQ(mCity.mClock.mAgents, agents);
    EXPECT_EQ(mServer.mSubscribed,
              (std::set<uint32>{cResidential::kMsgOccupantInserted, cResidential::kMsgOccupantRemoved}));
    EXPECT_EQ(mHistory.mQueueLengths.size(), 20u);
    EXPECT_EQ(mHistory.mQueueLengths[0xCA545CB3], 2u);
    EXPECT_EQ(mHistory.mQueueLengths[0xCA545CD2], 2u);
    EXPECT_EQ(mHistory.mQueueLengths[cResidential::kHistorySchoolCoverage], 2u);

    struct Case
    {
        cIVQMSimGrid<uint8>* grid;
        uint32 instance;
        int32 tractSize;
    };
    cIVQMSimGrid<uint16>* population[3] = {};
    mSimulator->GetPopulationGrids(population[0], population[1], population[2]);
    // The proximity maps have one cell per tract and the age map has four by four, so the tract
    // count is the city's cell count divided by 1 or by 4.
    const Case cases[] = {
        {mSimulator->GetProximityMap(1), 0x49D5BCB7, 1},
        {mSimulator->GetProximityMap(3), 0x49D5BC96, 1},
        {mSimulator->GetAverageAgeMap(), 0x69D5C303, 4},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.grid, nullptr) << std::hex << c.instance;
        EXPECT_EQ(c.grid->GetInstanceID(), c.instance);
        EXPECT_EQ(c.grid->GetTractSize(), c.tractSize);
        EXPECT_EQ(c.grid->GetTractCountX(), mCity.mCells / c.tractSize);
    }
    for (cIVQMSimGrid<uint16>* grid : population)
    {
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetTractSize(), 4);
        // GetPopulationGrids hands out a reference with each grid, which the test gives back here.
        // The simulator still holds the grids, so reading the instance ID below remains valid
        // until Shutdown.
        grid->Release();
    }
    EXPECT_EQ(population[2]->GetInstanceID(), 0x69D5C2A2u);
    EXPECT_EQ(mSimulator->GetSchoolAverageGradeMap()->GetInstanceID(), cResidential::kSchoolGradeMapID);
    // The proximity maps are numbered from 1 to 3; the values just outside that range give null.
    EXPECT_EQ(mSimulator->GetProximityMap(0), nullptr);
    EXPECT_EQ(mSimulator->GetProximityMap(4), nullptr);

    ASSERT_TRUE(mSimulator->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
    EXPECT_EQ(mSimulator->GetAverageAgeMap(), nullptr);
}

TEST_F(ResidentsTest, InitFailsWithoutTheResidentialDemandTheMessageServerOrTheClock)
{
    const char* cases[] = {"no demand simulator", "no residential demand", "no message server", "no clock"};
    for (const char* missing : cases)
    {
        SCOPED_TRACE(missing);
        // A string makes the comparisons below look at the text; comparing the character pointers
        // would compare addresses.
        const std::string name = missing;
        if (name == "no demand simulator")
            WL::spDemandSim = nullptr;
        else if (name == "no residential demand")
            mDemands.mpDemand = nullptr;
        else if (name == "no message server")
            WL::spMS2 = nullptr;
        else
            mCity.mpClock = nullptr;
        EXPECT_FALSE(mSimulator->Init());
        // A failed Init must leave no agent behind, or the clock would go on calling a simulator
        // that is about to be dropped.
        EXPECT_TRUE(mCity.mClock.mAgents.empty());
        // The next case needs a complete city again, so the simulator goes first, then the
        // environment is left, repaired and entered anew. Without this, a later case could fail
        // for the reason of an earlier one and prove nothing.
        Drop(mSimulator);
        Leave();
        mCity.mpClock = &mCity.mClock;
        mDemands.mpDemand = new cVQMDemand;
        Enter();
        mSimulator = NewSimulator();
    }
}

TEST_F(ResidentsTest, ANewCityRunsAWholeCycleFromItsFirstDayAndWaitsForTheMonth)
{
    Start();
    EXPECT_EQ(mSimulator->meDailyState, cResidential::kStateBeginCycle);
    EXPECT_TRUE(mSimulator->mbCycleDirty);
    // Each state once, in order; a time-sliced step may take more than a day
    // on a busy machine.
    const std::vector<uint32> order = {13, 1, 14, 2, 15, 3, 11, 4, 12, 5, 6, 7, 8, 9, 10};
    std::vector<uint32> visited;
    // The limit of 100 days ends the loop if the cycle gets stuck. A state that lasts several days
    // is noted once, but one entered again later would be noted again and break the comparison.
    for (int day = 0; day < 100 && (visited.empty() || visited.back() != order.back()); ++day)
    {
        NewDay();
        if (visited.empty() || visited.back() != mSimulator->meDailyState)
            visited.push_back(mSimulator->meDailyState);
    }
    EXPECT_EQ(visited, order);
    NewDay();
    EXPECT_EQ(mSimulator->meDailyState, order.back()) << "it waits for the month";
    // The history of the cycle, without residents: the population pass's
    // life expectancy and age groups, then the month's figures.
    std::vector<std::pair<uint64, uint64>> history = {{cResidential::kHistoryAverageLifeExpectancy, 0}};
    // Each age group adds two records side by side, its count and its quotient, so the expected
    // list must alternate them in the same way.
    for (uint32 group = 0; group < cResidential::kAgeGroupCount; ++group)
    {
        history.emplace_back(cResidential::kHistoryAgeGroupCounts + group, 0);
        history.emplace_back(cResidential::kHistoryAgeGroupEQ + group, 0);
    }
    for (uint32 key :
         {cResidential::kHistoryGlobalEQ, cResidential::kHistoryGlobalHQ, cResidential::kHistoryPopulation,
          cResidential::kHistorySchoolCoverage, cResidential::kHistoryHospitalCoverage})
        history.emplace_back(key, 0);
    EXPECT_EQ(mServer.Sent(cResidential::kMsgRecordHistory), history);

    // The month ends while the simulator waits, so the cycle starts over and the mark is cleared.
    // The run that follows counts 15, as many as the states listed above.
    MonthEnds();
    EXPECT_EQ(mSimulator->meDailyState, cResidential::kStateBeginCycle);
    EXPECT_FALSE(mSimulator->mbCycleDirty);
    EXPECT_EQ(RunToWaiting(), 15);
}

TEST_F(ResidentsTest, AMonthEndingMidCycleMarksItDirtyAndTheCycleStillEndsInTheWaitingState)
{
    Start();
    // The cycle has not moved yet, and a month ending here leaves it at its beginning.
    MonthEnds();
    EXPECT_EQ(mSimulator->meDailyState, cResidential::kStateBeginCycle);
    while (mSimulator->meDailyState != cResidential::kStateSchoolCoverage)
        NewDay();
    // Clears the mark so that the check below can show that this month's end is what sets it.
    mSimulator->mbCycleDirty = false;
    MonthEnds();
    EXPECT_EQ(mSimulator->meDailyState, cResidential::kStateSchoolCoverage);
    EXPECT_TRUE(mSimulator->mbCycleDirty);
    EXPECT_EQ(RunToWaiting(), 5);
    // The mark alone does not start a new cycle: another day leaves the simulator waiting, and it
    // takes the next month's end to go on.
    NewDay();
    EXPECT_EQ(mSimulator->meDailyState, cResidential::kStateWaiting);
    MonthEnds();
    EXPECT_EQ(mSimulator->meDailyState, cResidential::kStateBeginCycle);
    EXPECT_FALSE(mSimulator->mbCycleDirty);
}

TEST_F(ResidentsTest, ThePopulationPassWalksEveryTractOnceAndItsPositionResumesAfterAStop)
{
    Start();
    while (mSimulator->meDailyState != cResidential::kStatePopulationPass)
        NewDay();
    // A pass cut off part way keeps its place over the same tracts.
    int32 x = 0, z = 0;
    // Taking two tracts by hand puts the iterator part way through, as if the day's time had run
    // out. The pass that follows must accept this position and finish from it.
    ASSERT_TRUE(mSimulator->mScanIterator.Next(x, z));
    ASSERT_TRUE(mSimulator->mScanIterator.Next(x, z));
    EXPECT_EQ(mSimulator->mScanIterator.mRect.right, 7);
    EXPECT_EQ(mSimulator->mScanIterator.mRect.bottom, 7);
    EXPECT_TRUE(mSimulator->DoDailySimulation(1000));
    EXPECT_EQ(mSimulator->meDailyState, cResidential::kStatePostPopulation);
    // The iterator keeps its finished state until the next day's step, which resets it so that
    // another scan can begin.
    EXPECT_EQ(mSimulator->mScanIterator.mState, ScanningIterator::kFinished);
    NewDay();
    EXPECT_EQ(mSimulator->mScanIterator.mState, ScanningIterator::kNotStarted);
    EXPECT_TRUE(mSimulator->mbPopulationTunablesRead);
}

TEST_F(ResidentsTest, TheHistoryRecordsTheCoveredSharesInThousandths)
{
    Start();
    while (mSimulator->meDailyState != cResidential::kStateRecordHistory)
        NewDay();
    // With 3 residents, 2 covered by schools give 666.67 thousandths, recorded as 667, and 1
    // covered by hospitals gives 333.33, recorded as 333. The shares are therefore rounded to the
    // nearest number.
    mSimulator->mnPopulation = 3;
    mServer.mSent.clear();
    mSimulator->SetCovered(2, 1);
    NewDay();
    const std::vector<std::pair<uint64, uint64>> history = {{cResidential::kHistoryGlobalEQ, 0},
                                                            {cResidential::kHistoryGlobalHQ, 0},
                                                            {cResidential::kHistoryPopulation, 3},
                                                            {cResidential::kHistorySchoolCoverage, 667},
                                                            {cResidential::kHistoryHospitalCoverage, 333}};
    EXPECT_EQ(mServer.Sent(cResidential::kMsgRecordHistory), history);

    // A share past what 32 bits hold is recorded at their largest value.
    mSimulator->meDailyState = cResidential::kStateRecordHistory;
    // With one resident the shares are 2000000000 times 1000 in either direction, far past 32
    // bits. They must stop at the limits and not wrap around.
    mSimulator->mnPopulation = 1;
    mSimulator->SetCovered(2000000000, -2000000000);
    mServer.mSent.clear();
    NewDay();
    const auto recorded = mServer.Sent(cResidential::kMsgRecordHistory);
    ASSERT_EQ(recorded.size(), 5u);
    // History values travel as 64 bits, so the cast back to 32 bits brings out the sign. Entries 3
    // and 4 are the school and hospital shares.
    EXPECT_EQ(int32(recorded[3].second), std::numeric_limits<int32>::max());
    EXPECT_EQ(int32(recorded[4].second), std::numeric_limits<int32>::min());
}

TEST_F(ResidentsTest, FixedAnswersAndTheQuotientOfAWealthOutsideOneToThree)
{
    Start();
    EXPECT_EQ(mSimulator->GetTotalCityEducationUpkeepCost(), 0);
    EXPECT_EQ(mSimulator->GetTotalCityHealthUpkeepCost(), 0);
    EXPECT_EQ(mSimulator->GetMaxEQ(), 200.0f);
    EXPECT_EQ(mSimulator->GetMaxHQ(), 200.0f);
    // The count is signed inside but unsigned in the answer; a negative one must read as 0 and not
    // as a huge number.
    mSimulator->mnPopulation = -5;
    EXPECT_EQ(mSimulator->GetPopulation(), 0u);
    // The grids are indexed from 0 and wealth from 1, so index 1 belongs to wealth 2. Tract (2, 3)
    // has four cells a side and spans cells 8 to 11 by 12 to 15, which is why the first two rows
    // read the same value.
    mSimulator->mpEQGrids[1]->SetTractValue(2, 3, 57.5f);
    struct Case
    {
        uint32 x, z;
        int32 wealth;
        float eq;
    };
    const Case cases[] = {
        {8, 12, 2, 57.5f}, {11, 15, 2, 57.5f}, {8, 12, 1, 0.0f},   {8, 12, 0, 0.0f},
        {8, 12, 4, 0.0f},  {8, 12, -1, 0.0f},  {999, 12, 2, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mSimulator->GetCellEQByWealth(c.x, c.z, c.wealth), c.eq)
            << c.x << "," << c.z << " " << c.wealth;
    EXPECT_EQ(mSimulator->GetCellHQByWealth(8, 12, 5), 0.0f);
}

TEST_F(ResidentsTest, AMissingOrZeroCapacityDivisorCountsAsOne)
{
    // The list is set before Start so that it is there when the simulator needs it. The type is
    // the index: 100 and 7 are used as given, the 0 at index 1 becomes 1, and index 3 is past the
    // end and also becomes 1. Dividing by the result is thus always possible.
    cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), 0xEC43826B,
                                      std::vector<uint32>{100, 0, 7});
    Start();
    struct Case
    {
        bool education;
        size_t type;
        uint32 divisor;
    };
    const Case cases[] = {{true, 0, 100}, {true, 1, 1}, {true, 2, 7}, {true, 3, 1}, {false, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(mSimulator->CapacityDivisor(c.education, c.type), c.divisor)
            << c.education << " " << c.type;
}

TEST_F(ResidentsTest, NewSchoolsAndHospitalsJoinTheListOfTheirFirstGroupAndTheListsHandOutReferences)
{
    cResidentsBuilding& college = Building({0x1506, 0x1504});
    cResidentsBuilding& clinic = Building({0x1513});
    cResidentsBuilding& nothing = Building({0x1234});
    cResidentsBuilding& later = Building({0x150F});
    Start();
    cResidential::OccupantList& schools = mSimulator->mNewSchools;
    cTestResidentialSimulator::File(schools, &college);
    cTestResidentialSimulator::File(schools, &nothing);
    cTestResidentialSimulator::File(mSimulator->mNewHospitals, &clinic);
    // Beginning a cycle empties the lists of new buildings and files each by its group. The one
    // with an unknown group ends up in no list and drops out of the count.
    mSimulator->BeginCycle();
    EXPECT_TRUE(schools.empty());
    EXPECT_EQ(mSimulator->mSchoolLists[3], cResidential::OccupantList{&college});
    EXPECT_EQ(mSimulator->mHospitalLists[1], cResidential::OccupantList{&clinic});
    // This school arrives after the sorting and stays in the new list, yet the count and the
    // building list below include it.
    cTestResidentialSimulator::File(schools, &later);
    EXPECT_EQ(mSimulator->GetSchoolBuildingCount(), 2u);
    EXPECT_EQ(mSimulator->GetHospitalBuildingCount(), 1u);

    ilist<cIVQMOccupant*> listed;
    mSimulator->GetSchoolBuildings(listed, nullptr);
    EXPECT_EQ(listed, (ilist<cIVQMOccupant*>{&college, &later}));
    // The results are added to what the list already holds, so the one match brings it from 2 to
    // 3. A null group list means no filter, while an empty one matches nothing and adds nothing.
    const std::vector<uint32> groups = {0x150F};
    mSimulator->GetSchoolBuildings(listed, &groups);
    EXPECT_EQ(listed.size(), 3u);
    const std::vector<uint32> none;
    mSimulator->GetSchoolBuildings(listed, &none);
    EXPECT_EQ(listed.size(), 3u);
}
