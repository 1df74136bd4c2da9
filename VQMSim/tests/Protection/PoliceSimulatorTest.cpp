/*
 * Drives the police simulator with messages and direct calls, and checks arrests, custody,
 * jailbreaks, strikes, dispatch and coverage. Crimes are counted as their messages arrive, but the
 * monthly figures change only when ProcessMonthlyCrimeStats runs, which the fixture's Arrests does
 * after its crimes. DoMonthlySimulation starts and ends strikes and jailbreaks, with chances read
 * from the tuning exemplar. Funding comes from items in the fixture's budget, while strike days
 * and jail populations are properties of the occupants themselves.
 */
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Utility/SwitchedDisasterLayer.h"
#include "VQMSim/tests/Protection/PoliceFixture.h"

#include <vector>

TEST_F(PoliceTest, ACrimeIsAnArrestOnlyWhereCoverageExceedsTheThreshold)
{
    // The middle of cell (5, 5) is about 23 units from this station, inside its radius of 64, and
    // about 520 from the other, so only this one may count the crime.
    Station& near = InsertStation(4, 4);
    Station& far = InsertStation(28, 28);
    // 16 and 17 stand on either side of the threshold: coverage must be above 16 for an arrest.
    struct
    {
        uint8 coverage;
        int32 arrests;
    } const cases[] = {{16, 0}, {17, 1}, {0, 0}, {255, 1}};
    for (const auto& c : cases)
    {
        Crime(5, 5, c.coverage);
        mPolice->ProcessMonthlyCrimeStats();
        EXPECT_EQ(mPolice->GetArrestCount(), c.arrests) << int(c.coverage);
        // The station counts the crime whether or not it is solved. The count is 1 in every pass
        // because each month starts again from zero.
        EXPECT_EQ(mPolice->GetPoliceStationCrimeCount(&near), 1u) << int(c.coverage);
        EXPECT_EQ(mPolice->GetPoliceStationArrestCount(&near), uint32(c.arrests)) << int(c.coverage);
        EXPECT_EQ(mPolice->GetPoliceStationCrimeCount(&far), 0u);
    }
    EXPECT_EQ(PostedOf(0x0A5CC155), 0u) << "history is sent, not posted";

    // A crime without a lot counts nowhere.
    Send(*mPolice, Police::kMsgCrimeCommitted, nullptr);
    // Closing a month with no countable crime brings the station's count down to 0, while the two
    // criminals arrested at coverage 17 and 255 stay in custody.
    mPolice->ProcessMonthlyCrimeStats();
    EXPECT_EQ(mPolice->GetPoliceStationCrimeCount(&near), 0u);
    EXPECT_EQ(mPolice->GetCriminalCount(), 2);
}

TEST_F(PoliceTest, CustodyPastCapacityFillsEveryJailAndGoesFreePastOvercrowding)
{
    Station& small = InsertJail(40);
    Station& large = InsertJail(60);
    // Coverage 16 makes no arrests, so these three crimes stay unsolved and turn up later in the +
    // 3.
    for (int i = 0; i < 3; ++i)
        Crime(9, 9, 16);
    Arrests(150);
    EXPECT_EQ(mPolice->GetCriminalCount(), 150);
    EXPECT_EQ(mPolice->GetJailCapacity(), 100);
    EXPECT_EQ(mPolice->GetJailPopulation(), 100);
    EXPECT_EQ(small.Get<uint32>(Police::kPropJailPopulation, 0), 40u);
    EXPECT_EQ(large.Get<uint32>(Police::kPropJailPopulation, 0), 60u);
    EXPECT_EQ(mPolice->GetJailedPercentage(), 1.0f);

    // With 100 places, 110 criminals may stay, so 40 of the 150 go free, and the three unsolved
    // crimes are added to the result. The call also clears what it reports, which is why the
    // second one returns 0.
    EXPECT_EQ(mPolice->ResetUnjailedCriminals(), 40 + 3);
    EXPECT_EQ(mPolice->GetCriminalCount(), 110);
    EXPECT_EQ(mPolice->ResetUnjailedCriminals(), 0);
    EXPECT_EQ(mPolice->GetCriminalCount(), 110);

    // Half the criminals spread over the jails by what each holds.
    Send(*mPolice, Police::kMsgOccupantRemoved, &large);
    EXPECT_EQ(mPolice->GetJailCount(), 1u);
    EXPECT_EQ(mPolice->GetJailCapacity(), 40);
    Station& more = InsertJail(180);
    // 110 criminals in 40 + 180 places fill half of each jail, hence 20 and 90.
    EXPECT_EQ(mPolice->GetJailCapacity(), 220);
    EXPECT_EQ(small.Get<uint32>(Police::kPropJailPopulation, 0), 20u);
    EXPECT_EQ(more.Get<uint32>(Police::kPropJailPopulation, 0), 90u);
}

