// The lot developer's daily pass over a city of scripted lots: the day's
// slice, the tests of a visit with their counters and zot props, the
// building's condition, business units and the anchor-building question.
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMSim/BusinessUnit/cVQMBusinessUnit.h"
#include "VQMSim/tests/LotDevelopment/LotDeveloperFixture.h"
#include "VQMSim/tests/LotDevelopment/LotPassStandIns.h"
#include "VQMSim/tests/LotDevelopment/RecordingLotProps.h"
#include "VQMSim/tests/Lots/ScriptedLot.h"
#include "VQMSim/tests/Lots/ScriptedLotManager.h"

#include <deque>
#include <set>
#include <utility>

using namespace LotDeveloperTesting;

namespace
{
// SetUp gives these types their purpose and wealth: house 1 and 1, mansion 1 and 3, farm 5 and 1,
// factory 6 and 1, warehouse 7 and 1, and 0 for both on the town hall, which does not grow.
constexpr uint32 kHouse = 0x7E0D0101;
constexpr uint32 kMansion = 0x7E0D0103;
constexpr uint32 kFarm = 0x7E0D0501;
constexpr uint32 kFactory = 0x7E0D0601;
constexpr uint32 kWarehouse = 0x7E0D0701;
constexpr uint32 kTownHall = 0x7E0D0001;
constexpr uint32 kAnchorGroup = 0x3000;
// What the lot keeps as properties, and the code on each zot prop.
constexpr uint32 kNoPowerVisits = 0xE999B11F;
constexpr uint32 kUndesirableVisits = 0xC999E206;
constexpr uint32 kTravelFailures = 0x8999B10B;
// Holds the code of the zot on show: 4 for power, 5 for water, 7 for the commute, 0 for none. The
// prop itself carries the same code under kZotPropCodeProperty.
constexpr uint32 kShownZot = 0xC999C45E;
constexpr uint32 kZotPropCodeProperty = 0x48E95539;
constexpr uint32 kPowerZotProp = 0x0FD10000;
constexpr uint32 kWaterZotProp = 0x1C430000;
constexpr uint32 kCommuteZotProp = 0x1C440000;

class cCellCity : public cCountedCity
{
public:
    float CellWidthX() const override { return cScriptedLot::kCellMetres; }
    float CellWidthZ() const override { return cScriptedLot::kCellMetres; }
};

// Lots pulled down by the player's privilege, with the flags asked.
class cPassDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    // Pulls nothing down: it notes each lot with the flags, leaves the pointer arguments untouched
    // and reports success.
    bool DemolishLots(bool, const tLotList& lots, PrivilegeType, uint32 flags, bool, cIVQMOccupantFilter*,
                      int64*, tOccupantSet*) override
    {
        for (cIVQMLot* lot : lots)
            mDemolished.push_back({lot, flags});
        return true;
    }
    std::vector<std::pair<cIVQMLot*, uint32>> mDemolished;
};

class cPassConfigurations : public cStandIn<cNullVQMLotConfigurationManager>
{
public:
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override
    {
        return id == mCoffeeBar.GetID() ? &mCoffeeBar : nullptr;
    }
    cLotTestConfiguration mCoffeeBar{0x60000C40};
};

// Lets the tests call single steps of the pass and set its flags. Construction ends in mStarted
// and the lot is left unchanged, so a lot that was rebuilt still has its old type and
// configuration on the next visit.
class cPassLotDeveloper : public cTestLotDeveloper
{
public:
    struct Started
    {
        cIVQMLot* lot;
        cIVQMLotConfiguration* configuration;
        uint32 buildingType;
        bool operator==(const Started&) const = default;
    };
    bool StartConstruction(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType,
                           bool showConstruction) override
    {
        EXPECT_FALSE(showConstruction);
        mStarted.push_back({lot, configuration, buildingType});
        return true;
    }
    std::vector<Started> mStarted;
    using cVQMLotDeveloper::mbBusinessUnitsChanged;
    using cVQMLotDeveloper::mbPassBusinessUnits;
    using cVQMLotDeveloper::mbPassEmptyLotChecks;
    using cVQMLotDeveloper::PickUnitToJoin;
    using cVQMLotDeveloper::TestCondition;
    using cVQMLotDeveloper::UpdateLot;
};
} // namespace

