/*
 * Tests how the tract developer picks and builds growth, both through whole Grow calls and through
 * its separate steps. TractWorld supplies the lots, configurations, buildings and developer; Grow
 * takes the demand, makes several passes over one tract and reports an outcome for each.
 * TractDeveloperProbe runs single steps: Begin sets the developer and whether this is the first
 * pass, and listing, scoring, picking or building follow. The fakes record claims, starts,
 * demolitions and deleted lots, which is what the tests compare. Lots and simulators are found
 * through WL globals, so tests that install local objects there put the pointers back before those
 * objects die.
 */
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMSim/tests/Growth/TractWorld.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"

#include <algorithm>
#include <functional>
#include <list>

namespace
{
using Outcome = cIVQMTractDeveloper::Outcome;
using Candidate = cVQMTractDeveloper::CandidateLot;
// The family links the two halves of a choice: a configuration names a family, and a building
// registered in that family can stand on it.
constexpr uint32 kFamily = 100;
constexpr uint32 kBuilding = 500;
constexpr uint32 kMonopolyPieceProperty = 0x2781283F;

// A site of one cell at the city's corner, facing north.
Candidate OneCellSite(int32 kind, cIVQMLot* lot = nullptr)
{
    Candidate candidate;
    candidate.mKind = kind;
    candidate.mpLot = lot;
    candidate.mX = candidate.mZ = candidate.mFacing = 0;
    candidate.mSizeX = candidate.mSizeZ = 1;
    return candidate;
}

TEST(TractDeveloperOutcomes, EveryCodeHasItsFixedText)
{
    const struct
    {
        uint32 outcome;
        const char* text;
    } cases[] = {{0, "unknown failure"}, {2, "monopoly piece"}, {19, "just built recently"},
                 {26, "no power"},       {27, "success"},       {28, "unknown failure"}};
    // 27, success, is the highest code with a text of its own. 0 and 28 lie on either side of the
    // table and fall back to the same text instead of reading outside it.
    for (const auto& c : cases)
        EXPECT_STREQ(cVQMTractDeveloper::GetOutcomeText(c.outcome), c.text) << c.outcome;
}

TEST(TractDeveloperStyles, FractionsShareTheDrawsInAscendingStyle)
{
    // Written out of order on purpose: the map sorts by style, so 0x2000 takes draws 0 to 29 and
    // 0x2001 the next fifty, 30 to 79. The fractions add up to 0.8, and the last twenty draws give
    // style 0.
    const std::map<uint32, float> fractions = {{0x2001, 0.5f}, {0x2000, 0.3f}};
    const struct
    {
        uint32 draw;
        uint32 style;
    } cases[] = {{0, 0x2000}, {29, 0x2000}, {30, 0x2001}, {79, 0x2001}, {80, 0}, {99, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cVQMTractDeveloper::StyleForDraw(fractions, c.draw), c.style) << c.draw;
    EXPECT_EQ(cVQMTractDeveloper::StyleForDraw({}, 0), 0u);
}

using TractDeveloperGrowTest = TractWorld;

TEST_F(TractDeveloperGrowTest, AnEmptyTractFindsNothingToReoccupyInTwoPassesAndGrowsNothing)
{
    AddConfiguration(1, 1, 1, kFamily);
    std::list<Outcome> outcomes;
    // Starts as true so that the check below proves Grow wrote false into it.
    bool changeable = true;
    EXPECT_EQ(mTract.Grow({&mDeveloper, 0, 0, 3}, outcomes, changeable), 0);
    EXPECT_EQ(outcomes, (std::list<Outcome>{Outcome::kNothingToReoccupy, Outcome::kNothingToReoccupy}));
    EXPECT_FALSE(changeable);
    // Both passes share one filter, and it stays registered after Grow returns. Only Shutdown
    // takes it away, as the end of the test shows.
    EXPECT_EQ(mConfigurations.mRegistered, 1) << "one filter per wealth and purpose, kept";
    // Init fails without these components. They are local, so the tract is shut down while they
    // still exist.
    cTractTestComponents components;
    ASSERT_TRUE(mTract.Init());
    mTract.Shutdown();
    EXPECT_EQ(mConfigurations.mRegistered, 0) << "unregistered at shutdown";
}

TEST_F(TractDeveloperGrowTest, DemandIsTruncatedToAtLeastOneAndScaledForTheMaximum)
{
    const struct
    {
        float active;
        int32 demand;
        int32 maxDemand;
    } cases[] = {{0.4f, 1, 1}, {7.9f, 7, 10}, {10.0f, 10, 15}, {-3.0f, 1, 1}};
    // The fraction is cut off first and the maximum is half as much again, cut off too: 7.9
    // becomes 7, and 7 * 1.5 = 10.5 becomes 10. Taking the maximum from 7.9 would give 11. Demand
    // below 1, negative demand included, counts as 1.
    for (const auto& c : cases)
    {
        mDeveloper.SetDemand(c.active);
        std::list<Outcome> outcomes;
        bool changeable = false;
        mTract.Grow({&mDeveloper, 0, 0, 3}, outcomes, changeable);
        EXPECT_EQ(mTract.GetDemand(), c.demand) << c.active;
        EXPECT_EQ(mTract.GetMaxDemand(), c.maxDemand) << c.active;
    }
}

TEST_F(TractDeveloperGrowTest, GrowBuildsOnTheVacantLotAndReturnsTheCapacity)
{
    cTractTestLot* lot = AddLot(0, 0, 1, 1);
    cTractTestConfiguration* configuration = AddConfiguration(1, 1, 1, kFamily);
    mBuildings.AddBuilding(kBuilding, 1, 1, 12, kFamily);
    std::list<Outcome> outcomes;
    bool changeable = false;
    // One building of 12 satisfies the demand on the first pass, so there is a single outcome and
    // the return value is that building's capacity.
    EXPECT_EQ(mTract.Grow({&mDeveloper, 0, 0, 3}, outcomes, changeable), 12);
    EXPECT_EQ(outcomes, std::list<Outcome>{Outcome::kSuccess});
    EXPECT_TRUE(changeable);
    ASSERT_EQ(mLotDeveloper.mStarted.size(), 1u);
    EXPECT_EQ(mLotDeveloper.mStarted[0].lot, lot);
    EXPECT_EQ(mLotDeveloper.mStarted[0].configuration, configuration);
    EXPECT_EQ(mLotDeveloper.mStarted[0].type, kBuilding);
    // The construction resources claimed equal the capacity built, 12.
    EXPECT_EQ(mBuildings.mClaimed, std::vector<uint16>{12});
    EXPECT_EQ(mTract.GetOutcomeStats()[cVQMTractDeveloper::kRowBuild][27], 1);
}

TEST_F(TractDeveloperGrowTest, ABuildingThatCannotBeMadeGivesBackItsLotAndResourcesAndGrowsNothing)
{
    cTractTestLot* lot = AddLot(0, 0, 1, 1);
    AddConfiguration(1, 1, 1, kFamily);
    mBuildings.AddBuilding(kBuilding, 1, 1, 12, kFamily);
    // The lot developer now records the start but fails to produce a building, so the failure
    // comes after the lot was chosen and resources were claimed.
    mLotDeveloper.mbBuilds = false;
    std::list<Outcome> outcomes;
    bool changeable = false;
    EXPECT_EQ(mTract.Grow({&mDeveloper, 0, 0, 3}, outcomes, changeable), 0);
    ASSERT_FALSE(mLotDeveloper.mStarted.empty());
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::kSuccess), 0);
    EXPECT_EQ(mTract.GetOutcomeStats()[cVQMTractDeveloper::kRowBuild][27], 0);
    EXPECT_EQ(mBuildings.mFree, 1000) << "every claim is given back";
    // At least two, because later passes may try the same lot again. The first attempt shows the
    // order: the lot is demolished with the flag false and then once more with it true.
    ASSERT_GE(mLotDeveloper.mDemolished.size(), 2u);
    EXPECT_EQ(mLotDeveloper.mDemolished[0], std::make_pair(static_cast<cIVQMLot*>(lot), false));
    EXPECT_EQ(mLotDeveloper.mDemolished[1], std::make_pair(static_cast<cIVQMLot*>(lot), true))
        << "cleared back to an empty lot";
}