TEST_F(PoliceTest, RehabilitationReleasesTheRoundedShareEachMonth)
{
    // The figures fit one percent a month, rounded to the nearest with halves going to the even
    // number: 50 gives 0.5 and releases none, 50 + 100 gives 1.5 and releases two, and 148 gives
    // 1.48 and releases one.
    struct
    {
        int32 arrests;
        int32 remaining;
    } const cases[] = {{50, 50}, {100, 148}, {0, 147}};
    for (const auto& c : cases)
    {
        Arrests(c.arrests);
        mPolice->DoMonthlySimulation();
        EXPECT_EQ(mPolice->GetCriminalCount(), c.remaining) << c.arrests;
    }
}

TEST_F(PoliceTest, TheJailedShareIsNothingWithoutJailsOrCriminals)
{
    // The share is criminals over places, at most 1. No criminals give 0, three criminals without
    // any jail give 1, and three in 12 places give 0.25.
    EXPECT_EQ(mPolice->GetJailedPercentage(), 0.0f);
    Arrests(3);
    EXPECT_EQ(mPolice->GetJailedPercentage(), 1.0f);
    InsertJail(12);
    EXPECT_EQ(mPolice->GetJailedPercentage(), 0.25f);
}

TEST_F(PoliceTest, AJailBreaksOutOnceAtATime)
{
    Station& jail = InsertJail(100);
    Station& station = InsertStation(4, 4);
    Arrests(50);
    // Only a jail can break out: a station and a null occupant are both refused.
    EXPECT_FALSE(mPolice->BeginJailbreak(&station));
    EXPECT_FALSE(mPolice->BeginJailbreak(nullptr));

    ASSERT_TRUE(mPolice->BeginJailbreak(&jail));
    // The number that escapes is not fixed, so the test accepts one to five of the 50.
    const int32 left = mPolice->GetCriminalCount();
    EXPECT_GE(left, 45);
    EXPECT_LE(left, 49);
    EXPECT_TRUE(mPolice->IsInJailbreak(&jail));
    // A second start is refused before it has any effect: no more criminals escape and no second
    // message is posted.
    EXPECT_FALSE(mPolice->BeginJailbreak(&jail));
    EXPECT_EQ(mPolice->GetCriminalCount(), left);
    EXPECT_EQ(PostedOf(Police::kMsgJailbreakBegun), 1u);
    // The list comes back holding a reference to each occupant, which the caller must release.
    ilist<cIVQMOccupant*> breaking;
    EXPECT_EQ(mPolice->GetJailbreakBuildings(breaking), 1u);
    for (cIVQMOccupant* occupant : breaking)
        occupant->Release();

    // Below half full, the month ends it.
    mPolice->DoMonthlySimulation();
    EXPECT_EQ(PostedOf(Police::kMsgJailbreakEnded), 1u);
}

TEST_F(PoliceTest, AStrikeEndsWhenTooLongOrFundedAgain)
{
    // The cases sit on both limits: a strike lasts through day 10 and ends at 11, and funding of
    // 0.9 ends it while 0.89 does not.
    struct
    {
        uint32 days;
        float funding;
        bool striking;
    } const cases[] = {{10, 0.5f, true}, {11, 0.5f, false}, {3, 0.9f, false}, {3, 0.89f, true}};
    for (const auto& c : cases)
    {
        Station& station = InsertStation(4, 4);
        Fund(station, c.funding);
        // The start day is set before BeginStrike and still counts after it; otherwise the 11-day
        // strike would look new and go on.
        station.Set(Police::kPropStrikeDay, kToday - c.days);
        ASSERT_TRUE(mPolice->BeginStrike(&station));
        EXPECT_FALSE(mPolice->BeginStrike(&station));
        mPolice->DoMonthlySimulation();
        EXPECT_EQ(mPolice->IsStationOnStrike(&station), c.striking) << c.days << " " << c.funding;
        EXPECT_EQ(mPolice->IsOnStrike(), c.striking) << c.days << " " << c.funding;
        // The month may already have ended the strike, so this first result is not checked. The
        // second call must find nothing left to end.
        mPolice->EndStrike();
        EXPECT_FALSE(mPolice->EndStrike());
        // Without the removal, stations of earlier cases would still be there for the next one.
        Send(*mPolice, Police::kMsgOccupantRemoved, &station);
    }
    EXPECT_EQ(PostedOf(Police::kMsgStrikeBegun), 4u);
    EXPECT_EQ(PostedOf(Police::kMsgStrikeEnded), 4u);
}