class LotDailyPassTest : public LotDeveloperTest
{
protected:
    void SetUp() override
    {
        LotDeveloperTest::SetUp();
        mCellCity.mpSimulator = &mSimulator;
        WL::spCity = &mCellCity;
        WL::spLotManager = &mLotList;
        WL::spPropManager = &mZots;
        WL::spBuildingDevelopmentSim = &mCatalogue;
        WL::spPowerSim = &mGrid;
        WL::spPlumbingSim = &mWater;
        WL::spTrafficSim = &mTrips;
        WL::spDemolition = &mDemolition;
        Drop(mDeveloper);
        mPass = new cPassLotDeveloper();
        mPass->AddRef();
        mDeveloper = mPass;
        ASSERT_TRUE(mPass->Init());

        mCatalogue.Profile(kHouse, 1, 1);
        mCatalogue.Profile(kMansion, 1, 3);
        mCatalogue.Profile(kFarm, 5, 1);
        mCatalogue.Profile(kFactory, 6, 1);
        mCatalogue.Profile(kWarehouse, 7, 1);
        mCatalogue.Profile(kTownHall, 0, 0);
        mCatalogue.mDevelopers[LotPassDeveloperType(1, 1)] = &mResidents;
        mCatalogue.mDevelopers[LotPassDeveloperType(5, 1)] = &mFarmers;
        mConfiguration.mGrowthStage = 2;
    }
    // The developer goes first, while the services it was initialised with are still in place. The
    // city pointer then returns to the base fixture's own city before that fixture is torn down.
    void TearDown() override
    {
        Drop(mDeveloper);
        WL::spDemolition = nullptr;
        WL::spCity = &mCity;
        LotDeveloperTest::TearDown();
    }

    // A built lot of one cell, occupied, with roads, jobs, power and water,
    // its building standing on its cell.
    cScriptedLot& Lot(int x, int z, uint32 type = kHouse)
    {
        cScriptedLot& lot = mLots.emplace_back(x, z);
        lot.mBuildingType = type;
        lot.mpConfiguration = &mConfiguration;
        // The building keeps 2 m from the cell's edges: on cell (1, 1) it covers 18 to 30 m on
        // both axes and so reaches no neighbour. A type of 0 leaves the lot without one.
        if (type)
        {
            cLitBuilding& building = Building();
            const float min[3] = {float(x) * 16.0f + 2.0f, 0.0f, float(z) * 16.0f + 2.0f};
            const float max[3] = {float(x) * 16.0f + 14.0f, 20.0f, float(z) * 16.0f + 14.0f};
            std::copy(min, min + 3, building.mMin);
            std::copy(max, max + 3, building.mMax);
            lot.mpBuilding = &building;
        }
        mLotList.Add(lot);
        return lot;
    }
    cScriptedLot& EmptyLot(int x, int z, int zone)
    {
        cScriptedLot& lot = Lot(x, z, 0);
        lot.mState = cIVQMLot::kEmpty;
        lot.mZone = zone;
        return lot;
    }
    // Goes straight to UpdateLot, past the day's slice and the start of a pass. Tests that depend
    // on a flag of the pass have to set it by hand.
    void Visit(cScriptedLot& lot, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            mPass->UpdateLot(&lot);
    }
    // Visits until the lot is abandoned; the visit that did it, or 0.
    int VisitsToAbandon(cScriptedLot& lot, int most = 20)
    {
        for (int visit = 1; visit <= most; ++visit)
        {
            Visit(lot);
            if (lot.mState == cIVQMLot::kVacant)
                return visit;
        }
        return 0;
    }
    // True while the pass goes on, false when it has reached the end of the lot list.
    bool Day() { return Send(cVQMSimulator::kMsgNewDay); }
    // Visits of every lot so far.
    int Visited() const;
    // Needs at least one recorded state change, as back() on an empty vector is undefined.
    static cIVQMLot::VacateReason LastReason(const cScriptedLot& lot)
    {
        return lot.mStateChanges.back().second;
    }
    // The codes of the zot props standing on the lot's cells.
    std::vector<uint32> ZotsOn(cScriptedLot& lot)
    {
        std::vector<uint32> types;
        ilist<cIVQMOccupant*> props;
        mZots.GetLotProps(props, &lot);
        for (cIVQMOccupant* prop : props)
        {
            uint32 code = 0;
            prop->AsPropertyHolder()->GetProperty(kZotPropCodeProperty, code);
            types.push_back(code);
            prop->Release();
        }
        return types;
    }
    // The rectangle travels in the four data words as x1, z1, x2, z2, in cells.
    void SendPowerChanged(const VQMRect<int>& cells)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(Developer::kMsgPowerChanged);
        message->SetData1(uint64(cells.x1));
        message->SetData2(uint64(cells.z1));
        message->SetData3(uint64(cells.x2));
        message->SetData4(uint64(cells.z2));
        EXPECT_TRUE(mDeveloper->DoMessage(message));
    }

    cCellCity mCellCity;
    cScriptedLotManager mLotList;
    cRecordingLotProps mZots;
    cPassCatalogue mCatalogue;
    cPassPower mGrid;
    cPassPlumbing mWater;
    cPassTraffic mTrips;
    cPassDemolition mDemolition;
    cPassGrowthDeveloper mResidents{1};
    cPassGrowthDeveloper mFarmers{5};
    cLotTestConfiguration mConfiguration{0x7E0D0C01};
    // Tests hold references to lots while they add more. Growth at the end of a deque leaves those
    // valid, where a vector would move its elements.
    std::deque<cScriptedLot> mLots;
    cPassLotDeveloper* mPass = nullptr;
};

