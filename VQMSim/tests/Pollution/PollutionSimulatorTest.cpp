/*
 * Checks what buildings add to the source grids, how cells are read and written, how radiation,
 * tuning and messages act, and what Init registers and Shutdown withdraws. The tests look at
 * grids, flags and the lists kept by the fixture's doubles, often comparing a copy of the grids
 * taken before a step with one taken after. A building's arrays run in the order air, water,
 * garbage, radiation. Two by two cells share one tract, so neighbouring cells can answer alike.
 */
#include "VQMLib/tests/Utility/NullVQMPropDeveloper.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"

#include <limits>

namespace
{
constexpr uint32 kCentre = cVQMPollutionSimulator::kPropPollutionAtCentre;
constexpr uint32 kEdge = cVQMPollutionSimulator::kPropPollutionAtEdge;
constexpr uint32 kRadii = cVQMPollutionSimulator::kPropPollutionRadii;
using Grid = cVQMPollutionSimulator::GridIndex;
// The grids a building writes to, in the order of the entries in its property arrays. For
// radiation it is the same grid that GetPollutionGrid(3) answers.
constexpr Grid kSources[] = {cVQMPollutionSimulator::kAirSource, cVQMPollutionSimulator::kWaterSource,
                             cVQMPollutionSimulator::kGarbageSource, cVQMPollutionSimulator::kRadiationGrid};

using SourceValues = std::vector<std::vector<std::vector<int16>>>;
SourceValues Sources(const cTestPollutionSimulator& simulator)
{
    SourceValues values;
    for (Grid grid : kSources)
        values.push_back(simulator.TestGrid(grid)->Values());
    return values;
}
} // namespace

TEST_F(PollutionTest, AnswersItsInterfacesAndTheDefaultTuning)
{
    for (uint32 iid : {1u, 0x877181ECu, 0x452294AAu, 0x89C498BEu, 0xE4FDA3D4u})
    {
        void* face = nullptr;
        EXPECT_TRUE(mSimulator->QueryInterface(iid, &face)) << std::hex << iid;
        // Gives back the reference a successful query added, so that the fixture's Release is
        // still the last one. Going through cIVQMPollutionSimulator names one path to cIHBUnknown.
        static_cast<cIHBUnknown*>(static_cast<cIVQMPollutionSimulator*>(mSimulator))->Release();
    }
    void* face = nullptr;
    EXPECT_FALSE(mSimulator->QueryInterface(0x12345678, &face));
    EXPECT_EQ(mSimulator->GetMaxAirPollutionLevelForUI(), 27000u);
    EXPECT_EQ(mSimulator->GetMaxWaterPollutionLevelForUI(), 32000u);
    EXPECT_EQ(mSimulator->GetMaxGarbagePollutionLevelForUI(), 27000u);
    EXPECT_EQ(mSimulator->GetMaxRadiationPollutionLevelForUI(), 32000u);
    EXPECT_EQ(mSimulator->GetLandfillTileCapacity(), 32767u);
    EXPECT_FLOAT_EQ(mSimulator->GetGarbageScalingFactor(), 0.125f);
    EXPECT_EQ(mSimulator->GetTuning().kMaxAirPollutionDelta, 50u);
    EXPECT_EQ(mSimulator->GetPollutionGrid(3), mSimulator->TestGrid(cVQMPollutionSimulator::kRadiationGrid));
    EXPECT_EQ(mSimulator->GetPollutionGrid(0), mSimulator->TestGrid(cVQMPollutionSimulator::kAirGrid));
    // Types run from 0, air, to 3, radiation; the next number answers null and not an entry past
    // the end.
    EXPECT_EQ(mSimulator->GetPollutionGrid(4), nullptr);
}