TEST_F(PoliceTest, ACertainChanceStartsAStrikeAndAJailbreakAtTheMonth)
{
    Station& station = InsertStation(4, 4, 100, 64.0f);
    Fund(station, 1.0f);
    Station& jail = InsertJail(100);
    // 90 in 100 places keeps the jail above half full, below which the month would end a
    // jailbreak.
    Arrests(90);
    // Read as the points (0, 100) and (100, 100), the curve is flat at 100, so the chance is
    // certain whatever the input.
    const std::vector<float> certain{0, 100, 100, 100};
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0x68DDAE9E, certain);
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0xEA614F63, certain);
    // The fixture ran Init before these properties were set, so they count only once the tuning is
    // read again.
    mPolice->ReadTuning();

    mPolice->DoMonthlySimulation();
    EXPECT_EQ(station.Get<uint32>(Police::kPropStrikeDay, 0), kToday);
    EXPECT_TRUE(mPolice->IsOnStrike());
    EXPECT_EQ(mPolice->GetStrikeStartDate(), kToday);
    EXPECT_EQ(PostedOf(Police::kMsgStrikeBegun), 1u);
    float levelRadius = 0.0f, radius = 0.0f;
    ASSERT_TRUE(mPolice->GetOccupantCoverage(&station, 0.5f, levelRadius, radius));
    EXPECT_FLOAT_EQ(radius, 32.0f) << "a striking station covers half as far";
    EXPECT_TRUE(mPolice->IsInJailbreak(&jail));
    ilist<cIVQMOccupant*> striking;
    EXPECT_EQ(mPolice->GetStrikingStations(striking), 1u);
    for (cIVQMOccupant* occupant : striking)
        occupant->Release();
}

TEST_F(PoliceTest, StrikersAndEscapedPrisonersComeAndGoWithTheirControllers)
{
    cFakeAutomataControllerManager controllers;
    mCity->mpAutomataControllerManager = &controllers;
    Station& station = InsertStation(4, 4);
    Fund(station, 0.0f);
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0x68DDAE9E, std::vector<float>{0, 100, 100, 100});
    mPolice->ReadTuning();
    mPolice->DoMonthlySimulation();
    // Too long on strike: the next month ends it.
    station.Set(Police::kPropStrikeDay, kToday - 11);
    // Funding is 0, so only the length can end this strike. The chance is still certain, yet the
    // events below show no second group: the month that ends a strike does not start another at
    // that station.
    mPolice->DoMonthlySimulation();
    Station& jail = InsertJail(100);
    Arrests(50);
    ASSERT_TRUE(mPolice->BeginJailbreak(&jail));
    ASSERT_TRUE(mPolice->EndJailbreak(&jail));
    // The manager is a local object, so the city must let go of it before the test returns.
    mCity->mpAutomataControllerManager = nullptr;
    EXPECT_EQ(controllers.mEvents,
              (std::vector<std::string>{"group striking_police", "ungroup striking_police", "group jailbreak",
                                        "ungroup jailbreak"}));
    cIVQMOccupant* const stationOccupant = &station;
    cIVQMOccupant* const jailOccupant = &jail;
    EXPECT_EQ(controllers.mGroupOccupants,
              (std::vector<cIVQMOccupant*>{stationOccupant, stationOccupant, jailOccupant, jailOccupant}));
}

TEST_F(PoliceTest, JailsWithoutRoomOrCriminalsNeitherStartNorEndAJailbreak)
{
    Station& jail = InsertJail(0);
    // A direct call starts a jailbreak even in a jail with no places. The month then has 0
    // criminals over 0 places, and this must not pass for less than half full.
    ASSERT_TRUE(mPolice->BeginJailbreak(&jail));
    mPolice->DoMonthlySimulation();
    ASSERT_EQ(mPolice->GetJailCapacity(), 0);
    ASSERT_EQ(mPolice->GetCriminalCount(), 0);
    EXPECT_TRUE(mPolice->IsInJailbreak(&jail));
    EXPECT_EQ(PostedOf(Police::kMsgJailbreakEnded), 0u);
}

