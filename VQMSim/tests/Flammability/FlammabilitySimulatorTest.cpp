/*
 * Follows flammability through the simulator: from occupants to a raw value per tract, through
 * factor and water to the published value, then to hotspot candidates, merged hotspots and fires.
 * Most tests call Start, set the fakes, send a message or call one stage directly, and read the
 * grids or lists it leaves. The factor is 0 until a message sets it, so tests that check published
 * values computed from raw ones call SetFactor first. Hotspot merging is also compared with a
 * simple version of the same rule on random input.
 */
#include "VQMSim/tests/Flammability/FlammabilityFixture.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <cstdlib>
#include <random>

using Occupant = cIVQMOccupant;
using Lot = cIVQMLot;

TEST_F(FlammabilityTest, AnOccupantsRawFlammabilityIsRaisedOnlyForBuildingsAndPropsOnAnAbandonedLot)
{
    Start();
    struct tCase
    {
        uint32 type;
        int32 value;
        Lot::BuildingCondition condition;
        uint8 expected;
    };
    // An abandoned lot adds a tenth, and the result is held to 0 to 255: 100 gives 110, while 240
    // gives 264 and so 255. The pair 15 and 5 tells ties to even from plain rounding up or down,
    // as 16.5 goes down to 16 and 5.5 up to 6.
    const tCase cases[] = {
        {Occupant::kTypeBuilding, 100, Lot::kAbandoned, 110},
        {Occupant::kTypeBuilding, 240, Lot::kAbandoned, 255},
        {Occupant::kTypeBuilding, 100, Lot::kNew, 100},
        {Occupant::kTypeProp, 100, Lot::kAbandoned, 110},
        {Occupant::kTypeFlora, 100, Lot::kAbandoned, 100},
        {Occupant::kTypeVehicle, 100, Lot::kNew, 0},
        {Occupant::kTypeBuilding, -5, Lot::kNew, 0},
        {Occupant::kTypeBuilding, 300, Lot::kNew, 255},
        // 16.5 rounds to the even neighbour.
        {Occupant::kTypeBuilding, 15, Lot::kAbandoned, 16},
        {Occupant::kTypeBuilding, 5, Lot::kAbandoned, 6},
    };
    for (const tCase& c : cases)
    {
        cFlammableOccupant& occupant = Occupant(c.type, 1, 1, 1, 1, c.value);
        Lot(occupant, c.condition);
        EXPECT_EQ(mSimulator->GetOccupantRawFlammability(&occupant), c.expected)
            << std::hex << c.type << std::dec << " " << c.value << " in condition " << c.condition;
        // The next case must find only its own lot. The occupants may stay, as the call asks about
        // a single one.
        mLots.mLots.clear();
    }
}

TEST_F(FlammabilityTest, ATractBurnsLikeItsBuildingsThenItsPropsThenItsPlants)
{
    Start();
    // A building of 0 does not speak for the tract, so the prop's 60 is taken, and not the plant's
    // larger 90.
    Occupant(Occupant::kTypeBuilding, 2, 2, 2, 2, 0);
    Occupant(Occupant::kTypeProp, 2, 2, 2, 2, 60);
    Occupant(Occupant::kTypeFlora, 2, 2, 2, 2, 90);
    EXPECT_EQ(mSimulator->ComputeTractRawFlammability(2, 2), 60);

    // Now a building above 0 decides, though its 30 is below both the prop and the plant. The kind
    // comes before the size.
    Occupant(Occupant::kTypeBuilding, 2, 2, 2, 2, 30);
    EXPECT_EQ(mSimulator->ComputeTractRawFlammability(2, 2), 30);

    Occupant(Occupant::kTypeFlora, 3, 3, 3, 3, 90);
    EXPECT_EQ(mSimulator->ComputeTractRawFlammability(3, 3), 90);
    EXPECT_EQ(mSimulator->ComputeTractRawFlammability(4, 4), 0);
}