TEST_F(TractDeveloperGrowTest, GrowthDebuggingKeepsTheLastSuccessAndFailureOfEachTypeAndTract)
{
    constexpr uint32 kType = 0x1010;
    cFakeSimulator clock;
    // The clock supplies the day number stored with each kept build. It is local, so the pointer
    // is cleared at the end of the test.
    WL::spSimulator = &clock;
    cTestTractGrid<int16> desirability(16, 16, 2);
    desirability.SetTractValue(0, 0, 37);
    mDeveloper.mpDesirability = &desirability;
    mDeveloper.mType = kType;
    mBuildings.mpDeveloper = &mDeveloper;
    cTractTestLot* lot = AddLot(0, 0, 1, 1);
    AddConfiguration(1, 1, 1, kFamily);
    mBuildings.AddBuilding(kBuilding, 1, 1, 12, kFamily);
    // Runs one Grow on the given day and returns the number of outcomes, which is the number of
    // attempts the kept record should show.
    const auto grow = [this, &clock](uint32 day)
    {
        clock.mDateNumber = day;
        std::list<Outcome> outcomes;
        bool changeable = false;
        mTract.Grow({&mDeveloper, 0, 0, 3}, outcomes, changeable);
        return outcomes.size();
    };
    grow(50);
    EXPECT_EQ(mTract.GetLastSuccessfulBuild(1, 1, {kType}), nullptr) << "nothing kept while it is off";
    mBuildings.mbDebugGrowth = true;
    // Switching debugging on does not bring back the success of day 50; only builds made while it
    // is on are kept.
    EXPECT_EQ(mTract.GetLastSuccessfulBuild(1, 1, {kType}), nullptr);
    EXPECT_EQ(grow(100), 1u);
    // An occupied lot and no free resources make the attempts of day 200 fail. That failure is
    // stored beside the success of day 100 and does not replace it.
    lot->mState = cIVQMLot::kOccupied;
    mBuildings.mFree = 0;
    const size_t failedAttempts = grow(200);

    // Cell (1, 1) lies in the same two-cell tract as the lot at (0, 0), so any cell of a tract
    // finds its record. The unknown type at the head of the list is passed over.
    const auto* success = mTract.GetLastSuccessfulBuild(1, 1, {0x9999, kType});
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->mDayNumber, 100u);
    EXPECT_EQ(success->mpDeveloper, &mDeveloper);
    EXPECT_EQ(success->mDesirability, 37);
    // The free amount is taken before this build claims its own 12. The 12 missing here went to
    // the building of day 50.
    EXPECT_EQ(success->mFreeConstructionResources, 1000 - 12) << "the first building took 12";
    ASSERT_EQ(success->mBuildAttempts.size(), 1u);
    EXPECT_EQ(success->mBuildAttempts[0].mOutcome, uint32(Outcome::kSuccess));
    EXPECT_EQ(success->mBuildAttempts[0].mChosenBuildingType, kBuilding);
    EXPECT_EQ(success->mOutcomeStats[cVQMTractDeveloper::kRowBuild][27], 1);
    const auto* failure = mTract.GetLastFailedBuild(0, 1, kType);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->mDayNumber, 200u);
    EXPECT_EQ(failure->mBuildAttempts.size(), failedAttempts);
    EXPECT_EQ(mTract.GetLastFailedBuild(2, 0, kType), nullptr) << "another tract";
    EXPECT_EQ(mTract.GetLastFailedBuild(0, 0, 0x9999), nullptr) << "another type";
    WL::spSimulator = nullptr;
}

TEST_F(TractDeveloperGrowTest, WithoutALotDeveloperGrowOnlyChooses)
{
    AddLot(0, 0, 1, 1);
    AddConfiguration(1, 1, 1, kFamily);
    mBuildings.AddBuilding(kBuilding, 1, 1, 12, kFamily);
    WL::spLotDeveloper = nullptr;
    std::list<Outcome> outcomes;
    bool changeable = false;
    // The steps up to the choice still run, so the chosen type is set, but no resources are
    // claimed and no capacity is returned.
    EXPECT_EQ(mTract.Grow({&mDeveloper, 0, 0, 3}, outcomes, changeable), 0);
    EXPECT_EQ(mTract.GetChosenBuildingType(), kBuilding);
    EXPECT_TRUE(mBuildings.mClaimed.empty());
    EXPECT_LE(outcomes.size(), 3u) << "the pass budget of a one-cell tract";
}