int LotDailyPassTest::Visited() const
{
    // Rests on a visit asking the lot for its location exactly once.
    int visited = 0;
    for (const cScriptedLot& lot : mLots)
        visited += lot.mLocationAsked;
    return visited;
}

// Lots, and lots visited a day.
class LotDailySliceTest : public LotDailyPassTest, public ::testing::WithParamInterface<std::pair<int, int>>
{
};

// 56 / 28 + 1 = 3 lots a day: 18 days cover 54, and the 19th visits the last two and reports the
// end. 27 / 28 rounds down to 0, which leaves one lot a day; the last is visited on the 27th day
// and the end is reported on the 28th.
TEST_P(LotDailySliceTest, ADayVisitsATwentyEighthOfTheLotsAndOneMoreInListOrder)
{
    const auto [lots, perDay] = GetParam();
    for (int i = 0; i < lots; ++i)
        EmptyLot(i % 16, i / 16, 1);
    int day = 1;
    for (; Day(); ++day)
    {
        // Stops the loop if the pass should never report its end.
        ASSERT_LT(day, 40);
        EXPECT_EQ(Visited(), perDay * day);
        EXPECT_EQ(mLots[size_t(perDay * day - 1)].mLocationAsked, 1);
    }
    // The list ended within the day's slice: the simulator calls again, and
    // a new pass visits a full slice from the start the same day.
    EXPECT_EQ(Visited(), lots);
    EXPECT_TRUE(Day());
    EXPECT_EQ(Visited(), lots + perDay);
    // The new pass has started over: with three lots a day, lot 2 has now been visited twice and
    // lot 3 still once.
    EXPECT_EQ(mLots[size_t(perDay - 1)].mLocationAsked, 2);
    EXPECT_EQ(mLots[size_t(perDay)].mLocationAsked, 1);
}

INSTANTIATE_TEST_SUITE_P(Lots, LotDailySliceTest, ::testing::Values(std::pair{27, 1}, std::pair{56, 3}));

// A network change is noted when it happens and taken up when the next pass starts. With one lot a
// pass takes two calls, one that visits it and one that finds the end, so a message sent between
// the two takes effect only on the call after them.
TEST_F(LotDailyPassTest, ANetworkChangeMakesTheNextPassUpdateRoadAccess)
{
    cScriptedLot& lot = Lot(1, 1);
    EXPECT_TRUE(Day());
    EXPECT_EQ(lot.mRoadAccessUpdates, 1) << "a new developer starts with a change";
    EXPECT_FALSE(Day()) << "the one-lot list ends";
    EXPECT_TRUE(Day());
    EXPECT_EQ(lot.mRoadAccessUpdates, 1);
    Send(Developer::kMsgOccupantInserted, 0, Developer::kOccupantTypeNetwork);
    EXPECT_FALSE(Day());
    EXPECT_TRUE(Day());
    EXPECT_EQ(lot.mRoadAccessUpdates, 2);
}

// 19 is one below the threshold of 20. The number of visits depends on the cell alone: each cell
// gets two lots, and the second must leave on the same visit as the first.
TEST_F(LotDailyPassTest, AnUndesirableResidenceLeavesAfterThreeToNineVisitsTheSameForItsCell)
{
    mResidents.mDesirability.mValue = 19;
    std::set<int> counts;
    for (const auto& [x, z] : {std::pair{0, 0}, std::pair{3, 1}, std::pair{7, 7}, std::pair{12, 40},
                               std::pair{63, 2}, std::pair{20, 21}})
    {
        SCOPED_TRACE(testing::Message() << x << ", " << z);
        cScriptedLot& first = Lot(x, z);
        const int visits = VisitsToAbandon(first);
        EXPECT_GE(visits, 3);
        EXPECT_LE(visits, 9);
        EXPECT_EQ(LastReason(first), cIVQMLot::kLowDesirability);
        EXPECT_EQ(first.Property(kUndesirableVisits), uint32(visits));
        EXPECT_EQ(VisitsToAbandon(Lot(x, z)), visits) << "a second lot on the cell";
        counts.insert(visits);
    }
    EXPECT_GT(counts.size(), 1u) << "the grace differs from cell to cell";
}