TEST_F(FlammabilityTest, OccupantsComingAndGoingRenewTheTractsUnderThem)
{
    Start();
    // Set before the first insertion, since a published value takes the factor in force when it is
    // written.
    SetFactor(0.5f);
    Insert(Occupant::kTypeFlora, 4, 4, 4, 4, 50);
    cFlammableOccupant& building = Insert(Occupant::kTypeBuilding, 3, 3, 4, 4, 101);
    for (auto [x, z] : {std::pair{3, 3}, {3, 4}, {4, 3}, {4, 4}})
    {
        EXPECT_EQ(mSimulator->Raw(x, z), 101);
        // 50.5 rounds to even.
        EXPECT_EQ(mSimulator->Published(x, z), 50);
    }
    // The cell next to the box stays 0, as the box includes x2 and z2 but nothing past them.
    EXPECT_EQ(mSimulator->Raw(5, 4), 0);

    // A lesser plant leaves the higher value in place.
    Insert(Occupant::kTypeFlora, 3, 3, 3, 3, 20);
    EXPECT_EQ(mSimulator->Raw(3, 3), 101);

    // A removal rescans what stands there still.
    std::erase(mOccupants.mOccupants, &building);
    Send(cFlammability::kMsgOccupantRemoved, &building);
    // The plant of 50 that the building covered shows again, and at a factor of 0.5 it is
    // published as 25.
    EXPECT_EQ(mSimulator->Raw(4, 4), 50);
    EXPECT_EQ(mSimulator->Published(4, 4), 25);
    EXPECT_EQ(mSimulator->Raw(3, 3), 20);
    EXPECT_EQ(mSimulator->Raw(3, 4), 0);
}

TEST_F(FlammabilityTest, PreviewsAndOtherOccupantsLeaveTheGridsAlone)
{
    Start();
    SetFactor(1.0f);
    cFlammableOccupant& preview = Occupant(Occupant::kTypeBuilding, 1, 1, 1, 1, 100);
    // The mark has to be there before the message, so this occupant is filed and sent by hand
    // instead of through Insert.
    preview.Set(cFlammability::kPropIgnored, uint8(1));
    Send(cFlammability::kMsgOccupantInserted, &preview);
    Insert(Occupant::kTypeVehicle, 2, 2, 2, 2, 100);
    // Cells outside the city are clipped off.
    Insert(Occupant::kTypeBuilding, -3, 30, 0, 40, 70);
    EXPECT_EQ(mSimulator->Raw(1, 1), 0);
    EXPECT_EQ(mSimulator->Raw(2, 2), 0);
    // The box from -3, 30 to 0, 40 shrinks to x 0 and z 30 to 31, so this is its last cell inside
    // a city of 32.
    EXPECT_EQ(mSimulator->Raw(0, 31), 70);
    // There is nothing to compare here: the test passes if a message without an occupant is taken
    // without a crash.
    Send(cFlammability::kMsgOccupantChanged, nullptr);
}

TEST_F(FlammabilityTest, ALotConditionChangeRescansItsBuildingsTracts)
{
    Start();
    SetFactor(1.0f);
    cFlammableOccupant& building = Insert(Occupant::kTypeBuilding, 6, 6, 6, 6, 100);
    // The lot is filed after the insertion, so the tract first holds 100 and only the message
    // below brings it to 110.
    cFlammableLot& lot = Lot(building, Lot::kAbandoned);
    Send(cFlammability::kMsgLotConditionChanged, nullptr, static_cast<cIVQMLot*>(&lot));
    EXPECT_EQ(mSimulator->Raw(6, 6), 110);
    EXPECT_EQ(mSimulator->Published(6, 6), 110);

    // Not a lot, or nothing at all: nothing changes.
    Send(cFlammability::kMsgLotConditionChanged, nullptr, nullptr);
    EXPECT_EQ(mSimulator->Raw(6, 6), 110);
}