TEST_F(TractDeveloperGrowTest, AResidentialSuccessGrowsOnWhileAnIndustrialOneEndsTheCall)
{
    // Demand 30 asks more than the building gives, so the fussy first pass
    // fails and later passes take any growth.
    AddLot(0, 0, 1, 1);
    AddConfiguration(1, 1, 1, kFamily);
    mDeveloper.SetDemand(30.0f);
    const struct
    {
        int32 purpose;
        uint32 category;
        int32 built;
        std::list<Outcome> outcomes;
    } cases[] = {
        {1, 1, 24, {Outcome::kNoBuildingBigEnough, Outcome::kSuccess, Outcome::kSuccess}},
        {6, 3, 12, {Outcome::kNoBuildingBigEnough, Outcome::kSuccess}},
    };
    // Of the three passes the first refuses 12 against a demand of 30. A residential developer
    // then uses both remaining passes, 12 + 12 = 24, while the industrial one stops after its
    // first success with 12.
    for (const auto& c : cases)
    {
        // The same building type is registered again with another purpose, so the previous case's
        // entry and its family have to go first.
        mBuildings.mProfiles.clear();
        mBuildings.mFamilies.clear();
        mBuildings.AddBuilding(kBuilding, c.purpose, 1, 12, kFamily);
        mDeveloper.mPurpose = c.purpose;
        mDeveloper.mCategory = c.category;
        std::list<Outcome> outcomes;
        bool changeable = false;
        EXPECT_EQ(mTract.Grow({&mDeveloper, 0, 0, 3}, outcomes, changeable), c.built) << c.purpose;
        EXPECT_EQ(outcomes, c.outcomes) << c.purpose;
    }
}

TEST_F(TractDeveloperGrowTest, AVacantBuildingOfTheCategoryIsReoccupiedAHistoricalOneToo)
{
    const struct
    {
        int zone;
        bool historical;
        bool reoccupied;
    } cases[] = {{1, false, true}, {1, true, true}, {4, false, false}};
    mBuildings.AddBuilding(kBuilding, 1, 1, 8, kFamily);
    // Zone 1 suits the developer's category and zone 4 does not. A historical building may be
    // moved into again, although the suitability test below refuses to rebuild on such a lot. The
    // return value is the capacity of 8 brought back into use.
    for (const auto& c : cases)
    {
        // A lot manager for each case, so that a lot from an earlier case cannot be chosen. It
        // dies with the pass, which is why the pointer goes back to mLots at the end.
        cTractTestLots lots;
        WL::spLotManager = &lots;
        cTractTestLot lot(0, 0, 1, 1);
        lot.mState = cIVQMLot::kVacant;
        lot.mZone = c.zone;
        lot.mCapacity = 8;
        lot.mbHistorical = c.historical;
        lot.mBuildingType = kBuilding;
        lots.Add(&lot);
        mLotDeveloper.mReoccupied.clear();
        std::list<Outcome> outcomes;
        bool changeable = false;
        const int32 built = mTract.Grow({&mDeveloper, 0, 0, 3}, outcomes, changeable);
        EXPECT_EQ(mLotDeveloper.mReoccupied.size(), c.reoccupied ? 1u : 0u) << c.zone << c.historical;
        EXPECT_EQ(built, c.reoccupied ? 8 : 0) << c.zone << c.historical;
        WL::spLotManager = &mLots;
    }
}

TEST_F(TractDeveloperGrowTest, ALivableLotWaitsHalfAYearBeforeItMayBeRebuilt)
{
    const struct
    {
        int days;
        Outcome full;
    } cases[] = {{179, Outcome::kJustBuiltRecently}, {180, Outcome::kSuccess}};
    // The waiting time is 180 days and the boundary counts as served: 179 is refused, 180 passes.
    for (const auto& c : cases)
    {
        cTractTestLot lot(0, 0, 1, 1);
        lot.mState = cIVQMLot::kOccupied;
        lot.mDays = c.days;
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        // The second argument tells whether the lot is to be rebuilt, true, or merely moved into
        // again, false. Only the first has to wait.
        EXPECT_EQ(probe.Suitable(&lot, true), c.full) << c.days;
        EXPECT_EQ(probe.Suitable(&lot, false), Outcome::kSuccess) << "reoccupation does not wait";
    }
}

// Land worth 50 everywhere.
class cTractTestLandValue : public cUncounted<cNullVQMLandValueSimulator>
{
public:
    // Inside no range that starts at 60, which is how the land value case gets its refusal. The
    // other cases run with no land value simulator at all, and its absence refuses nothing.
    uint8 GetLandValue(int, int) override { return 50; }
};

