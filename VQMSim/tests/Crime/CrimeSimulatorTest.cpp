/*
 * Drives the crime simulator through a fixture of fake lots, police, ordinances, residents and
 * disasters, and checks each stage of its monthly pass. Pure helpers come first: lists of values
 * become bit masks, a lot becomes bits, and a weighted draw picks a type. The later tests follow
 * the pass itself, from census to criminal base, to the number of crimes, to crimes on lots that
 * raise the crime grid and post messages. Exemplars, tuning and fakes are registered before the
 * step that reads them, which is mostly Start, so their order in a test matters.
 */
#include "VQMSim/tests/Crime/CrimeFixture.h"

#include "Q3DLib/cQ3DVector3.h"

#include <cmath>
#include <limits>

// A value v from 1 to 32 sets bit v - 1, so {1, 2} gives 0x3 and {32} gives 0x80000000. A zero
// anywhere in the list wins over the other values, as {3, 0} shows. Values above 32 are dropped
// and do not wrap: {33, 1} keeps only bit 0, and {255} leaves an empty mask that matches no class,
// unlike an empty list.
TEST(CrimeTypeMasks, ListsOfValuesSetOneBitEachWithZeroOrNothingMeaningEveryClass)
{
    const std::pair<std::vector<uint8>, uint32> cases[] = {
        {{}, 0xFFFFFFFF},   {{0}, 0xFFFFFFFF}, {{3, 0}, 0xFFFFFFFF}, {{1, 2}, 0x3},
        {{32}, 0x80000000}, {{33, 1}, 0x1},    {{255}, 0},           {{5, 5}, 0x10},
    };
    for (const auto& [values, mask] : cases)
        EXPECT_EQ(cCrime::MaskFromValues(values), mask) << testing::PrintToString(values);
}

// Each type owns a half-open span of the draw: the first covers 0 up to but not including 10, the
// second 10 up to 40. A draw of 9.999 therefore gives type 1 and 10.0 gives type 2. A draw equal
// to the total, 40.0, lies past every span and must still yield a type.
TEST(CrimeTypeChoice, TheDrawWalksTheWeightsInOrderAndFallsToTheLast)
{
    cCrime::tCrimeType first;
    first.id = 1;
    first.weight = 10.0f;
    cCrime::tCrimeType second;
    second.id = 2;
    second.weight = 30.0f;
    const std::vector<const cCrime::tCrimeType*> both = {&first, &second};
    const std::pair<double, uint32> cases[] = {{0.0, 1}, {9.999, 1}, {10.0, 2}, {39.9, 2}, {40.0, 2}};
    for (const auto& [draw, id] : cases)
        EXPECT_EQ(cCrime::ChooseCrimeType(both, draw)->id, id) << draw;
    // With no candidates there is no last type to fall back on, so callers have to expect null.
    EXPECT_EQ(cCrime::ChooseCrimeType({}, 0.0), nullptr);
}

// The second argument of Lot is its zone. Zones 2, 5 and 9 answer to mask values 1, 2 and 3. The
// lot without a zone and the one with zone 10 answer only to value 32, or to the mask of every
// class that {0} gives.
TEST_F(CrimeTest, ZoneMasksMatchTheirZoneClassesAndThirtyTwoOnlyLotsWithoutOne)
{
    cCrimeLot& residential = Lot({0, 0, 0, 0}, 2);
    cCrimeLot& commercial = Lot({1, 0, 1, 0}, 5);
    cCrimeLot& industrial = Lot({2, 0, 2, 0}, 9);
    cCrimeLot& unzoned = Lot({3, 0, 3, 0});
    cCrimeLot& landfill = Lot({4, 0, 4, 0}, 10);
    struct tCase
    {
        std::vector<uint8> zones;
        std::vector<bool> matches;
    };
    const tCase cases[] = {
        {{0}, {true, true, true, true, true}},
        {{1, 2}, {true, true, false, false, false}},
        {{32}, {false, false, false, true, true}},
        {{3}, {false, false, true, false, false}},
    };
    cCrime::tCrimeType type;
    for (const tCase& test : cases)
    {
        type.zoneMask = cCrime::MaskFromValues(test.zones);
        std::vector<bool> matches;
        // The order of this list is the order of the flags in each case's matches.
        for (cCrimeLot* lot : {&residential, &commercial, &industrial, &unzoned, &landfill})
            matches.push_back(cCrime::Matches(type, cCrime::GetLotBits(lot)));
        EXPECT_EQ(matches, test.matches) << testing::PrintToString(test.zones);
    }
}