// Exactly 20 passes, and a farm passes even at -500. Find shows that the farm's counter was
// written, with 0.
TEST_F(LotDailyPassTest, DesirabilityAtTheThresholdOrOnAFarmNeverFails)
{
    mResidents.mDesirability.mValue = 20;
    cScriptedLot& house = Lot(1, 1);
    EXPECT_EQ(VisitsToAbandon(house), 0);
    EXPECT_EQ(house.Property(kUndesirableVisits), 0u);

    mFarmers.mDesirability.mValue = -500;
    cScriptedLot& farm = Lot(2, 2, kFarm);
    EXPECT_EQ(VisitsToAbandon(farm), 0);
    uint32 counted = 0;
    EXPECT_TRUE(farm.Find(kUndesirableVisits, counted));
    EXPECT_EQ(counted, 0u);
}

// The prop is added on the first visit and kept on the next two, hence a single entry in mAdded
// although the counter goes on to the third.
TEST_F(LotDailyPassTest, WithoutPowerTheZotShowsAtOnceAndTheThirdVisitAbandons)
{
    cScriptedLot& lot = Lot(4, 5);
    mGrid.mUnpowered.insert({4, 5});
    Visit(lot);
    EXPECT_EQ(lot.Property(kShownZot), 4u);
    ASSERT_EQ(mZots.mAdded.size(), 1u);
    EXPECT_EQ(mZots.mAdded[0].mType, kPowerZotProp);
    EXPECT_EQ(ZotsOn(lot), std::vector<uint32>{4});
    EXPECT_FALSE(lot.mbHasPower);
    EXPECT_EQ(lot.mCondition, cIVQMLot::kUnpowered);
    Visit(lot);
    EXPECT_EQ(lot.mState, cIVQMLot::kOccupied);
    Visit(lot);
    EXPECT_EQ(lot.mState, cIVQMLot::kVacant);
    EXPECT_EQ(LastReason(lot), cIVQMLot::kLackOfPower);
    EXPECT_EQ(mZots.mAdded.size(), 1u) << "the zot shown stays";
}

// Two visits stop one short of abandonment. One visit with power then takes the counter from 2
// straight to 0 instead of counting it down.
TEST_F(LotDailyPassTest, RestoredPowerClearsTheZotTheCounterAndTheUnpoweredCondition)
{
    cScriptedLot& lot = Lot(4, 5);
    mGrid.mUnpowered.insert({4, 5});
    Visit(lot, 2);
    ASSERT_EQ(lot.Property(kNoPowerVisits), 2u);
    ASSERT_EQ(lot.mCondition, cIVQMLot::kUnpowered);
    mGrid.mUnpowered.clear();
    Visit(lot);
    EXPECT_EQ(lot.Property(kNoPowerVisits), 0u);
    EXPECT_EQ(lot.Property(kShownZot), 0u);
    EXPECT_TRUE(ZotsOn(lot).empty());
    EXPECT_TRUE(lot.mbHasPower);
    EXPECT_EQ(lot.mCondition, cIVQMLot::kNew);
    EXPECT_EQ(lot.mState, cIVQMLot::kOccupied);
}

// Water is switched for the whole city, power cell by cell. The second lot is visited twice
// without power, one visit short of being abandoned.
TEST_F(LotDailyPassTest, AWaterZotGivesWayToAPowerZotButNotTheReverse)
{
    mConfiguration.mGrowthStage = 2;
    cScriptedLot& dry = Lot(1, 1);
    mWater.mbWatered = false;
    Visit(dry);
    EXPECT_EQ(ZotsOn(dry), std::vector<uint32>{5});
    mGrid.mUnpowered.insert({1, 1});
    Visit(dry);
    EXPECT_EQ(ZotsOn(dry), std::vector<uint32>{4});
    EXPECT_EQ(dry.Property(kShownZot), 4u);

    mWater.mbWatered = true;
    cScriptedLot& dark = Lot(2, 2);
    mGrid.mUnpowered.insert({2, 2});
    Visit(dark);
    mWater.mbWatered = false;
    Visit(dark);
    EXPECT_EQ(ZotsOn(dark), std::vector<uint32>{4});
    const auto waterZots = std::count_if(mZots.mAdded.begin(), mZots.mAdded.end(),
                                         [](const auto& added) { return added.mType == kWaterZotProp; });
    EXPECT_EQ(waterZots, 1) << "only the first lot ever showed water";
}