TEST_F(TractDeveloperGrowTest, TheFirstFailingSuitabilityCheckNamesTheRefusal)
{
    cTractTestLandValue landValue;
    cTractTestConfiguration stage3(9, 1, 1, kFamily);
    stage3.mGrowthStage = 3;
    mBuildings.AddBuilding(kBuilding, 1, 1, 8, kFamily);
    // Two further residents that each differ from the developer in one respect: the first has
    // purpose 5, the second wealth 2.
    mBuildings.AddBuilding(kBuilding + 1, 5, 1, 8, kFamily);
    mBuildings.AddBuilding(kBuilding + 2, 1, 2, 8, kFamily);
    const struct
    {
        const char* name;
        std::function<void(cTractTestLot&)> set;
        Outcome outcome;
    } cases[] = {
        {"sound", [](cTractTestLot&) {}, Outcome::kSuccess},
        {"zone", [this](cTractTestLot&) { mZones.mZone = 4; }, Outcome::kWrongZone},
        {"land value",
         [this, &landValue](cTractTestLot&)
         {
             WL::spLandValueSim = &landValue;
             mDeveloper.mLandValueMin = 60;
             mDeveloper.mLandValueMax = 200;
         },
         Outcome::kWrongLandValue},
        {"constructing", [](cTractTestLot& lot) { lot.mState = cIVQMLot::kConstructing; },
         Outcome::kLotNotReady},
        {"ground 1", [this](cTractTestLot&) { mLots.mCanCreate = 1; }, Outcome::kLotNotReady},
        {"ground 2", [this](cTractTestLot&) { mLots.mCanCreate = 2; }, Outcome::kWrongZone},
        {"ground 3", [this](cTractTestLot&) { mLots.mCanCreate = 3; }, Outcome::kNoLot},
        {"ground 0", [this](cTractTestLot&) { mLots.mCanCreate = 0; }, Outcome::kUnknownFailure},
        {"farm resident",
         [](cTractTestLot& lot)
         {
             // The resident cases set a capacity as well as a building type, since the lot needs a
             // resident for purpose, wealth or stage to be compared.
             lot.mCapacity = 8;
             lot.mBuildingType = kBuilding + 1;
         },
         Outcome::kResidentHasDifferentPurpose},
        {"richer resident",
         [](cTractTestLot& lot)
         {
             lot.mCapacity = 8;
             lot.mBuildingType = kBuilding + 2;
         },
         Outcome::kResidentHasDifferentWealth},
        {"historical",
         [](cTractTestLot& lot)
         {
             // This resident matches the developer in purpose and wealth, so nothing but the
             // historical flag can refuse the lot.
             lot.mCapacity = 8;
             lot.mBuildingType = kBuilding;
             lot.mbHistorical = true;
         },
         Outcome::kHistorical},
        {"top stage",
         [&stage3](cTractTestLot& lot)
         {
             lot.mCapacity = 8;
             lot.mBuildingType = kBuilding;
             lot.mpConfiguration = &stage3;
         },
         Outcome::kNotBiggerThanExistingStage},
        {"no trips", [this](cTractTestLot&) { mTrips.SetTractValues(0); }, Outcome::kPoorRoads},
    };
    // Each case spoils one thing on a lot that otherwise passes, so the outcome names that check.
    // The four ground cases show that the lot manager's answer is translated and not passed on: 1,
    // 2 and 3 each have their own outcome, and 0 becomes the unknown failure.
    for (const auto& c : cases)
    {
        cTractTestLot lot(0, 0, 1, 1);
        c.set(lot);
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        EXPECT_EQ(probe.Suitable(&lot, true), c.outcome) << c.name;
        // The setters of some cases change the fixture and not just the lot. Without putting these
        // values back, zone 4 for instance would go on refusing the cases that follow.
        mZones.mZone = 1;
        mLots.mCanCreate = 7;
        mDeveloper.mLandValueMin = mDeveloper.mLandValueMax = 0;
        mTrips.SetTractValues(5);
        WL::spLandValueSim = nullptr;
    }
}

// A developer for which the lot templates hold nothing says so, and apart
// from a failure that knows no reason.
TEST_F(TractDeveloperGrowTest, NoLotTemplateForTheDeveloperIsTheMissingConfiguration)
{
    struct Case
    {
        const char* name;
        int wealth;
        Outcome outcome;
    };
    const Case cases[] = {{"none", 0, Outcome::kNoLotConfiguration},
                          {"one of another wealth", 2, Outcome::kNoLotConfiguration},
                          {"one that fits", 1, Outcome::kSuccess}};
    for (const Case& c : cases)
    {
        mConfigurations.mConfigurations.clear();
        // Wealth 0 means that no configuration is added at all. A configuration of wealth 2 has to
        // give the same outcome, because none fits the developer either way.
        if (c.wealth != 0)
            AddConfiguration(1, 1, 1, kFamily)->mWealth = c.wealth;
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        EXPECT_EQ(probe.PossibleConfigurations(), c.outcome) << c.name;
    }
}

TEST_F(TractDeveloperGrowTest, ALotIsSubdividedOnlyIntoEqualPiecesOfItsDepth)
{
    const struct
    {
        uint32 width;
        size_t candidates;
        uint8 pieces;
    } cases[] = {{2, 1, 2}, {3, 0, 0}, {1, 1, 4}};
    // The lot is 4 cells wide and 2 deep. Width 2 gives two pieces and width 1 gives four; width 3
    // would leave one cell over, so no candidate is made and the refusal is counted.
    for (const auto& c : cases)
    {
        mConfigurations.mConfigurations.clear();
        cTractTestLots lots;
        WL::spLotManager = &lots;
        cTractTestLot lot(3, 0, 4, 2);
        lots.Add(&lot);
        AddConfiguration(c.width, c.width, 2, kFamily);
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        probe.ListLots();
        probe.Subdivision();
        ASSERT_EQ(probe.Candidates().size(), c.candidates) << c.width;
        if (c.candidates)
            EXPECT_EQ(probe.Candidates()[0]->mPieceCount, c.pieces);
        else
            EXPECT_EQ(mTract.GetOutcomeStats()[cVQMTractDeveloper::kRowListSubdivision][3], 1);
        probe.Begin(&mDeveloper, true);
        // The local lot manager ends with this pass, so the pointer returns to the one that lives
        // as long as the test.
        WL::spLotManager = &mLots;
    }
}

TEST_F(TractDeveloperGrowTest, AnAggregationCuttingALotOrHoldingOneLotIsRefused)
{
    // The lots cover cell 2 and cells 3 to 4. A site reaches west from its x, so x = 3 with width
    // 2 covers cells 2 and 3 and cuts the second lot. x = 4 with width 2 holds just that one lot,
    // and width 3 takes in both lots whole.
    AddLot(2, 0, 1, 1);
    AddLot(4, 0, 2, 1);
    const struct
    {
        int x;
        uint8 width;
        bool legal;
    } cases[] = {{3, 2, false}, {4, 2, false}, {4, 3, true}};
    for (const auto& c : cases)
    {
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        Candidate* candidate = probe.NewCandidate(cVQMTractDeveloper::kKindAggregate);
        candidate->mX = c.x;
        candidate->mZ = 0;
        candidate->mFacing = 0;
        candidate->mSizeX = c.width;
        candidate->mSizeZ = 1;
        EXPECT_EQ(probe.AggregationLegal(*candidate), c.legal) << c.x << "," << int(c.width);
        // The expected count is 1 or 0 for each case and no running total, although the cases
        // share mTract.
        EXPECT_EQ(mTract.GetOutcomeStats()[cVQMTractDeveloper::kRowIsAggregationLegal][3], c.legal ? 0 : 1);
    }
}