// A class number n becomes bit n - 1, so wealth 3 gives 0x4 and purpose 2 gives 0x2. A lot without
// a building has no wealth class but does have a purpose bit of its own, 0x100, so a type can
// single out empty lots. Condition bits do not follow the enum's order: condition 4 gives 0x4
// while condition 6 gives 0x2.
TEST_F(CrimeTest, LotBitsComeFromTheBuildingsWealthAndPurposeAndTheLotsCondition)
{
    cCrimeLot& empty = Lot({0, 0, 0, 0});
    empty.mCondition = cIVQMLot::BuildingCondition(4);
    cCrime::tLotBits bits = cCrime::GetLotBits(&empty);
    EXPECT_EQ(bits.wealth, cCrime::kNoClass);
    EXPECT_EQ(bits.purpose, 0x100u);
    EXPECT_EQ(bits.condition, 0x4u);

    cCrimeLot& built = Lot({1, 0, 1, 0});
    built.mbBuilt = true;
    built.mBuilding.mProfile.mWealth = 3;
    built.mBuilding.mProfile.mPurpose = 2;
    built.mCondition = cIVQMLot::BuildingCondition(6);
    bits = cCrime::GetLotBits(&built);
    EXPECT_EQ(bits.wealth, 0x4u);
    EXPECT_EQ(bits.purpose, 0x2u);
    EXPECT_EQ(bits.condition, 0x2u);
    // A building without wealth belongs to no wealth class.
    built.mBuilding.mProfile.mWealth = 0;
    EXPECT_EQ(cCrime::GetLotBits(&built).wealth, cCrime::kNoClass);
}

// mCensus is indexed by wealth, then by education bucket. The bucket is the education divided by
// 50 and held to 3, so 149 falls in bucket 2 and 255, which would be bucket 5, joins bucket 3.
TEST_F(CrimeTest, TheCensusCountsResidentsByWealthAndEducationBucketsOfFifty)
{
    Start();
    for (int i = 0; i < 3; ++i)
    {
        mResidents.mPopulation[i] = Grid<uint16>(0x1000 + uint32(i));
        mResidents.mEducation[i] = Grid<float>(0x2000 + uint32(i));
    }
    const std::pair<float, int> cases[] = {{0.0f, 0},   {49.9f, 0},  {50.0f, 1}, {149.0f, 2},
                                           {199.0f, 3}, {200.0f, 3}, {255.0f, 3}};
    int32 z = 0;
    for (const auto& [education, bucket] : cases)
    {
        mResidents.mEducation[1]->SetTractValue(0, z, education);
        // The population doubles from tract to tract (10, 20, 40 and so on), so each bucket's sum
        // shows exactly which tracts went into it.
        mResidents.mPopulation[1]->SetTractValue(0, z, uint16(10 << z));
        ++z;
    }
    // No education is set for this wealth, so its seven residents land in bucket 0.
    mResidents.mPopulation[2]->SetTractValue(5, 5, 7);
    mSimulator->TakeCensus();
    EXPECT_EQ(mSimulator->mCensus[1][0], 10 + 20);
    EXPECT_EQ(mSimulator->mCensus[1][1], 40);
    EXPECT_EQ(mSimulator->mCensus[1][2], 80);
    EXPECT_EQ(mSimulator->mCensus[1][3], 160 + 320 + 640);
    EXPECT_EQ(mSimulator->mCensus[2][0], 7);
    EXPECT_EQ(mSimulator->mCensus[0][0], 0);
}