TEST_F(FlammabilityTest, TheFactorComesFromOrdinancesAndTheDrySeason)
{
    Start();
    // The factor is 0 until the first message, not 1.
    EXPECT_EQ(mSimulator->mfFlammabilityFactor, 0.0f);
    struct tCase
    {
        float ordinances;
        int32 month;
        float expected;
    };
    // Months 7 to 9 raise the factor by a fifth, so 0.5 becomes 0.6. Months 6 and 10 test the
    // edges on both sides.
    for (const tCase& c :
         {tCase{0.5f, 6, 0.5f}, tCase{0.5f, 7, 0.6f}, tCase{1.0f, 9, 1.2f}, tCase{1.0f, 10, 1.0f}})
    {
        SetFactor(c.ordinances, c.month);
        EXPECT_FLOAT_EQ(mSimulator->mfFlammabilityFactor, c.expected) << "month " << c.month;
    }
    // The month is still 10 from the last case, so the ordinance factor arrives unraised.
    mOrdinances.mfFactor = 2.0f;
    Send(cFlammability::kMsgOrdinanceSwitched);
    EXPECT_FLOAT_EQ(mSimulator->mfFlammabilityFactor, 2.0f);
}

TEST_F(FlammabilityTest, TheDailyStepPublishesUnwateredGroundHigherAndCollectsCandidates)
{
    Start();
    SetFactor(1.0f);
    Insert(Occupant::kTypeBuilding, 1, 1, 2, 1, 180);
    // One of the building's two tracts is watered, so the same raw 180 is published as 180 there
    // and as 180 * 1.1 = 198 on the dry one.
    mWater.mWatered.insert({2, 1});
    mZones.mZoned = {{1, 1}, {2, 1}, {5, 5}};
    for (auto [x, z] : {std::pair{1, 1}, {2, 1}, {5, 5}})
        mSimulator->StepTract(x, z);
    EXPECT_EQ(mSimulator->Published(1, 1), 198);
    EXPECT_EQ(mSimulator->Published(2, 1), 180);
    // Only 198 reaches the default threshold of 196, and a new candidate starts with a count of 1.
    EXPECT_EQ(mSimulator->mHotspotCandidates, (std::vector<cFlammability::tHotspot>{{1, 1, 1}}));

    // Ground with nothing on it keeps its published value and counts as 0.
    mSimulator->mpFlammabilityGrid->SetTractValue(5, 5, 77);
    mSimulator->StepTract(5, 5);
    EXPECT_EQ(mSimulator->Published(5, 5), 77);
    mSimulator->EndOfCycle();
    // The average divides by the steps taken, four here with 5, 5 visited twice: 378 / 4 is 94 in
    // whole numbers. The 77 left on the empty tract adds nothing.
    EXPECT_EQ(mSimulator->GetAverageFlammability(), (198 + 180) / 4);
    EXPECT_EQ(mHistory.mRecorded[cFlammability::kHistoryAverage], (198 + 180) / 4);
}

TEST_F(FlammabilityTest, ACycleVisitsEveryTractOnceOverItsDays)
{
    Resize(16);
    Start();
    // Whole division: 256 / 40 gives 6 tracts a day.
    ASSERT_EQ(mSimulator->mnTractsPerDay, 16 * 16 / 40);
    SetFactor(1.0f);
    for (int x = 0; x < mCells; ++x)
        for (int z = 0; z < mCells; ++z)
        {
            // Written straight into the raw grid without a message, so the published grid stays 0
            // until the cycle visits the tract.
            mSimulator->mpRawFlammabilityGrid->SetTractValue(x, z, 10);
            mZones.mZoned.insert({x, z});
        }
    // The first day closes an empty cycle.
    Send(cVQMSimulator::kMsgNewDay);
    ASSERT_EQ(mServer.Posted(cFlammability::kMsgCycleEnded).size(), 1u);
    EXPECT_EQ(mServer.Posted(cFlammability::kMsgCycleEnded)[0]->GetVoid1(),
              static_cast<cIVQMFlammabilitySimulator*>(mSimulator));
    EXPECT_EQ(mSimulator->GetAverageFlammability(), 0);

    // 256 tracts at 6 a day: the cycle ends on the 43rd day, every tract
    // published.
    int days = 1;
    // The first day already posted one message, so the loop waits for a second. The limit of 100
    // keeps a cycle that does not end from hanging the test.
    while (mServer.Posted(cFlammability::kMsgCycleEnded).size() == 1 && days < 100)
    {
        Send(cVQMSimulator::kMsgNewDay);
        ++days;
    }
    // Forty-two days cover 252 tracts and the 43rd takes the last four. The first day counts, so
    // it visits tracts as well as closing the empty cycle.
    EXPECT_EQ(days, 43);
    for (int x = 0; x < mCells; ++x)
        for (int z = 0; z < mCells; ++z)
            ASSERT_EQ(mSimulator->Published(x, z), 11) << x << "," << z;
    EXPECT_EQ(mSimulator->GetAverageFlammability(), 11);
}