TEST_F(TractDeveloperGrowTest, RailsRaiseAResidentialScoreByTenACellAndCommercialIgnoresNetworks)
{
    const struct
    {
        uint32 category;
        int rails;
        int roads;
        float score;
    } cases[] = {{1, 0, 0, 4.0f}, {1, 2, 0, 24.0f}, {1, 1, 3, 17.0f}, {2, 2, 3, 4.0f}, {3, 1, 1, -2.0f}};
    // The existing capacity of 4 is the base. A residential site gains 10 for a rail cell and 1
    // for a road cell, so one rail and three roads give 4 + 10 + 3 = 17. For category 3 one rail
    // and one road together take off 6, leaving -2.
    for (const auto& c : cases)
    {
        mDeveloper.mCategory = c.category;
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        Candidate* candidate = probe.NewCandidate(cVQMTractDeveloper::kKindBuildNew);
        candidate->mExistingCapacity = 4;
        candidate->mAbandonedCapacity = 0;
        candidate->mRails[1] = c.rails;
        candidate->mRoads[2] = c.roads;
        probe.Score();
        EXPECT_FLOAT_EQ(candidate->mScore, c.score) << c.category << " " << c.rails << " " << c.roads;
    }
}

TEST_F(TractDeveloperGrowTest, BorderingPiecesAreCountedPerSideFromTheMapAndNotFromTheCellOccupants)
{
    // Road (1), rail (2), street (8), avenue (0x40), dirt road (0x800); a
    // pipe (0x10) is no border network.
    cTractTestPiece road(0x1), rail(0x2), street(0x8), avenue(0x40), dirt(0x800), pipe(0x10);
    // A 2 × 1 site facing north covers cells (4, 5) and (5, 5).
    const std::map<std::pair<int, int>, cTractTestPiece*> pieces = {{{4, 4}, &road},   {{5, 4}, &rail},
                                                                    {{6, 5}, &street}, {{4, 6}, &avenue},
                                                                    {{3, 5}, &dirt},   {{5, 6}, &pipe}};
    // The counters are indexed by side, starting north and going clockwise: the street at (6, 5)
    // lies on side 1, the avenue at (4, 6) on side 2. The dirt road on side 3 is counted as a
    // street.
    const auto expectCounts = [](const Candidate& c, int32 each)
    {
        EXPECT_EQ((std::vector<int32>{c.mRoads[0], c.mRails[0], c.mStreets[1], c.mAvenues[2], c.mStreets[3]}),
                  (std::vector<int32>{each, each, each, each, each}));
        // Counters that must stay empty. The pipe at (5, 6) borders side 2, so it would show up
        // here if it were taken for a road, rail or street.
        EXPECT_EQ(c.mRoads[2] + c.mRails[2] + c.mStreets[2] + c.mRoads[1] + c.mStreets[0], 0);
    };
    for (const bool fromMap : {true, false})
    {
        cTractTestNetworkMap map;
        cLotTestOccupants occupants;
        map.mPieces = pieces;
        // The same pieces are also placed as occupants in both passes. Without the map they are
        // there to be found, and the counts must still be 0.
        for (const auto& [cell, piece] : pieces)
            occupants.Put(cell.first, cell.second, piece->AsOccupant());
        WL::spTrafficNetworkMap = fromMap ? &map : nullptr;
        WL::spOccupantManager = fromMap ? nullptr : &occupants;
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        Candidate* candidate = probe.NewCandidate(cVQMTractDeveloper::kKindBuildNew);
        // The site's x is its eastern cell when it faces north, and the width runs west from it: 5
        // with width 2 covers cells 4 and 5.
        candidate->mX = 5;
        candidate->mZ = 5;
        candidate->mFacing = 0;
        candidate->mSizeX = 2;
        candidate->mSizeZ = 1;
        probe.FindNetworks(*candidate);
        // Without the map the occupants of the cells are not asked.
        expectCounts(*candidate, fromMap ? 1 : 0);
        WL::spTrafficNetworkMap = nullptr;
        WL::spOccupantManager = nullptr;
    }
}

using TractDeveloperChoiceTest = TractWorld;

TEST_F(TractDeveloperChoiceTest, WantedCapacityCoversTheDemandFirstAndAnyGrowthLater)
{
    const struct
    {
        bool first;
        int32 kind;
        int32 existing;
        uint8 pieces;
        int32 low;
        int32 high;
    } cases[] = {{true, 2, 4, 0, 14, 19}, {false, 2, 4, 0, 5, 19}, {true, 4, 0, 3, 3, 15}};
    // With a demand of 10 and a maximum of 15, a first pass on a lot holding 4 wants 4 + 10 = 14
    // to 4 + 15 = 19. A later pass accepts anything above the present 4, so 5. For three pieces
    // the lower bound is shared, 10 / 3 = 3, while the upper bound stays at 15.
    for (const auto& c : cases)
    {
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, c.first);
        Candidate candidate;
        candidate.mKind = c.kind;
        candidate.mExistingCapacity = c.existing;
        candidate.mPieceCount = c.pieces;
        probe.SetWanted(candidate);
        EXPECT_EQ(mTract.GetWantedCapacityMin(), c.low) << c.first << c.kind;
        EXPECT_EQ(mTract.GetWantedCapacityMax(), c.high) << c.first << c.kind;
    }
}

class cTractTestAura : public cUncounted<cNullVQMAuraSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

// The order matters: the values index the function tables of ServicedCity, and the cheat below is
// chosen by comparing with kFire.
enum class Service
{
    kPower,
    kWater,
    kFire,
    kPark
};

// Only kServed leaves the service in place. kCheat and kCapReached take it away as well and still
// expect success, for two different reasons.
enum class ServiceState
{
    kServed,
    kUnserved,
    kNoGrid,
    kNoSimulator,
    kCheat,
    kCapReached
};