TEST_F(PollutionTest, PlacingThenRemovingABuildingRestoresTheSources)
{
    struct Case
    {
        const char* name;
        std::vector<int32> centre;
        std::vector<int32> edge;
        std::vector<float> radii;
    };
    // An empty edge or radius list leaves the property out, so the defaults apply. The last case
    // needs the same decision on its strange radii when adding and when removing, or a remainder
    // would stay.
    const Case cases[] = {
        {"defaults", {300, 200, 40, 9}, {}, {}},
        {"edges", {300, -200, 40, 9}, {100, -50, 5, 1}, {3.0f, 2.0f, 1.0f, 5.0f}},
        {"short arrays", {300}, {100}, {2.0f}},
        {"not a number", {300, 200, 40, 9}, {}, {std::nanf(""), 1.0f, -1.0f, 1e30f}},
    };
    for (const Case& test : cases)
    {
        // Starts at an odd cell, so of tract 1 only cell 3 is covered, and a partly covered tract
        // has to come back to its old value too.
        cPollutingBuilding building(3, 4, 5, 5);
        building.Set(kCentre, test.centre);
        if (!test.edge.empty())
            building.Set(kEdge, test.edge);
        if (!test.radii.empty())
            building.Set(kRadii, test.radii);
        const SourceValues before = Sources(*mSimulator);
        mSimulator->DoOccupantChanged(&building, true);
        // Rules out passing merely because neither call did anything.
        EXPECT_NE(Sources(*mSimulator), before) << test.name;
        mSimulator->DoOccupantChanged(&building, false);
        EXPECT_EQ(Sources(*mSimulator), before) << test.name;
    }
}

TEST_F(PollutionTest, AnIgnoredOccupantOrOneWithoutCentrePollutionChangesNothing)
{
    cPollutingBuilding ignored(2, 2, 3, 3);
    ignored.Set(kCentre, std::vector<int32>{300, 200, 40, 9});
    cKZPropertyHelp::SetPropertyValue(&ignored.mProperties, cVQMPollutionSimulator::kPropIgnored, true);
    cPollutingBuilding clean(2, 2, 3, 3);
    clean.Set(kEdge, std::vector<int32>{300, 200, 40, 9});
    const SourceValues before = Sources(*mSimulator);
    for (cPollutingBuilding* building : {&ignored, &clean})
    {
        mSimulator->DoOccupantChanged(building, true);
        EXPECT_EQ(Sources(*mSimulator), before);
        EXPECT_FALSE(mSimulator->mbGarbageChanged);
    }
}

TEST_F(PollutionTest, GarbageCountsOncePerCoveredCellPlusItsOwnRadius)
{
    // Cells 0..1 by 0..1 make one tract; garbage radius 0.5 reaches only it.
    cPollutingBuilding building(0, 0, 1, 1);
    building.Set(kCentre, std::vector<int32>{0, 0, 10, 0});
    mSimulator->DoOccupantChanged(&building, true);
    // The four covered cells add 10 each and the radius adds the centre value once more: 50.
    EXPECT_EQ(mSimulator->TestGrid(cVQMPollutionSimulator::kGarbageSource)->GetTractValue(0, 0), 4 * 10 + 10);
    EXPECT_EQ(mSimulator->TestGrid(cVQMPollutionSimulator::kGarbageSource)->GetTractValue(1, 0), 0);
    EXPECT_TRUE(mSimulator->mbGarbageChanged);

    // A box reaching far past the city covers the city's cells only, at once.
    cPollutingBuilding sprawling(0, 0, 1 << 26, 1 << 26);
    sprawling.Set(kCentre, std::vector<int32>{0, 0, 1, 0});
    sprawling.Set(kRadii, std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f});
    mSimulator->DoOccupantChanged(&sprawling, true);
    // With radius 0 the extra share falls away, so the second building adds 4 * 1 and not 5.
    EXPECT_EQ(mSimulator->TestGrid(cVQMPollutionSimulator::kGarbageSource)->GetTractValue(0, 0),
              4 * 10 + 10 + 4);
    EXPECT_EQ(mSimulator->TestGrid(cVQMPollutionSimulator::kGarbageSource)->GetTractValue(7, 7), 4);
}

TEST_F(PollutionTest, ShortPollutionArraysTakeTheDefaultsOfTheMissingTypes)
{
    cPollutingBuilding shortArrays(6, 6, 6, 6);
    shortArrays.Set(kCentre, std::vector<int32>{300, 200});
    shortArrays.Set(kRadii, std::vector<float>{3.0f});
    mSimulator->DoOccupantChanged(&shortArrays, true);
    const SourceValues fromShort = Sources(*mSimulator);
    // Takes the first building away again, so that the second meets the same grids.
    mSimulator->DoOccupantChanged(&shortArrays, false);

    cPollutingBuilding fullArrays(6, 6, 6, 6);
    fullArrays.Set(kCentre, std::vector<int32>{300, 200, 0, 0});
    // Writes out what the short list leaves open: 1.5 for water, 0.5 for garbage and 4 for
    // radiation.
    fullArrays.Set(kRadii, std::vector<float>{3.0f, 1.5f, 0.5f, 4.0f});
    mSimulator->DoOccupantChanged(&fullArrays, true);
    EXPECT_EQ(Sources(*mSimulator), fromShort);
}