TEST_F(CrimeTest, WithoutADemandRangeTheEconomyIsNeutralAndTheCriminalBaseFollowsTheCurves)
{
    Start();
    // A stale value shows that the computation writes the factor back to neutral and does not
    // merely leave it untouched.
    mSimulator->mEconomicFactor[0] = 0.7f;
    mSimulator->ComputeEconomicFactors();
    for (float factor : mSimulator->mEconomicFactor)
        EXPECT_EQ(factor, 0.0f);
    // Without tuning the curves are empty; with it, the default education
    // curve makes a tenth of the unschooled would-be criminals.
    mResources.mObjects[{cCrime::kExemplarType, cCrime::kTuningGroup, cCrime::kTuningInstance}] = &mTuning;
    // The tuning exemplar was registered after Start, so it has to be read explicitly before the
    // curves have any points.
    mSimulator->ReadSimulatorTunableValues();
    mSimulator->mCensus[0][0] = 1000;
    mSimulator->mCensus[2][0] = 55;
    mSimulator->ComputeCriminalBase();
    // A tenth of 1000 is 100 and a tenth of 55 is 5.5, whose fraction is dropped. Both wealth
    // groups add to one base.
    EXPECT_EQ(mSimulator->mnCriminalBase, 100 + 5);
}

// The crimes are the ordinance factor times the criminals at large plus the share of the base that
// exceeds those jailed. With base 140, 100 jailed and 7 at large, the excess of 40 adds 2, and 9
// doubled is 18. When more are jailed than the base holds, as in 100 against 150, the excess
// counts as none and does not lower the result.
TEST_F(CrimeTest, CriminalsInCustodyCommitNoCrimesAndTheOrdinancesScaleTheRest)
{
    // The factor is set before Start because the simulator takes it from the ordinances there.
    mOrdinances.mfFactor = 2.0f;
    mResources.mObjects[{cCrime::kExemplarType, cCrime::kTuningGroup, cCrime::kTuningInstance}] = &mTuning;
    Start();
    struct tCase
    {
        int32 base;
        int32 jailed;
        int32 atLarge;
        int32 crimes;
    };
    // The default excess curve makes one crime of twenty would-be criminals
    // past custody.
    const tCase cases[] = {{100, 100, 7, 14}, {100, 150, 7, 14}, {140, 100, 7, 18}, {0, 0, 0, 0}};
    for (const tCase& test : cases)
    {
        mSimulator->mnCriminalBase = test.base;
        mPolice.mnJailed = test.jailed;
        mPolice.mnAtLarge = test.atLarge;
        mSimulator->ComputeCrimesToCommit();
        EXPECT_EQ(mSimulator->mnCrimesToCommit, test.crimes) << test.base << " " << test.jailed;
    }
}

// Lots are given in cells and the crime grid in tracts of two by two cells, so cells 4 to 5 by 6
// to 7 are tract (2, 3). The sum 250 + 64 = 314 is held at 255 and does not wrap within the byte.
// The hotspot is reported in cells again, as the tract's first cell (4, 6).
TEST_F(CrimeTest, CrimeOnATractAddsUpToTwoHundredFiftyFiveAndMarksTheHotspot)
{
    Start();
    cCrimeLot& lot = Lot({4, 6, 5, 7});
    mSimulator->mpCrimeGrid->SetTractValue(2, 3, 250);
    mSimulator->RaiseCrime(&lot, 64);
    EXPECT_EQ(mSimulator->mpCrimeGrid->GetTractValue(2, 3), 255);
    uint8 value = 0;
    int32 x = 0, z = 0;
    ASSERT_TRUE(mSimulator->GetCrimeHotspot(&value, &x, &z));
    EXPECT_EQ(std::tuple(value, x, z), std::tuple(uint8(255), 4, 6));
    // A lot reaching past the city's edge raises only the tracts inside.
    cCrimeLot& edge = Lot({30, 30, 33, 33});
    mSimulator->RaiseCrime(&edge, 9);
    EXPECT_EQ(mSimulator->mpCrimeGrid->GetTractValue(15, 15), 9);
}