TEST_F(PoliceTest, StationStrikeChancesCombine)
{
    Station& first = InsertStation(4, 4);
    Station& second = InsertStation(20, 20);
    EXPECT_EQ(mPolice->GetChanceOfStrike(), 0.0f) << "stations without an item work as funded in full";
    Fund(first, 0.0f);
    Fund(second, 0.0f);
    // Each unfunded station has a chance of 0.2, and the chance that at least one strikes is 1 -
    // 0.8 * 0.8 = 0.36.
    EXPECT_NEAR(mPolice->GetChanceOfStrike(), 0.36f, 1e-6f);

    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0x68DDAE9E, std::vector<float>{0, 0, 100, 100});
    // The message naming the tuning exemplar is enough to have it read again, without a call to
    // ReadTuning.
    Send(*mPolice, Police::kMsgExemplarChanged, nullptr, Police::kTuningGroup, Police::kTuningInstance);
    mPoliceBudget.At(&first.mProperties, 0)->localFunding = VQMPercentage(0.1f);
    mPoliceBudget.At(&second.mProperties, 0)->localFunding = VQMPercentage(0.2f);
    // The new curve runs from (0, 0) to (100, 100), so funding of 0.1 and 0.2 gives chances of 0.1
    // and 0.2: 1 - 0.9 * 0.8 = 0.28.
    EXPECT_NEAR(mPolice->GetChanceOfStrike(), 0.28f, 1e-6f);

    mPolice->BeginStrike(&first);
    // Once a station is on strike, the chance is reported as certain.
    EXPECT_EQ(mPolice->GetChanceOfStrike(), 1.0f);
}

TEST_F(PoliceTest, RiotPoliceGoOutWhileADisasterIsGoingOn)
{
    cSwitchedDisasters disasters;
    for (const bool layer : {false, true})
        for (const bool ongoing : {false, true})
        {
            disasters.mbOngoing = ongoing;
            WL::spDisasterLayer = layer ? &disasters : nullptr;
            uint32 group = 0, flags = 0;
            // The key starts with other values so that the check can tell it was reset.
            cHBPersistResourceKey key(1, 2, 3);
            EXPECT_TRUE(mPolice->GetDispatchAutomataProperties(nullptr, group, key, flags, cQ3DVector3()));
            EXPECT_EQ(group, layer && ongoing ? 0x4207u : 0x4228u) << layer << ongoing;
            EXPECT_EQ(flags, 0x11882u);
            EXPECT_EQ(key, cHBPersistResourceKey());
        }
    // The accessor may point at the local object above, so it is cleared before that goes.
    WL::spDisasterLayer = nullptr;
}

TEST_F(PoliceTest, FundingAndStrikesScaleAStationsCoverage)
{
    Station& station = InsertStation(8, 8, 100, 160.0f);
    // Without a budget item a station has no funding and covers nothing.
    EXPECT_EQ(mPolice->GetStationEfficiency(&station), 0.0f);
    float levelRadius = -1.0f, radius = -1.0f;
    ASSERT_TRUE(mPolice->GetOccupantCoverage(&station, 0.5f, levelRadius, radius));
    EXPECT_EQ(radius, 0.0f);
    EXPECT_EQ(levelRadius, 0.0f);

    // Its department gone, it works in full: half its strength half way.
    Fund(station, 0.3f);
    // The item's department is not in the budget, so its 0.3 is not applied here. Strikes, by
    // contrast, go by the item's own funding.
    EXPECT_FLOAT_EQ(mPolice->GetStationEfficiency(&station), 1.0f);
    ASSERT_TRUE(mPolice->GetOccupantCoverage(&station, 0.5f, levelRadius, radius));
    EXPECT_FLOAT_EQ(radius, 160.0f);
    EXPECT_FLOAT_EQ(levelRadius, 80.0f);
    // Strength falls evenly from the station to its radius, so a quarter of it is left at 160 * (1
    // - 0.25) = 120.
    ASSERT_TRUE(mPolice->GetOccupantCoverage(&station, 0.25f, levelRadius, radius));
    EXPECT_FLOAT_EQ(levelRadius, 120.0f);

    // On strike it covers half as far at half the strength.
    station.Set(Police::kPropStrikeDay, kToday);
    EXPECT_FLOAT_EQ(mPolice->GetStationEfficiency(&station), 0.5f);
    // The level is still a share of the full strength: 0.25 is half of the 0.5 a striking station
    // has, so it is reached half way along the radius of 80.
    ASSERT_TRUE(mPolice->GetOccupantCoverage(&station, 0.25f, levelRadius, radius));
    EXPECT_FLOAT_EQ(radius, 80.0f);
    EXPECT_FLOAT_EQ(levelRadius, 40.0f);

    EXPECT_TRUE(mPolice->IsPoliceStation(&station));
    EXPECT_FALSE(mPolice->IsPoliceStation(&InsertJail(10)));
    EXPECT_EQ(mPolice->GetPoliceStationCount(), 1u);
    // InsertStation gives each station two cars, and the jail adds none.
    EXPECT_EQ(mPolice->GetTotalDispatchCount(), 2u);
    EXPECT_EQ(PostedOf(Police::kMsgStationsChanged), 1u);
}