TEST_F(FlammabilityTest, CandidatesNearEachOtherMergeIntoHotspots)
{
    Start();
    mSimulator->mnHotspotRadius = 8;
    const std::vector<cFlammability::tHotspot> candidates = {{10, 10, 1}, {13, 12, 1}, {20, 20, 1}};
    mSimulator->mHotspotCandidates = candidates;
    mSimulator->mnHotspotMinCount = 1;
    mSimulator->ComputeHotspotList();
    // The second candidate lies 3 + 2 = 5 from the first, inside the radius of 8, and joins it at
    // (10 + 13) / 2 = 11 and (10 + 12) / 2 = 11. The third is 18 away from that point and stands
    // alone.
    EXPECT_EQ(mSimulator->mHotspots, (std::list<cFlammability::tHotspot>{{11, 11, 2}, {20, 20, 1}}));

    // The largest is the one asked for, at its published value.
    mSimulator->mpFlammabilityGrid->SetTractValue(11, 11, 200);
    uint8 value = 0;
    int32 x = 0, z = 0;
    EXPECT_TRUE(mSimulator->GetFlammabilityHotspot(&value, &x, &z));
    EXPECT_EQ(value, 200);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(z, 11);
    EXPECT_TRUE(mSimulator->GetFlammabilityHotspot(nullptr, nullptr, nullptr));
    // A published 0 hides the hotspot although it is still in the list.
    mSimulator->mpFlammabilityGrid->SetTractValue(11, 11, 0);
    EXPECT_FALSE(mSimulator->GetFlammabilityHotspot(&value, &x, &z));

    mSimulator->mHotspotCandidates = candidates;
    // The largest hotspot has two members, far short of 16, so none is kept.
    mSimulator->mnHotspotMinCount = 16;
    mSimulator->ComputeHotspotList();
    EXPECT_TRUE(mSimulator->mHotspots.empty());
    EXPECT_FALSE(mSimulator->GetFlammabilityHotspot(&value, &x, &z));
}

namespace
{
using tHotspots = std::list<cFlammability::tHotspot>;

// Hotspots as a plain walk finds them: each candidate against every hotspot
// in the order made.
tHotspots PlainHotspots(const std::vector<cFlammability::tHotspot>& candidates, uint32 radius, uint32 minimum)
{
    std::vector<cFlammability::tHotspot> made;
    for (const auto& c : candidates)
    {
        // A candidate joins the first hotspot nearer than the radius, not the nearest one.
        // Distance is the sum of both axes and must be below the radius, so a radius of 0 joins
        // nothing.
        const auto joined = std::ranges::find_if(
            made, [&](const auto& h) { return std::abs(c.x - h.x) + std::abs(c.z - h.z) < int32(radius); });
        if (joined == made.end())
        {
            made.push_back({c.x, c.z, 1});
            continue;
        }
        // A running mean cut to whole cells at each step, so the result depends on the order of
        // the candidates. The count goes up last because both axes weigh by the old one.
        joined->x = (joined->x * joined->count + c.x) / (joined->count + 1);
        joined->z = (joined->z * joined->count + c.z) / (joined->count + 1);
        ++joined->count;
    }
    tHotspots kept;
    // The minimum is applied after the walk, since a small hotspot may still gain members until
    // the last candidate.
    for (const auto& h : made)
        if (uint32(h.count) >= minimum)
            kept.push_back(h);
    return kept;
}
} // namespace