// Visits 1 and 2 only count, the third shows the zot and the seventh abandons the lot. The prop
// from the third visit stays up, so mAdded ends with one entry.
TEST_F(LotDailyPassTest, ATripOfNoLengthShowsTheCommuteZotFromTheThirdVisitAndFailsTheSeventh)
{
    mTrips.mTripLengths.mValue = 0;
    cScriptedLot& lot = Lot(3, 3);
    for (int visit = 1; visit <= 6; ++visit)
    {
        SCOPED_TRACE(visit);
        Visit(lot);
        EXPECT_EQ(lot.mState, cIVQMLot::kOccupied);
        EXPECT_EQ(lot.Property(kShownZot), visit < 3 ? 0u : 7u);
    }
    Visit(lot);
    EXPECT_EQ(lot.mState, cIVQMLot::kVacant);
    EXPECT_EQ(LastReason(lot), cIVQMLot::kTerribleCommute);
    EXPECT_EQ(lot.Property(kTravelFailures), 7u);
    ASSERT_EQ(mZots.mAdded.size(), 1u);
    EXPECT_EQ(mZots.mAdded[0].mType, kCommuteZotProp);
    // Over the lot's middle, the configuration placing no building.
    EXPECT_FLOAT_EQ(mZots.mAdded[0].mPosition[0], 56.0f);
    EXPECT_FLOAT_EQ(mZots.mAdded[0].mPosition[1], 3.0f);
    // Cell 3 spans 48 to 64 m, so its middle is at 3.5 * 16 = 56 m.
    EXPECT_FLOAT_EQ(mZots.mAdded[0].mPosition[2], 56.0f);
}

// The days are scripted and do not advance with the visits, so 90 and 91 test the limit itself. At
// 91 each visit moves the condition one step, through kDistressed1 and kDistressed2 to kAbandoned,
// where a fourth visit leaves it. The lot's state is not touched.
TEST_F(LotDailyPassTest, AnAbandonedBuildingPastNinetyDaysDecaysAStepAVisitUpToTheLast)
{
    cScriptedLot& young = Lot(1, 1);
    young.mState = cIVQMLot::kVacant;
    young.mDaysInState = 90;
    Visit(young, 3);
    EXPECT_EQ(young.mCondition, cIVQMLot::kUnpowered);

    cScriptedLot& old = Lot(2, 2);
    old.mState = cIVQMLot::kVacant;
    old.mDaysInState = 91;
    std::vector<cIVQMLot::BuildingCondition> conditions;
    for (int visit = 0; visit < 4; ++visit)
    {
        Visit(old);
        conditions.push_back(old.mCondition);
    }
    EXPECT_EQ(conditions,
              (std::vector<cIVQMLot::BuildingCondition>{cIVQMLot::kDistressed1, cIVQMLot::kDistressed2,
                                                        cIVQMLot::kAbandoned, cIVQMLot::kAbandoned}));
    EXPECT_TRUE(old.mStateChanges.empty());
}

TEST_F(LotDailyPassTest, AnOccupiedBuildingRunsDownWithPoorerOrFewerOccupants)
{
    struct Case
    {
        uint32 type;
        int32 occupantWealth;
        cIVQMLot::BuildingCondition before;
        float occupancy;
        int days;
        uint32 noPowerVisits;
        cIVQMLot::BuildingCondition expected;
    };
    // Rows 1 and 2: occupants two below the mansion's wealth of 3 give kDistressed2, one below
    // gives kDistressed1. Rows 3 to 5: a full house of matching wealth recovers to kNew, or to
    // kUnpowered with a power failure counted, but at half occupancy only to kDistressed1. Rows 6
    // and 7: an occupancy of 0.3 counts against a new building after 91 days, not at 90. Last row:
    // occupants richer than the house do not lift it out of kDistressed1.
    const Case cases[] = {
        {kMansion, 1, cIVQMLot::kNew, 1.0f, 0, 0, cIVQMLot::kDistressed2},
        {kMansion, 2, cIVQMLot::kNew, 1.0f, 0, 0, cIVQMLot::kDistressed1},
        {kHouse, 1, cIVQMLot::kDistressed2, 1.0f, 0, 0, cIVQMLot::kNew},
        {kHouse, 1, cIVQMLot::kDistressed2, 1.0f, 0, 1, cIVQMLot::kUnpowered},
        {kHouse, 1, cIVQMLot::kDistressed2, 0.5f, 0, 0, cIVQMLot::kDistressed1},
        {kHouse, 1, cIVQMLot::kNew, 0.3f, 91, 0, cIVQMLot::kDistressed1},
        {kHouse, 1, cIVQMLot::kNew, 0.3f, 90, 0, cIVQMLot::kNew},
        {kHouse, 2, cIVQMLot::kDistressed1, 1.0f, 0, 0, cIVQMLot::kDistressed1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.type << std::dec << " occupants " << c.occupantWealth
                                        << " condition " << c.before << " occupancy " << c.occupancy);
        cScriptedLot& lot = Lot(9, 9, c.type);
        lot.mOccupantWealth = c.occupantWealth;
        lot.mCondition = c.before;
        lot.mOccupancy = c.occupancy;
        lot.mDaysInState = c.days;
        // The power failure comes from the counter property here; the grid has no unpowered cell.
        lot.mProperties.AddProperty(kNoPowerVisits, c.noPowerVisits, false);
        EXPECT_EQ(mPass->TestCondition(&lot, 9, 9), c.expected);
    }
}