// Every service reaches the city's cells, each through its simulator's grid
// or call, until a test takes one away.
class ServicedCity
{
public:
    ServicedCity()
    {
        mPowered.mValue = 2;
        mProtection.mValue = 1;
        // Any park value but 0 is a park nearby, a negative one too.
        mParks.mValue = -3;
        // Power, fire and parks are answered through grids that the simulators hand out; water is
        // answered by the plumbing simulator itself and has no grid here.
        mPower.mpPoweredGrid = &mPowered;
        mFire.mpProtectionGrid = &mProtection;
        mAura.mpParkMap = &mParks;
        WL::spPowerSim = &mPower;
        WL::spPlumbingSim = &mPlumbing;
        WL::spFireProtectionSim = &mFire;
        WL::spAuraSim = &mAura;
    }
    ~ServicedCity()
    {
        // The simulators are members, so the global pointers would dangle once this object is
        // gone.
        WL::spPowerSim = nullptr;
        WL::spPlumbingSim = nullptr;
        WL::spFireProtectionSim = nullptr;
        WL::spAuraSim = nullptr;
    }

    // Power starts at 2, the least powered value: 1 is not powered.
    void Unserve(Service service)
    {
        // Listed in the order of Service, as in the two functions below.
        const std::function<void()> unserve[] = {
            [this] { mPowered.mValue = 1; }, [this] { mPlumbing.mbWatered = false; },
            [this] { mProtection.mValue = 0; }, [this] { mParks.mValue = 0; }};
        unserve[int(service)]();
    }
    void DropGrid(Service service)
    {
        // Water has no grid to drop, so its entry does the same as in Unserve.
        const std::function<void()> drop[] = {
            [this] { mPower.mpPoweredGrid = nullptr; }, [this] { mPlumbing.mbWatered = false; },
            [this] { mFire.mpProtectionGrid = nullptr; }, [this] { mAura.mpParkMap = nullptr; }};
        drop[int(service)]();
    }
    static void DropSimulator(Service service)
    {
        const std::function<void()> drop[] = {
            [] { WL::spPowerSim = nullptr; }, [] { WL::spPlumbingSim = nullptr; },
            [] { WL::spFireProtectionSim = nullptr; }, [] { WL::spAuraSim = nullptr; }};
        drop[int(service)]();
    }

    cUncounted<cNullVQMSimGrid<uint8>> mPowered;
    cUncounted<cNullVQMSimGrid<uint8>> mProtection;
    cUncounted<cNullVQMSimGrid<int16>> mParks;
    cUncounted<cNullVQMPowerSimulator> mPower;
    cTractTestPlumbing mPlumbing;
    cUncounted<cNullVQMFireProtectionSimulator> mFire;
    cTractTestAura mAura;
};

TEST_F(TractDeveloperChoiceTest, AStageAboveADeveloperCapNeedsTheServedCellOrACheat)
{
    cTractTestConfiguration* configuration = AddConfiguration(1, 1, 1, kFamily);
    const struct
    {
        Service service;
        Outcome refusal;
    } services[] = {{Service::kPower, Outcome::kNoPower},
                    {Service::kWater, Outcome::kNoWater},
                    {Service::kFire, Outcome::kNoFireCoverage},
                    {Service::kPark, Outcome::kNoPark}};
    const ServiceState states[] = {ServiceState::kServed, ServiceState::kUnserved,
                                   ServiceState::kNoGrid, ServiceState::kNoSimulator,
                                   ServiceState::kCheat,  ServiceState::kCapReached};
    for (const auto& s : services)
        for (const ServiceState state : states)
        {
            // A new city for each combination restores the services taken away by the previous
            // one.
            ServicedCity city;
            // At cap 0 the configuration's stage is above the cap and all four services are
            // required; three are served, so the refusal points at the fourth. At cap 1 the stage
            // is no longer above the cap and no service is asked for.
            mDeveloper.mCap = state == ServiceState::kCapReached ? 1 : 0;
            mBuildings.mbIgnorePower = state == ServiceState::kCheat && s.service == Service::kPower;
            mBuildings.mbIgnorePlumbing = state == ServiceState::kCheat && s.service == Service::kWater;
            // Fire and parks have no cheat of their own; only the caps cheat lifts them.
            mBuildings.mbIgnoreCaps = state == ServiceState::kCheat && s.service >= Service::kFire;
            if (state != ServiceState::kServed)
                city.Unserve(s.service);
            if (state == ServiceState::kNoGrid)
                city.DropGrid(s.service);
            if (state == ServiceState::kNoSimulator)
                ServicedCity::DropSimulator(s.service);
            TractDeveloperProbe probe(mTract);
            probe.Begin(&mDeveloper, true);
            Candidate candidate = OneCellSite(cVQMTractDeveloper::kKindBuildNew);
            candidate.mExistingCapacity = candidate.mAbandonedCapacity = 0;
            // A missing grid or simulator counts as no service, not as a reason to skip the check.
            const bool refused = state == ServiceState::kUnserved || state == ServiceState::kNoGrid ||
                                 state == ServiceState::kNoSimulator;
            EXPECT_EQ(probe.Compatible(configuration, candidate), refused ? s.refusal : Outcome::kSuccess)
                << int(s.service) << " in state " << int(state);
        }
}

TEST_F(TractDeveloperChoiceTest, AMonopolyPieceIsBuiltOnlyWhereMonopoliesAreUsed)
{
    cTractTestLot* lot = AddLot(0, 0, 1, 1);
    cTractTestConfiguration* configuration = AddConfiguration(1, 1, 1, kFamily);
    mBuildings.AddBuilding(kBuilding, 1, 1, 12, kFamily);
    cKZPropertyHelp::SetPropertyValue(&BuildingExemplar(kBuilding), kMonopolyPieceProperty, true);
    const struct
    {
        int32 use;
        Outcome outcome;
    } cases[] = {{1, Outcome::kSuccess}, {0, Outcome::kMonopolyPiece}, {2, Outcome::kSuccess}};
    // Only use 0 refuses a building whose exemplar marks it as a monopoly piece; 1 and 2 both let
    // it through.
    for (const auto& c : cases)
    {
        mDeveloper.mMonopolyUse = c.use;
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        // Hands the configuration to the choice directly, so Pick is tested without the listing
        // steps before it.
        probe.AddConfiguration(configuration);
        Candidate candidate = OneCellSite(cVQMTractDeveloper::kKindBuildNew, lot);
        EXPECT_EQ(probe.Pick(candidate), c.outcome) << c.use;
    }
}