TEST_F(FlammabilityTest, HotspotsMatchAPlainWalkOverEveryHotspotForAnyRadius)
{
    Start();
    // A fixed seed, so a failing case can be repeated.
    std::mt19937 random(7);
    struct tCase
    {
        uint32 radius;
        int32 spread;
        int candidates;
        uint32 minimum;
    };
    // The edges are a radius of 0, a spread of 1 that puts all candidates in one cell, and no
    // candidates. Spreads above 32 reach past this city, so merging has to work without looking at
    // its grids.
    const tCase cases[] = {{0, 32, 300, 1},  {1, 32, 600, 1},    {3, 64, 2000, 2},   {8, 256, 3000, 3},
                           {8, 16, 500, 16}, {40, 256, 2000, 1}, {300, 256, 200, 1}, {8, 1, 20, 1},
                           {5, 256, 0, 1},   {2, 256, 5000, 1}};
    for (const tCase& c : cases)
    {
        // Both ends are included, hence the minus one.
        std::uniform_int_distribution<int32> cell(0, c.spread - 1);
        std::vector<cFlammability::tHotspot> candidates;
        for (int i = 0; i < c.candidates; ++i)
            candidates.push_back({cell(random), cell(random), 1});
        mSimulator->mHotspotCandidates = candidates;
        mSimulator->mnHotspotRadius = c.radius;
        mSimulator->mnHotspotMinCount = c.minimum;
        mSimulator->ComputeHotspotList();
        // The lists must agree in order as well as in content, so a faster search still has to
        // keep hotspots in the order they were made.
        EXPECT_EQ(mSimulator->mHotspots, PlainHotspots(candidates, c.radius, c.minimum))
            << "radius " << c.radius << ", spread " << c.spread << ", " << c.candidates << " candidates";
    }
}

TEST_F(FlammabilityTest, IsCellFlammableReadsThePublishedGridInsideTheCityOnly)
{
    Start();
    mSimulator->mpFlammabilityGrid->SetTractValue(31, 0, 1);
    EXPECT_TRUE(mSimulator->IsCellFlammable(31, 0));
    // The first cell is inside but holds 0, and the other four are one step outside each side of
    // the city.
    for (auto [x, z] : {std::pair{0, 0}, {32, 0}, {-1, 0}, {0, 32}, {31, -1}})
        EXPECT_FALSE(mSimulator->IsCellFlammable(x, z)) << x << "," << z;
}