// Each kind has sixteen cells. Of the residential ones 3 + 1 = 4 qualifies and 3 + 2 = 5 does not,
// which leaves four. Of the industrial ones 4 | 0 = 4 qualifies and 4 | 1 = 5 does not, which
// leaves (4, 0) alone.
TEST_F(LotDailyPassTest, EmptyZonedLotsShowPowerZotsOnAQuarterOfTheirCells)
{
    mPass->mbPassEmptyLotChecks = true;
    std::set<std::pair<int, int>> shown;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 8; ++x)
        {
            cScriptedLot& lot = EmptyLot(x, z, x < 4 ? 1 : 7);
            mGrid.mUnpowered.insert({x, z});
            Visit(lot);
            if (lot.Property(kShownZot) == 4)
                shown.insert({x, z});
        }
    // Residential cells where x + z is a multiple of 4; industrial ones
    // where x | z is.
    EXPECT_EQ(shown, (std::set<std::pair<int, int>>{{0, 0}, {3, 1}, {2, 2}, {1, 3}, {4, 0}}));
}

// The whole 8 by 8 area is dark, so only the rectangle spares the lot at x = 6. Of the empty lots
// (3, 1) shows a zot, as 3 + 1 is a multiple of 4, and (3, 2) does not.
TEST_F(LotDailyPassTest, APowerChangeSetsTheZotsOfTheLotsInItsRectangleAtOnce)
{
    cScriptedLot& inside = Lot(2, 2);
    cScriptedLot& outside = Lot(6, 2);
    cScriptedLot& emptyShown = EmptyLot(3, 1, 2);
    cScriptedLot& emptyHidden = EmptyLot(3, 2, 2);
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z)
            mGrid.mUnpowered.insert({x, z});
    SendPowerChanged({0, 0, 4, 4});
    EXPECT_EQ(inside.Property(kShownZot), 4u);
    EXPECT_EQ(inside.mCondition, cIVQMLot::kUnpowered);
    EXPECT_EQ(inside.Property(kNoPowerVisits), 0u) << "the counters wait for the visit";
    EXPECT_EQ(emptyShown.Property(kShownZot), 4u);
    EXPECT_EQ(emptyHidden.Property(kShownZot), 0u);
    EXPECT_EQ(outside.Property(kShownZot), 0u);
    EXPECT_TRUE(outside.mbHasPower);

    // The same message serves both directions; what counts is the state of the grid when it
    // arrives.
    mGrid.mUnpowered.clear();
    SendPowerChanged({0, 0, 4, 4});
    EXPECT_EQ(inside.Property(kShownZot), 0u);
    EXPECT_EQ(inside.mCondition, cIVQMLot::kNew);
    EXPECT_TRUE(ZotsOn(inside).empty());
    EXPECT_TRUE(ZotsOn(emptyShown).empty());
}

// Five visits without power change only the condition, where a house would be abandoned on the
// third. The first of them turns kScorched2 into kNew although the power is out, so kUnpowered
// follows only later.
TEST_F(LotDailyPassTest, ABuildingThatDoesNotGrowFollowsItsPowerAndNeverChangesState)
{
    cScriptedLot& hall = Lot(5, 5, kTownHall);
    hall.mCondition = cIVQMLot::kScorched2;
    mGrid.mUnpowered.insert({5, 5});
    Visit(hall);
    EXPECT_EQ(hall.mCondition, cIVQMLot::kNew) << "a burnt building is set back first";
    Visit(hall, 4);
    EXPECT_EQ(hall.mCondition, cIVQMLot::kUnpowered);
    EXPECT_TRUE(hall.mStateChanges.empty());
    mGrid.mUnpowered.clear();
    Visit(hall);
    EXPECT_EQ(hall.mCondition, cIVQMLot::kNew);
}