TEST_F(PollutionTest, ARadiusThatIsNotFiniteGivesNoEffectAndALargeOneStopsAtTheGrid)
{
    cPollutingBuilding notFinite(6, 6, 6, 6);
    notFinite.Set(kCentre, std::vector<int32>{300, 0, 0, 0});
    notFinite.Set(kRadii, std::vector<float>{std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f});
    const SourceValues before = Sources(*mSimulator);
    mSimulator->DoOccupantChanged(&notFinite, true);
    EXPECT_EQ(Sources(*mSimulator), before);

    cPollutingBuilding huge(6, 6, 6, 6);
    huge.Set(kCentre, std::vector<int32>{300, 0, 0, 0});
    // Equal values at centre and edge take away the fall with distance, so a reached tract gets
    // the full 300 wherever it lies.
    huge.Set(kEdge, std::vector<int32>{300, 0, 0, 0});
    // Finite, but far beyond what an int can hold: the reach has to be cut to the grid before it
    // becomes tract numbers, as converting such a float is undefined.
    huge.Set(kRadii, std::vector<float>{3e38f, 0.0f, 0.0f, 0.0f});
    mSimulator->DoOccupantChanged(&huge, true);
    const cTestPollutionGrid* air = mSimulator->TestGrid(cVQMPollutionSimulator::kAirSource);
    EXPECT_EQ(air->GetTractValue(0, 0), 300);
    EXPECT_EQ(air->GetTractValue(7, 7), 300);
}

TEST_F(PollutionTest, CellsOutsideTheCityAnswerNothingAndTakeNothing)
{
    // 16 is the first cell past the edge. The two large numbers become -1 and the lowest int when
    // read as signed, so a signed check of the upper bound alone would let them in.
    const std::pair<uint32, uint32> outside[] = {{16, 0}, {0, 16}, {0xFFFFFFFF, 3}, {3, 0x80000000}};
    for (auto [x, z] : outside)
    {
        mSimulator->SetAirValue(x, z, 500);
        mSimulator->SetWaterValue(x, z, 500);
        mSimulator->SetGarbageValue(x, z, 500);
        mSimulator->SetIsRadioactive(x, z, true);
        mSimulator->SetIsActiveLandfill(x, z, true);
        // Starts at -1 so that the 0 must have been written by the getter.
        int value = -1;
        EXPECT_TRUE(mSimulator->GetAirValue(x, z, value));
        EXPECT_EQ(value, 0);
        mSimulator->GetWaterValue(x, z, value);
        EXPECT_EQ(value, 0);
        mSimulator->GetGarbageValue(x, z, value);
        EXPECT_EQ(value, 0);
        EXPECT_FALSE(mSimulator->IsRadioactive(x, z));
        EXPECT_FALSE(mSimulator->IsActiveLandfill(x, z));
        EXPECT_EQ(mSimulator->GetPollutionValue(0, int(x), int(z)), 0);
    }
    EXPECT_FALSE(mSimulator->mbAirChanged);
    EXPECT_FALSE(mSimulator->mbGarbageChanged);
}

TEST_F(PollutionTest, SettersWriteTheTractAndTheThresholdsCompareUnsigned)
{
    // Cells 4 and 5 form tract 2, so (4, 4) answers like (5, 5), while (6, 6) is already in tract
    // 3.
    mSimulator->SetAirValue(5, 5, 16000);
    EXPECT_TRUE(mSimulator->mbAirChanged);
    EXPECT_TRUE(mSimulator->IsAirPolluted(4, 4)); // the same tract
    EXPECT_FALSE(mSimulator->IsAirPolluted(6, 6));
    mSimulator->SetWaterValue(1, 1, -1); // read unsigned: far above the threshold
    EXPECT_TRUE(mSimulator->IsWaterPolluted(0, 0));
    mSimulator->SetIsRadioactive(9, 9, true);
    EXPECT_TRUE(mSimulator->IsRadioactive(8, 8));
    EXPECT_EQ(mSimulator->GetPollutionValue(3, 9, 9), 1);
}