TEST_F(FlammabilityTest, AFireStartsAtARandomBuildingOrElseAtAHotspotItsCurveAllows)
{
    Start();
    // A chance of 100 takes the luck out of the draw.
    mSimulator->mfRandomFireChance = 100.0f;
    cFlammableOccupant& building = Occupant(Occupant::kTypeBuilding, 7, 9, 8, 10, 100);
    Lot(building, Lot::kNew);
    mSimulator->TryRandomFirestart();
    // The fire starts in the building's low corner cell, though it covers 7, 9 to 8, 10. The
    // chance flag is on here and off for a hotspot.
    EXPECT_EQ(mDisasters.mFire.mEvents, (std::vector<std::string>{"ignite 7 9", "cause 5"}));
    EXPECT_EQ(mDisasters.mFire.mChances, (std::vector<bool>{true}));

    // No lot: the hotspot whose curve beats the draw burns, chance off.
    mLots.mLots.clear();
    mDisasters.mFire.mEvents.clear();
    mDisasters.mFire.mChances.clear();
    // The published grid is still 0 at this cell, so this path does not ask for a published value
    // as GetFlammabilityHotspot does.
    mSimulator->mHotspots = {{3, 4, 20}};
    mSimulator->TryRandomFirestart();
    EXPECT_TRUE(mDisasters.mFire.mEvents.empty()) << "no curve, no hotspot fire";
    mSimulator->mpHotspotFireCurve = std::make_unique<cVQMResponseCurve>();
    // A flat curve at 100, so the hotspot burns whatever input the simulator reads it at.
    mSimulator->mpHotspotFireCurve->SetResponseCurveData({{0.0f, 100.0f}, {100.0f, 100.0f}});
    mSimulator->TryRandomFirestart();
    EXPECT_EQ(mDisasters.mFire.mEvents, (std::vector<std::string>{"ignite 3 4", "cause 5"}));
    EXPECT_EQ(mDisasters.mFire.mChances, (std::vector<bool>{false}));

    // A tutorial, or no fire manager, starts nothing.
    mDisasters.mFire.mEvents.clear();
    // The hotspot and its curve are still in place, so only the tutorial stops the fire. It is
    // switched off again before the fire manager goes, so that the second check stands on its own.
    mTutorial.mbTutorial = true;
    mSimulator->TryRandomFirestart();
    mTutorial.mbTutorial = false;
    WL::spDisasterLayer = nullptr;
    mSimulator->TryRandomFirestart();
    EXPECT_TRUE(mDisasters.mFire.mEvents.empty());
}

TEST_F(FlammabilityTest, TheTuningReplacesDefaultsAndIgnoresALimitsArrayOfTheWrongLength)
{
    auto* tuning = mTuning.AsIKZPropertyHolder();
    // In order: threshold, radius, minimum count. The properties are set before Start so that they
    // are there when the simulator reads them.
    cKZPropertyHelp::SetPropertyValue(tuning, cFlammability::kPropHotspotLimits,
                                      std::vector<uint32>{150, 4, 2});
    cKZPropertyHelp::SetPropertyValue(tuning, cFlammability::kPropRandomFireChance, 0.5f);
    cKZPropertyHelp::SetPropertyValue(tuning, cFlammability::kPropHotspotFireCurve,
                                      std::vector<float>{0.0f, 0.0f, 10.0f, 50.0f});
    Start();
    EXPECT_EQ(mSimulator->mnHotspotThreshold, 150u);
    EXPECT_EQ(mSimulator->mnHotspotRadius, 4u);
    EXPECT_EQ(mSimulator->mnHotspotMinCount, 2u);
    EXPECT_FLOAT_EQ(mSimulator->mfRandomFireChance, 0.5f);
    ASSERT_TRUE(mSimulator->mpHotspotFireCurve);
    // The floats are pairs of input and output, so 5 lies halfway between 0, 0 and 10, 50 and
    // gives 25.
    EXPECT_FLOAT_EQ(mSimulator->mpHotspotFireCurve->GetOutputValue(5.0f), 25.0f);

    // A new simulator is needed, as the old one would still hold 150, 4 and 2 and could not show
    // the defaults.
    Drop(mSimulator);
    cKZPropertyHelp::SetPropertyValue(tuning, cFlammability::kPropHotspotLimits, std::vector<uint32>{150, 4});
    mSimulator = NewSimulator();
    Start();
    // The short array is dropped whole: the threshold stays at 196 although a value for it was
    // there.
    EXPECT_EQ(mSimulator->mnHotspotThreshold, 196u);
    EXPECT_EQ(mSimulator->mnHotspotRadius, 8u);
    EXPECT_EQ(mSimulator->mnHotspotMinCount, 16u);
}

TEST_F(FlammabilityTest, TheLargestCityRenewsItsTractsInFortyDays)
{
    Resize(256);
    Start();
    // 256 * 256 / 40 is 1638.4, cut to whole tracts.
    EXPECT_EQ(mSimulator->mnTractsPerDay, 1638);
    EXPECT_EQ(mSimulator->GetFlammabilityGrid()->GetTractCountX(), 256);
}