TEST_F(LotDailyPassTest, AbandonedAndReoccupiedOnRequest)
{
    cScriptedLot& lot = Lot(1, 1, kMansion);
    mDeveloper->AbandonBuilding(&lot, cIVQMLot::kKickedOut);
    EXPECT_EQ(lot.mState, cIVQMLot::kVacant);
    EXPECT_EQ(LastReason(lot), cIVQMLot::kKickedOut);

    // The free capacity of 24 is filled entirely with the requested developer type. Its wealth of
    // 1 in a mansion of wealth 3 is a gap of two, hence kDistressed2.
    lot.mAvailableCapacity = 24;
    mDeveloper->ReoccupyBuilding(&lot, LotPassDeveloperType(1, 1));
    EXPECT_EQ(lot.mState, cIVQMLot::kOccupied);
    EXPECT_EQ(lot.mOccupantWealth, 1);
    EXPECT_EQ(lot.mCondition, cIVQMLot::kDistressed2);
    EXPECT_EQ(lot.mPopulations, (std::vector<std::pair<uint32, uint16>>{{LotPassDeveloperType(1, 1), 24}}));
}

// For purpose 6 the answer is yes until an occupied lot of that purpose borders the site. The
// factory at (9, 11) touches the west side; it does not count while empty, nor for purpose 8. An
// anchor on the site's own cells outweighs that neighbour for purpose 6, while purpose 2 is
// answered no.
TEST_F(LotDailyPassTest, NeedsAnchorBuildingAsksIndustryForAnAnchorOrAWorkingNeighbour)
{
    const VQMRect<int> site{10, 10, 11, 11};
    EXPECT_TRUE(mDeveloper->NeedsAnchorBuilding(site, 6)) << "no neighbours";
    EXPECT_FALSE(mDeveloper->NeedsAnchorBuilding(site, 1)) << "residences never";

    cScriptedLot& warehouse = Lot(12, 10, kWarehouse);
    EXPECT_TRUE(mDeveloper->NeedsAnchorBuilding(site, 6)) << "a neighbour of another purpose";
    cScriptedLot& factory = Lot(9, 11, kFactory);
    factory.mState = cIVQMLot::kEmpty;
    EXPECT_TRUE(mDeveloper->NeedsAnchorBuilding(site, 6)) << "an empty neighbour";
    factory.mState = cIVQMLot::kOccupied;
    EXPECT_FALSE(mDeveloper->NeedsAnchorBuilding(site, 6));
    EXPECT_TRUE(mDeveloper->NeedsAnchorBuilding(site, 8));

    cScriptedLot& anchor = Lot(10, 10, kWarehouse);
    static_cast<cLitBuilding*>(anchor.mpBuilding)->AddOccupantGroup(kAnchorGroup);
    EXPECT_TRUE(mDeveloper->NeedsAnchorBuilding(site, 6)) << "an anchor on the cells";
    EXPECT_FALSE(mDeveloper->NeedsAnchorBuilding(site, 2));
    (void)warehouse;
}

// The visit to the lot without a road puts it and its neighbour into one unit. The member that has
// a road then becomes its travel designate, for farms on the same visit.
TEST_F(LotDailyPassTest, FarmsAndFactoriesWithoutARoadJoinANeighboursUnit)
{
    cScriptedLot& farm = Lot(0, 0, kFarm);
    cScriptedLot& field = Lot(1, 0, kFarm);
    field.mbRoadAccess = false;
    Visit(field);
    ASSERT_NE(field.mpUnit, nullptr);
    EXPECT_EQ(farm.mpUnit, field.mpUnit);
    EXPECT_EQ(field.mpDesignate, &farm) << "a farm travels through the first member at once";

    cScriptedLot& factory = Lot(5, 5, kFactory);
    cScriptedLot& yard = Lot(5, 6, kFactory);
    yard.mbRoadAccess = false;
    mPass->mbBusinessUnitsChanged = false;
    Visit(yard);
    ASSERT_NE(yard.mpUnit, nullptr);
    EXPECT_EQ(yard.mpDesignate, nullptr) << "industry waits for the next pass";
    EXPECT_TRUE(mPass->mbBusinessUnitsChanged);
    // Takes the place of a new pass, which Visit does not start. The factory, the member with a
    // road, now carries the yard's travellers beside its own.
    mPass->mbPassBusinessUnits = true;
    Visit(factory);
    EXPECT_EQ(yard.mpDesignate, &factory);
    EXPECT_EQ(factory.mTravellers, (std::vector<cIVQMLot*>{&factory, &yard}));
}