TEST_F(PollutionTest, ActiveLandfillCellsKeepTheirFlagApartFromTheirGarbage)
{
    mCity.mZones.mZones[{2, 3}] = cVQMPollutionSimulator::kLandfillZone;
    // The zone decides first: outside a landfill zone the call leaves flag and count alone.
    mSimulator->SetIsActiveLandfill(4, 4, true); // not a landfill zone
    EXPECT_FALSE(mSimulator->IsActiveLandfill(4, 4));
    mSimulator->SetIsActiveLandfill(2, 3, false); // not active
    EXPECT_EQ(mSimulator->mnActiveLandfillCells, 0u);
    EXPECT_FALSE(mSimulator->mbGarbageChanged);

    mSimulator->SetIsActiveLandfill(2, 3, true);
    // The second call finds the flag set and must not count the cell again.
    mSimulator->SetIsActiveLandfill(2, 3, true);
    EXPECT_TRUE(mSimulator->IsActiveLandfill(2, 3));
    EXPECT_EQ(mSimulator->mnActiveLandfillCells, 1u);
    // Flag and garbage share one number, the flag in its top bit, so writing the garbage has to
    // carry the flag over.
    mSimulator->SetGarbageValue(2, 3, 1234);
    int garbage = 0;
    mSimulator->GetGarbageValue(2, 3, garbage);
    EXPECT_EQ(garbage, 1234);
    EXPECT_TRUE(mSimulator->IsActiveLandfill(2, 3));

    // Forces the count to 0 with a cell still flagged: clearing the flag must not take the
    // unsigned count below 0, where it would wrap to a huge number.
    mSimulator->mnActiveLandfillCells = 0;
    mSimulator->SetIsActiveLandfill(2, 3, false);
    EXPECT_FALSE(mSimulator->IsActiveLandfill(2, 3));
    EXPECT_EQ(mSimulator->mnActiveLandfillCells, 0u);
    mSimulator->GetGarbageValue(2, 3, garbage);
    EXPECT_EQ(garbage, 1234);
}

TEST_F(PollutionTest, TheGarbageSupplyNeverFallsBelowZero)
{
    // Pairs of the amount added and the supply after it. Taking 500 from 70 stops at 0 and leaves
    // no debt, so the final 5 counts in full.
    const std::vector<std::pair<int, int32>> steps = {{100, 100}, {-30, 70}, {-500, 0}, {-1, 0}, {5, 5}};
    for (auto [amount, supply] : steps)
    {
        mSimulator->AddToGarbageSupply(amount);
        EXPECT_EQ(mSimulator->GetGarbageSupply(), supply) << amount;
    }
}

TEST_F(PollutionTest, RadiationWithoutAmountOrRadiusChangesNothingAndPostsNothing)
{
    const float position[3] = {100.0f, 0.0f, 100.0f};
    // NaN makes every ordered comparison false, so a test for amounts or radii at or below 0 would
    // not catch it on its own.
    const std::pair<float, float> idle[] = {
        {0.0f, 3.0f}, {50.0f, 0.0f}, {50.0f, -2.0f}, {50.0f, std::nanf("")}, {std::nanf(""), 3.0f}};
    const SourceValues before = Sources(*mSimulator);
    for (auto [amount, radius] : idle)
        mSimulator->AddRadiationToCity(position, amount, radius);
    EXPECT_EQ(Sources(*mSimulator), before);
    EXPECT_TRUE(mServer.mPosted.empty());

    mSimulator->AddRadiationToCity(position, 50.0f, 2.0f);
    // 100 / 16 = 6.25, so the position lies in cell 6 on both axes.
    EXPECT_TRUE(mSimulator->IsRadioactive(6, 6));
    EXPECT_EQ(mServer.mPosted, std::vector<uint32>{cVQMPollutionSimulator::kMessageRadiationChanged});
}

TEST_F(PollutionTest, RunsMonthlyAndDailyUntilShutDown)
{
    const std::vector<std::pair<int, uint32>> agents = {{0, 2}, {6, 2}, {4, 2}};
    EXPECT_EQ(mCity.mClock.mAgents, agents);
    const std::set<uint32> subscribed = {0x99EF1142, 0x99EF1143, 0x26D31EC1, 0xCA1B151C, 0xC6CDBF1A};
    EXPECT_EQ(mServer.mSubscribed, subscribed);
    mSimulator->Shutdown();
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
}

TEST_F(PollutionTest, OnlyAChangeToOrFromViewLevelOneMovesTheViewLevelFlag)
{
    EXPECT_TRUE(mSimulator->IsAtEffectsViewLevel());
    // Repeated levels must leave the flag alone, and 0 and 3 count as away from level one just
    // like 2.
    const std::pair<uint32, bool> steps[] = {{1, true}, {2, false}, {2, false}, {0, false},
                                             {1, true}, {1, true},  {3, false}, {1, true}};
    for (auto [level, atLevelOne] : steps)
    {
        uint32 newLevel = level;
        Deliver(cVQMPollutionSimulator::kMessageViewLevelChanged, &newLevel);
        EXPECT_EQ(mSimulator->IsAtEffectsViewLevel(), atLevelOne) << level;
    }
    // Without the level the message says nothing.
    Deliver(cVQMPollutionSimulator::kMessageViewLevelChanged);
    EXPECT_TRUE(mSimulator->IsAtEffectsViewLevel());
}