TEST_F(TractDeveloperChoiceTest, AResidentialBuildingNeedsTheCurrentStyleEvenWhenAllAreInForce)
{
    constexpr uint32 kFirstStyle = 0x2000;
    constexpr uint32 kSecondStyle = 0x2001;
    cTractTestLot* lot = AddLot(0, 0, 1, 1);
    cTractTestConfiguration* configuration = AddConfiguration(1, 1, 1, kFamily);
    mBuildings.AddBuilding(kBuilding, 1, 1, 12, kFamily);
    // The building carries its style among its occupant groups, and here it has only the second
    // one.
    cKZPropertyHelp::SetPropertyValue(&BuildingExemplar(kBuilding), cIVQMOccupant::kOccupantGroupsProperty,
                                      std::vector<uint32>{kSecondStyle});
    const struct
    {
        std::vector<uint32> styles;
        bool allAtOnce;
        Outcome outcome;
    } cases[] = {{{kSecondStyle, kFirstStyle}, false, Outcome::kSuccess},
                 {{kFirstStyle, kSecondStyle}, false, Outcome::kWrongStyle},
                 {{kFirstStyle, kSecondStyle}, true, Outcome::kWrongStyle},
                 {{}, false, Outcome::kSuccess}};
    // The first style in the list is the current one. Having all styles in force lets a
    // configuration of another style through, but the building is still held to the current style,
    // as the third case shows. An empty list asks for no style.
    for (const auto& c : cases)
    {
        // A new tract for each case, so its refusal counts start from nothing and can be compared
        // with 0 or 1.
        cVQMTractDeveloper tract;
        tract.SetActiveStyles(c.styles);
        tract.UseAllStylesAtOnce(c.allAtOnce);
        TractDeveloperProbe probe(tract);
        probe.Begin(&mDeveloper, true);
        probe.AddConfiguration(configuration);
        Candidate candidate = OneCellSite(cVQMTractDeveloper::kKindBuildNew, lot);
        EXPECT_EQ(probe.Pick(candidate), c.outcome) << c.styles.size() << c.allAtOnce;
        EXPECT_EQ(tract.GetOutcomeStats()[cVQMTractDeveloper::kRowIsBuildingCompatible][Outcome::kWrongStyle],
                  c.outcome == Outcome::kSuccess ? 0 : 1);
    }
}

TEST_F(TractDeveloperChoiceTest, ASubdivisionReachingItsTargetOnTheFirstPieceLeavesTheRestEmpty)
{
    cTractTestLot* lot = AddLot(3, 0, 4, 2);
    cTractTestConfiguration* configuration = AddConfiguration(1, 2, 2, kFamily);
    mBuildings.AddBuilding(kBuilding, 1, 1, 15, kFamily);
    TractDeveloperProbe probe(mTract);
    probe.Begin(&mDeveloper, true);
    probe.AddConfiguration(configuration);
    Candidate candidate;
    candidate.mKind = cVQMTractDeveloper::kKindSubdivide;
    candidate.mpLot = lot;
    candidate.mX = 3;
    candidate.mZ = 0;
    candidate.mFacing = 0;
    // The size is that of one piece and not of the lot: two pieces of 2 by 2 fill the lot of 4 by
    // 2.
    candidate.mSizeX = candidate.mSizeZ = 2;
    candidate.mPieceCount = 2;
    EXPECT_EQ(probe.Build(candidate), Outcome::kSuccess);
    EXPECT_EQ(mLots.mDeleted, std::vector<cIVQMLot*>{lot});
    ASSERT_EQ(mLots.mMade.size(), 2u);
    VQMRect<int> first, second;
    mLots.mMade[0]->GetBoundingRect(first);
    mLots.mMade[1]->GetBoundingRect(second);
    // Pieces are cut from the lot's x towards the west, so the first covers columns 2 and 3 and
    // the second columns 0 and 1.
    EXPECT_EQ(first, (VQMRect<int>{2, 0, 3, 1}));
    EXPECT_EQ(second, (VQMRect<int>{0, 0, 1, 1}));
    // The first piece's 15 already covers the demand of 10. The second lot has been made by then
    // but stays without a building.
    ASSERT_EQ(mLotDeveloper.mStarted.size(), 1u);
    EXPECT_EQ(mLotDeveloper.mStarted[0].lot, mLots.mMade[0].get());
    // The first 15 is the claim for the whole site, which is released again; the second 15 belongs
    // to the one piece that was built.
    EXPECT_EQ(mBuildings.mClaimed, (std::vector<uint16>{15, 15}));
    EXPECT_EQ(mBuildings.mReleased, std::vector<uint16>{15})
        << "the whole claim is handed back, each piece claims its own";
    for (const auto& piece : mLots.mMade)
        EXPECT_EQ(piece->mReferences, 0) << "the lot manager's reference handed over is dropped";
}

TEST_F(TractDeveloperChoiceTest, AnAggregationReplacesItsLotsByOneLotOverTheSite)
{
    cTractTestLot* west = AddLot(0, 0, 1, 1);
    cTractTestLot* east = AddLot(1, 0, 1, 1);
    cTractTestConfiguration* configuration = AddConfiguration(1, 2, 1, kFamily);
    mBuildings.AddBuilding(kBuilding, 1, 1, 12, kFamily);
    TractDeveloperProbe probe(mTract);
    probe.Begin(&mDeveloper, true);
    probe.AddConfiguration(configuration);
    Candidate candidate;
    candidate.mKind = cVQMTractDeveloper::kKindAggregate;
    // The candidate is given no lot. The lots to merge follow from the cells it covers, here 0 and
    // 1.
    candidate.mX = 1;
    candidate.mZ = 0;
    candidate.mFacing = 0;
    candidate.mSizeX = 2;
    candidate.mSizeZ = 1;
    ASSERT_TRUE(probe.AggregationLegal(candidate));
    EXPECT_EQ(probe.Build(candidate), Outcome::kSuccess);
    // Both old lots are gone and a single lot over their joint rectangle takes their place; the
    // building is started on that new lot.
    EXPECT_EQ(mLots.mDeleted, (std::vector<cIVQMLot*>{west, east}));
    ASSERT_EQ(mLots.mMade.size(), 1u);
    VQMRect<int> merged;
    mLots.mMade[0]->GetBoundingRect(merged);
    EXPECT_EQ(merged, (VQMRect<int>{0, 0, 1, 0}));
    ASSERT_EQ(mLotDeveloper.mStarted.size(), 1u);
    EXPECT_EQ(mLotDeveloper.mStarted[0].lot, mLots.mMade[0].get());
    EXPECT_EQ(mLots.mMade[0]->mReferences, 0) << "the lot manager's reference handed over is dropped";
}