// Runs a whole month. The month message starts the pass and each day message advances it, until
// the state is idle again. One type accepts zone value 1 and the other value 3, so the commercial
// lot between them has no candidate: that attempt is used up without an event, a message or a rise
// in crime.
TEST_F(CrimeTest, AMonthlyPassCommitsCrimesOfMatchingTypesAndReportsThemToThePolice)
{
    CrimeType(7, {1});
    cKZPropertyHelp::SetPropertyValue(&CrimeType(9, {3}).mProperties, cCrime::kPropName, cJXString("Theft"));
    cCrimeLot& home = Lot({2, 2, 3, 3}, 1);
    Lot({8, 8, 8, 8}, 4);
    Lot({12, 12, 12, 12}, 8);
    Start();
    mSimulator->mpCrimeGrid->SetTractValue(10, 10, 100);
    // With no residents set, the criminals at large alone decide the number of attempts, here
    // three for three lots.
    mPolice.mnAtLarge = 3;
    Send(cVQMSimulator::kMsgNewMonth);
    for (int step = 0; step < 6; ++step)
        Send(cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(mSimulator->mnCensusState, cCrime::kStepIdle);
    // Three attempts: the residential lot, the commercial one no type
    // matches, and the industrial one.
    EXPECT_EQ(mSimulator->GetMonthlyCrimeCount(), 2u);
    EXPECT_EQ(PostedOf(cCrime::kMsgCrimeCommitted), (std::vector<uint32>{7, 9}));
    EXPECT_EQ(PostedOf(cCrime::kMsgCrimeGridRenewed).size(), 1u);
    EXPECT_EQ(mPolice.mnMonthsClosed, 1);
    EXPECT_EQ(mSimulator->mpCrimeGrid->GetTractValue(1, 1), 64);
    EXPECT_EQ(mSimulator->mpCrimeGrid->GetTractValue(6, 6), 64);
    // Old crime fades by half in the pass, from 100 to 50. This tract lies under no lot, so it
    // does not enter the average either.
    EXPECT_EQ(mSimulator->mpCrimeGrid->GetTractValue(10, 10), 50);
    ASSERT_EQ(mSimulator->mCrimeEvents.size(), 2u);
    EXPECT_EQ(mSimulator->mCrimeEvents[0].lot, &home);
    EXPECT_EQ(mSimulator->mCrimeEvents[1].name, "Theft");
    // The mean over the tracts whose first cell is zoned: (64 + 0 + 64) / 3.
    EXPECT_NEAR(mSimulator->mfAverageCrime, 128.0f / 3.0f, 1e-4);
    // The mean of about 42.67 is kept as a float, and the getter truncates it to 42.
    EXPECT_EQ(mSimulator->GetAverageCrime(), 42);
    // The pass rests until the next month.
    Send(cVQMSimulator::kMsgNewDay);
    // Two committed crimes and one renewed grid make three messages. A further day without a new
    // month must add none.
    EXPECT_EQ(mServer.mPosted.size(), 3u);
}

// The mean is taken over zoned tracts only. With none there is nothing to divide by, so the
// average must become zero, replacing both the stale 5.0 and the crime of 90 on an unzoned tract.
TEST_F(CrimeTest, WithoutZonesTheAverageCrimeIsNothing)
{
    Start();
    mSimulator->mfAverageCrime = 5.0f;
    mSimulator->mpCrimeGrid->SetTractValue(1, 1, 90);
    Send(cVQMSimulator::kMsgNewMonth);
    for (int step = 0; step < 5; ++step)
        Send(cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(mSimulator->mfAverageCrime, 0.0f);
}

// AddCrimes returns the crimes that were really committed, not the attempts. Police power of 255
// on the lot's tract stops all twenty, and a crime effect of 255 on the same tract cancels that
// power, so all twenty succeed.
TEST_F(CrimeTest, FullPolicePowerPreventsEveryCrimeUnlessABuildingsCrimeEffectOffsetsIt)
{
    mResources.mObjects[{cCrime::kExemplarType, cCrime::kTuningGroup, cCrime::kTuningInstance}] = &mTuning;
    CrimeType(7);
    Lot({2, 2, 3, 3});
    Start();
    mPolice.mpGrid->SetTractValues(255);
    EXPECT_EQ(mSimulator->AddCrimes(20), 0u);

    cKZPropertyHolder properties;
    // The holder lives on the stack, so the test keeps a reference of its own; otherwise a
    // balancing release elsewhere could bring the count to zero and delete it.
    properties.AddRef();
    cKZPropertyHelp::SetPropertyValue(&properties, cCrime::kPropCrimeEffect, std::vector<uint8>{255, 8});
    struct cDen : cCrimeBuilding::cPlace
    {
        cIKZPropertyHolder* mpHolder = nullptr;
        cIKZPropertyHolder* AsPropertyHolder() override { return mpHolder; }
    } placed;
    // A bounding box shrunk to one point puts the building in tract (1, 1), the tract of the lot
    // at cells 2 to 3.
    placed.mMin[0] = placed.mMax[0] = placed.mMin[2] = placed.mMax[2] = 48.0f;
    placed.mpHolder = &properties;
    Send(cCrime::kMsgOccupantInserted, &placed);
    EXPECT_EQ(mSimulator->mpCrimeEffectGrid->GetTractValue(1, 1), 255);
    EXPECT_EQ(mSimulator->AddCrimes(20), 20u);
    // Removal has to undo exactly what insertion added, so the properties must still be attached
    // and unchanged at this point.
    Send(cCrime::kMsgOccupantRemoved, &placed);
    EXPECT_EQ(mSimulator->mpCrimeEffectGrid->GetTractValue(1, 1), 0);
}

// A type marked as arson still counts as one crime in each case, whether or not a fire can follow:
// no building, a building, and a building with no disaster layer.
TEST_F(CrimeTest, ArsonSetsTheBuildingAlightWithTheArsonCause)
{
    cKZPropertyHelp::SetPropertyValue(&CrimeType(7).mProperties, cCrime::kPropArson, uint8(1));
    cCrimeLot& lot = Lot({2, 2, 2, 2});
    Start();
    // Without a building the arson is a plain crime.
    EXPECT_EQ(mSimulator->AddCrimes(1), 1u);
    EXPECT_TRUE(mDisasters.mFire.mEvents.empty());
    lot.mbBuilt = true;
    EXPECT_EQ(mSimulator->AddCrimes(1), 1u);
    // The order is part of the check: the occupant is ignited first, then the cause is set on the
    // fire.
    EXPECT_EQ(mDisasters.mFire.mEvents, (std::vector<std::string>{"ignite occupant", "cause 2"}));
    EXPECT_EQ(mDisasters.mFire.mpIgnited, lot.mBuilding.AsOccupant());
    WL::spDisasterLayer = nullptr;
    EXPECT_EQ(mSimulator->AddCrimes(1), 1u);
}

// The factor is a stored copy, so a later change in the ordinances reaches the simulator only with
// the message that one was switched.
TEST_F(CrimeTest, ALoadedOrNewSimulatorTakesItsCrimeFactorFromTheOrdinances)
{
    mOrdinances.mfFactor = 0.75f;
    Start();
    EXPECT_FLOAT_EQ(mSimulator->mfCrimeFactor, 0.75f);
    mOrdinances.mfFactor = 0.5f;
    Send(cCrime::kMsgOrdinanceSwitched);
    EXPECT_FLOAT_EQ(mSimulator->mfCrimeFactor, 0.5f);
}

// The type table must be rebuilt from scratch on the message. It still holds one type afterwards,
// so nothing is appended, and properties that are gone fall back to their defaults, an empty key
// and an amount of 64, and do not keep the values read before.
TEST_F(CrimeTest, CrimeTypesAreReadAgainWhenTheirExemplarsChange)
{
    cFakeExemplar& type = CrimeType(7);
    const cHBPersistResourceKey visual{1, 2, 3};
    cKZPropertyHelp::SetPropertyValue(&type.mProperties, cCrime::kPropResourceKey,
                                      std::vector<uint32>{1, 2, 3});
    cKZPropertyHelp::SetPropertyValue(&type.mProperties, cCrime::kPropCrimeAmount, uint8(9));
    Start();
    ASSERT_EQ(cCrime::GetCrimeTypes().size(), 1u);
    EXPECT_EQ(cCrime::GetCrimeTypes()[0].resourceKey, visual);
    EXPECT_EQ(cCrime::GetCrimeTypes()[0].crimeAmount, 9);
    type.mProperties.RemoveProperty(cCrime::kPropResourceKey, false);
    type.mProperties.RemoveProperty(cCrime::kPropCrimeAmount, false);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(cCrime::kMsgExemplarChanged);
    // The first datum carries the group of the changed exemplar, which tells the simulator that
    // crime types are concerned.
    message->SetData1(cCrime::kCrimeTypeGroup);
    mSimulator->DoMessage(message);
    ASSERT_EQ(cCrime::GetCrimeTypes().size(), 1u);
    EXPECT_EQ(cCrime::GetCrimeTypes()[0].resourceKey, cHBPersistResourceKey{});
    EXPECT_EQ(cCrime::GetCrimeTypes()[0].crimeAmount, 64);
}