TEST_F(PollutionTest, TuningCurvesTakeTheExemplarsPointsAndKeepTheirDefaultsOtherwise)
{
    using Points = std::vector<VQMPoint<float>>;
    const auto pointsOf = [this](cVQMPollutionSimulator::Curve curve)
    {
        Points points;
        mSimulator->GetCurve(curve).GetResponseCurveData(points);
        return points;
    };
    const auto defaultOf = [](cVQMPollutionSimulator::Curve curve)
    {
        const bool ageing = curve == cVQMPollutionSimulator::kAgeingByFundingCurve ||
                            curve == cVQMPollutionSimulator::kAgeingByLoadCurve;
        // The funding curve passes its input through up to 120, the ageing curves are a constant
        // 1, and the rest are a single point at 0.
        if (curve == cVQMPollutionSimulator::kFundingFactorCurve)
            return Points{{0.0f, 0.0f}, {120.0f, 120.0f}};
        return ageing ? Points{{0.0f, 1.0f}, {1.0f, 1.0f}} : Points{{0.0f, 0.0f}};
    };
    const auto expectOnly = [&](size_t read, const Points& points)
    {
        // Checks the other curves as well, so a property read into the wrong curve shows.
        // kCurveCount as the index matches none and asks for defaults throughout.
        for (size_t index = 0; index < cVQMPollutionSimulator::kCurveCount; ++index)
        {
            const auto curve = cVQMPollutionSimulator::Curve(index);
            EXPECT_EQ(pointsOf(curve), index == read ? points : defaultOf(curve)) << index;
        }
    };
    expectOnly(cVQMPollutionSimulator::kCurveCount, {});

    const Points read = {{0.0f, 0.5f}, {0.25f, 2.0f}, {1.0f, 3.0f}};
    for (size_t index = 0; index < cVQMPollutionSimulator::kCurveCount; ++index)
    {
        const uint32 property = cVQMPollutionSimulator::kCurveProperties[index];
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, property,
                                          std::vector<float>{0.0f, 0.5f, 0.25f, 2.0f, 1.0f, 3.0f});
        Deliver(cVQMPollutionSimulator::kMessageTuningReload);
        expectOnly(index, read);
        // One number is no curve: the default stands, as for a missing property.
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, property, std::vector<float>{7.0f});
        // The curve still holds the points read before, so the reload must put the default back
        // rather than skip the property.
        Deliver(cVQMPollutionSimulator::kMessageTuningReload);
        expectOnly(cVQMPollutionSimulator::kCurveCount, {});
        mTuning.mProperties.RemoveProperty(property, false);
    }
}

TEST_F(PollutionTest, ANewCityAsksThePropDeveloperForGarbagePropsUntilShutDown)
{
    class cRequesterList : public cUncounted<cNullVQMPropDeveloper>
    {
    public:
        bool Init() override { return true; }
        bool Shutdown() override { return true; }
        bool AddPropRequester(cIVQMPropRequester* requester) override
        {
            mRequesters.insert(requester);
            return true;
        }
        bool RemovePropRequester(cIVQMPropRequester* requester) override
        {
            return mRequesters.erase(requester) != 0;
        }
        std::set<cIVQMPropRequester*> mRequesters;
    } props;
    // Installed before the Init below, which does the registering. The fixture's simulator is
    // already past its own Init, hence a second one.
    WL::spPropDeveloper = &props;
    auto* simulator = new cTestPollutionSimulator();
    simulator->AddRef();
    simulator->MakeGrids(mCity.mCellCountX, mCity.mCellCountZ);
    ASSERT_TRUE(simulator->Init());
    // Converted to the requester interface because its address may differ from that of the whole
    // object.
    const std::set<cIVQMPropRequester*> registered = {static_cast<cIVQMPropRequester*>(simulator)};
    EXPECT_EQ(props.mRequesters, registered);
    simulator->Shutdown();
    EXPECT_TRUE(props.mRequesters.empty());
    simulator->Release();
    // props lives only in this test body, so the pointer must not outlast it.
    WL::spPropDeveloper = nullptr;
}