TEST_F(TractDeveloperChoiceTest, ARequiredRoadSideTurnsWithTheSiteFacing)
{
    cTractTestConfiguration* configuration = AddConfiguration(1, 1, 1, kFamily);
    configuration->mRequiredRoads = {false, false, false, true};
    const struct
    {
        int facing;
        int side;
        bool road;
        bool rail;
        bool corner;
    } cases[] = {{0, 0, true, false, true},
                 {0, 3, true, false, false},
                 {0, 0, false, true, false},
                 {1, 1, true, false, true}};
    // The required side is counted from the site's front, so it turns with the facing: the fourth
    // entry means side 0 when facing is 0 and side 1 when it is 1. A road on another side does not
    // meet it, nor does a rail on the right side.
    for (const auto& c : cases)
    {
        Candidate candidate;
        candidate.mFacing = c.facing;
        candidate.mRoads[c.side] = c.road;
        candidate.mRails[c.side] = c.rail;
        // This check works from the configuration and the candidate alone, so the probe needs no
        // Begin here.
        EXPECT_EQ(TractDeveloperProbe(mTract).Corner(configuration, candidate), c.corner)
            << c.facing << " " << c.side;
    }
}

TEST_F(TractDeveloperChoiceTest, AFarmNeedsMoreThanFourteenFieldsAndKeepsOneUnitEach)
{
    mDeveloper.mPurpose = 5;
    const struct
    {
        int fields;
        std::vector<uint16> claimed;
        std::vector<uint16> released;
    } cases[] = {{14, {}, {}}, {15, {45}, {30, 15}}};
    for (const auto& c : cases)
    {
        cTractTestLots lots;
        WL::spLotManager = &lots;
        std::vector<std::unique_ptr<cTractTestLot>> owned;
        owned.push_back(std::make_unique<cTractTestLot>(0, 0, 1, 1));
        // The fields lie in a row next to the farm's own lot at (0, 0).
        for (int x = 0; x < c.fields; ++x)
            owned.push_back(std::make_unique<cTractTestLot>(x, 1, 1, 1));
        for (auto& lot : owned)
            lots.Add(lot.get());
        mBuildings.mClaimed.clear();
        mBuildings.mReleased.clear();
        TractDeveloperProbe probe(mTract);
        probe.Begin(&mDeveloper, true);
        Candidate candidate = OneCellSite(cVQMTractDeveloper::kKindBuildNew, owned[0].get());
        // No configuration was given to the probe, so the farm fails even with enough fields. With
        // 15 fields it claims 3 units for each, 45, gives back 30 to keep one for each, and
        // returns the last 15 when no building can be placed. With 14 it stops before claiming
        // anything.
        EXPECT_EQ(probe.Farm(candidate), Outcome::kUnknownFailure) << c.fields;
        EXPECT_EQ(mBuildings.mClaimed, c.claimed) << c.fields;
        EXPECT_EQ(mBuildings.mReleased, c.released) << c.fields;
        // Both the local lot manager and the lots it lists end with this pass.
        WL::spLotManager = &mLots;
    }
}
TEST_F(TractDeveloperChoiceTest, AFarmPlantsOneOfItsFieldsOnEveryFieldLot)
{
    constexpr uint32 kField = 600;
    constexpr uint32 kFarmFieldsProperty = 0x29B55F73;
    mDeveloper.mPurpose = 5;
    cTractTestConfiguration* farm = AddConfiguration(1, 1, 1, kFamily);
    cTractTestConfiguration* field = AddConfiguration(kField, 1, 1, kField);
    mBuildings.AddBuilding(kBuilding, 5, 1, 12, kFamily);
    mBuildings.AddBuilding(kField, 5, 1, 3, kField);
    // The farm's exemplar lists the building types it may plant. Here there is only one, so the
    // choice is certain.
    cKZPropertyHelp::SetPropertyValue(&BuildingExemplar(kBuilding), kFarmFieldsProperty,
                                      std::vector<uint32>{kField});
    cTractTestLot* site = AddLot(0, 0, 1, 1);
    std::vector<cTractTestLot*> fields;
    for (int x = 0; x < 15; ++x)
        fields.push_back(AddLot(x, 1, 1, 1, 2));
    TractDeveloperProbe probe(mTract);
    probe.Begin(&mDeveloper, true);
    probe.AddConfiguration(farm);
    Candidate candidate = OneCellSite(cVQMTractDeveloper::kKindBuildNew, site);
    EXPECT_EQ(probe.Farm(candidate), Outcome::kSuccess);
    // The 45 is 3 for each of the 15 fields, as in the test above, which has no field building at
    // all; it does not come from the field's capacity of 3. After 30 are returned the farm
    // building claims its own 12, and the 15 units kept for the fields are not released.
    EXPECT_EQ(mBuildings.mClaimed, (std::vector<uint16>{45, 12}));
    EXPECT_EQ(mBuildings.mReleased, std::vector<uint16>{30});
    // One start for the farm and one for each of the 15 fields. The farm comes first, so fields
    // are planted only once the farm itself stands on its lot.
    ASSERT_EQ(mLotDeveloper.mStarted.size(), 16u);
    EXPECT_EQ(mLotDeveloper.mStarted[0].lot, site);
    EXPECT_EQ(mLotDeveloper.mStarted[0].type, kBuilding);
    for (size_t i = 1; i < mLotDeveloper.mStarted.size(); ++i)
    {
        EXPECT_EQ(mLotDeveloper.mStarted[i].configuration, field);
        EXPECT_EQ(mLotDeveloper.mStarted[i].type, kField);
    }
    for (cTractTestLot* lot : fields)
    {
        // A field is occupied at once and filled to its whole capacity of 3.
        EXPECT_EQ(lot->mState, cIVQMLot::kOccupied);
        EXPECT_EQ(lot->mFacing, 0) << "fields face the farm's way";
        EXPECT_EQ(lot->mPopulation, (std::pair<uint32, uint16>{0x4100, 3}));
    }
}
} // namespace