// Only b, at x = 1, borders the outlet at x = 2, and a reaches it through b. Both lots end up in a
// unit that has the outlet as its first member. The pointer is passed by reference: afterwards it
// names that unit, or is null when no member finds one.
TEST_F(LotDailyPassTest, AUnitWithoutARoadFallsApartIntoTheUnitOneMemberFinds)
{
    cScriptedLot& a = Lot(0, 0, kFactory);
    cScriptedLot& b = Lot(1, 0, kFactory);
    cScriptedLot& outlet = Lot(2, 0, kFactory);
    a.mbRoadAccess = b.mbRoadAccess = false;
    cIVQMBusinessUnit* unit = new cVQMBusinessUnit();
    unit->Add(&a);
    unit->Add(&b);
    mDeveloper->UpdateTravelDesignates(unit);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit, outlet.mpUnit);
    std::vector<cIVQMLot*> members(unit->GetMembers().begin(), unit->GetMembers().end());
    EXPECT_EQ(members, (std::vector<cIVQMLot*>{&outlet, &a, &b}));

    cScriptedLot& c = Lot(8, 8, kFactory);
    cScriptedLot& d = Lot(9, 8, kFactory);
    c.mbRoadAccess = d.mbRoadAccess = false;
    cIVQMBusinessUnit* stranded = new cVQMBusinessUnit();
    stranded->Add(&c);
    stranded->Add(&d);
    mDeveloper->UpdateTravelDesignates(stranded);
    EXPECT_EQ(stranded, nullptr);
    EXPECT_EQ(c.mpUnit, nullptr);
    EXPECT_EQ(d.mpUnit, nullptr);
}

TEST_F(LotDailyPassTest, RemovingALotFromItsUnitMarksTheUnitsAndALotWithoutOneIsLeftAlone)
{
    cScriptedLot& loner = Lot(3, 3, kFactory);
    mPass->mbBusinessUnitsChanged = false;
    mDeveloper->RemoveLotFromItsBusinessUnit(&loner);
    EXPECT_FALSE(mPass->mbBusinessUnitsChanged);

    cScriptedLot& member = Lot(4, 4, kFactory);
    // The test's own reference keeps the unit alive after its last member has left, so that its
    // member list can still be read.
    cJXAutoRefCount<cIVQMBusinessUnit> unit(new cVQMBusinessUnit());
    unit->Add(&member);
    mDeveloper->RemoveLotFromItsBusinessUnit(&member);
    EXPECT_EQ(member.mpUnit, nullptr);
    EXPECT_TRUE(unit->GetMembers().empty());
    EXPECT_TRUE(mPass->mbBusinessUnitsChanged);
}

TEST_F(LotDailyPassTest, TheCoffeeBarCheatTurnsAShopOfTheRightSizeIntoAHistoricalCoffeeBar)
{
    constexpr uint32 kShop = 0x7E0D0201;
    mCatalogue.Profile(kShop, 2, 1);
    mCatalogue.mProfiles[0x05B80000].mCapacity = 12;
    cPassConfigurations configurations;
    WL::spLotConfigurationManager = &configurations;
    cScriptedLot& shop = Lot(1, 1, kShop);
    // Made without Lot(), which builds one-cell lots only. This lot has no building and is not in
    // the lot list, which Visit does not need.
    cScriptedLot& wide = mLots.emplace_back(3, 1, 2, 1);
    wide.mBuildingType = kShop;
    wide.mpConfiguration = &mConfiguration;
    Visit(shop, 60);
    EXPECT_TRUE(mPass->mStarted.empty()) << "the cheat is off";

    mCatalogue.mbCoffeeBar = true;
    Visit(wide, 60);
    EXPECT_TRUE(mPass->mStarted.empty()) << "the coffee bar is smaller than the lot";
    // The recorder leaves the shop's type and configuration as they were, so only the historical
    // mark keeps the later visits from converting it again.
    Visit(shop, 60);
    // Cleared before the assertion, which on failure leaves the function while the global would
    // still point at a local object about to be destroyed.
    WL::spLotConfigurationManager = nullptr;
    ASSERT_EQ(mPass->mStarted.size(), 1u) << "once, as the coffee bar is historical";
    EXPECT_EQ(mPass->mStarted[0],
              (cPassLotDeveloper::Started{&shop, &configurations.mCoffeeBar, 0x05B80000}));
    EXPECT_EQ(mDemolition.mDemolished, (std::vector<std::pair<cIVQMLot*, uint32>>{{&shop, 0x800}}));
    EXPECT_EQ(mCatalogue.mClaimed, std::vector<uint16>{12});
    EXPECT_TRUE(shop.mbHistorical);
}
