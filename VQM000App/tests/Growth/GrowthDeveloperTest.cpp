#include "VQM000App/tests/Growth/GrowthDeveloperWorld.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/tests/Saving/HandWrittenRecord.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMCommercialSimulator.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include <vector>

namespace
{
using GrowthItems = std::vector<std::pair<int32, int32>>;

GrowthItems Places(const cIVQMGrowthDeveloper::GrowthList& list)
{
    GrowthItems places;
    for (const auto& item : list)
        places.push_back({item.mX, item.mZ});
    return places;
}

TEST_F(GrowthDeveloperWorld, ALotsCapacityGoesToItsCellsAndTheRestToItsLocation)
{
    cSizedLot lot;
    lot.mX = 4;
    lot.mZ = 6;
    SendLotState(&lot, 1, 3, 1);
    const auto* capacity = Developer().GetCapacityMap();
    EXPECT_EQ(capacity->GetTractValue(4, 6), 4);
    EXPECT_EQ(capacity->GetTractValue(5, 6), 2);
    EXPECT_EQ(capacity->GetTractValue(4, 7), 2);
    EXPECT_EQ(capacity->GetTractValue(5, 7), 2);
    EXPECT_EQ(Developer().GetTotalCapacity(), 10);

    // Another wealth changes nothing; closing takes it all away again.
    SendLotState(&lot, 3, 4, 2);
    EXPECT_EQ(Developer().GetTotalCapacity(), 10);
    SendLotState(&lot, 3, 4, 1);
    EXPECT_EQ(capacity->GetTractValue(4, 6), 0);
    EXPECT_EQ(capacity->GetTractValue(5, 7), 0);
    EXPECT_EQ(Developer().GetTotalCapacity(), 0);
}

TEST_F(GrowthDeveloperWorld, CapacityHoldsWithinSixteenBitsAndALotWithoutCellsAddsAtItsLocation)
{
    cSizedLot empty;
    empty.mWidth = 0;
    empty.mDepth = 0;
    empty.mX = 3;
    empty.mZ = 3;
    SendLotState(&empty, 1, 3, 1);
    EXPECT_EQ(Developer().GetCapacityMap()->GetTractValue(3, 3), 10);

    cSizedLot big;
    big.mWidth = 1;
    big.mDepth = 1;
    big.mCapacity = 40000;
    SendLotState(&big, 1, 3, 1);
    SendLotState(&big, 1, 3, 1);
    EXPECT_EQ(Developer().GetCapacityMap()->GetTractValue(0, 0), 65535);
}

TEST_F(GrowthDeveloperWorld, TuningDefaultsFollowTheExemplar)
{
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropDesirabilityThreshold, int32(70));
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropStageCurveCount, uint8(3));
    Curve(Dev::kPropFirstStageCurve, {0.0f, 5.0f, 10.0f, 15.0f});
    Dev& developer = Developer();
    EXPECT_EQ(developer.GetAbandonmentThreshold(), 70);
    ASSERT_EQ(developer.GetStageCurves().size(), 3u);
    EXPECT_FLOAT_EQ(developer.GetStageCurves()[0].GetOutputValue(10.0f), 15.0f);
    for (size_t j : {1u, 2u})
    {
        std::vector<VQMPoint<float>> points;
        developer.GetStageCurves()[j].GetResponseCurveData(points);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].x, 0.0f);
        EXPECT_EQ(points[0].z, 0.0f);
    }
    int low = 0;
    int high = 0;
    developer.GetSubjectiveThresholds(5, low, high);
    EXPECT_EQ(low, -4);
    EXPECT_EQ(high, 20);
    EXPECT_FLOAT_EQ(developer.GetAbandonmentThreshold(2), 0.2f);
    EXPECT_EQ(developer.GetMonopolyUse(), 1);
    EXPECT_EQ(developer.GetWaterSupplyCap(), 3u);
}

TEST_F(GrowthDeveloperWorld, ATractSizeThatDoesNotFitTheCityKeepsTheCurrentOne)
{
    Dev& developer = Developer();
    developer.GetCapacityMap()->SetTractValue(2, 2, 7);
    for (const uint32 size : {0u, 3u, 32u, 1u})
    {
        developer.SetTractSize(size);
        EXPECT_EQ(developer.GetTractSize(), 1) << size;
        EXPECT_EQ(developer.GetCapacityMap()->GetTractSize(), 1) << size;
        EXPECT_EQ(developer.GetCapacityMap()->GetTractValue(2, 2), 7) << size;
    }
    developer.SetTractSize(4);
    EXPECT_EQ(developer.GetDesirabilityMap()->GetTractCountX(), 4);
    EXPECT_EQ(developer.GetOccupancyScan()->x2, 3);
}

TEST_F(GrowthDeveloperWorld, ZonedCellsCountAndMaximumCapacitySumPerTract)
{
    mZones.mZone = 1;
    mCatalogue.mCellCapacity = 2.6f;
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, uint8(16));
    Dev& developer = Developer();
    developer.UpdateMaxCapacity({0, 0, 15, 15});
    // 256 cells saturate at 255; 256 x 2.6 rounds to 666.
    EXPECT_EQ(developer.GetZonedCellMap()->GetTractValue(0, 0), 255);
    EXPECT_EQ(developer.GetMaxCapacityMap()->GetTractValue(0, 0), 666);
}

struct TermCase
{
    const char* name;
    std::vector<float> curve;
    uint8 landValue;
    int32 base;
    int16 expected;
};

TEST_F(GrowthDeveloperWorld, TheLandValueTermAddsTheCurveOutputTruncatedAndSaturated)
{
    const TermCase cases[] = {
        {"100 maps to 25", {0.0f, 0.0f, 100.0f, 25.0f}, 100, 80, 105},
        {"-2.7 lowers by 2", {0.0f, -2.7f, 255.0f, -2.7f}, 100, 80, 78},
        {"no wrap above", {0.0f, 1000.0f, 255.0f, 1000.0f}, 10, 32000, 32767},
        {"no wrap below", {0.0f, -1000.0f, 255.0f, -1000.0f}, 10, -32000, -32768},
    };
    for (const TermCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        mpDeveloper = nullptr;
        SetUp();
        Curve(Dev::kCurveProperties[Dev::kCurveLandValue], c.curve);
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, c.base);
        mLandValue.mpTotal->SetTractValues(c.landValue);
        RunMapUpdate();
        EXPECT_EQ(Developer().GetDesirabilityMap()->GetTractValue(3, 5), c.expected);
        EXPECT_EQ(Developer().EstimateDesirability(3, 5), c.expected);
    }
}

TEST_F(GrowthDeveloperWorld, RankingKeepsTheDesirableAndDeclinesTheLeastDesirable)
{
    RankFourTracts();
    Dev& developer = Developer();
    EXPECT_EQ(Places(developer.GetGrowthList()), (GrowthItems{{0, 0}}));
    EXPECT_EQ(Places(developer.GetDeclineList()), (GrowthItems{{1, 0}}));
}

TEST_F(GrowthDeveloperWorld, PopulationIsCapacityScaledByDesirabilityUpToFull)
{
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(150));
    Dev& developer = Developer();
    developer.GetCapacityMap()->SetTractValues(40);
    RunMapUpdate();
    EXPECT_EQ(developer.GetPopulationMap()->GetTractValue(1, 1), 40);

    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(50));
    developer.ReadSimulatorTunableValues();
    RunMapUpdate();
    EXPECT_EQ(developer.GetPopulationMap()->GetTractValue(1, 1), 20);
}

// A tract's population holds at the largest the map keeps instead of
// wrapping negative, which would take from the demand it feeds back.
TEST_F(GrowthDeveloperWorld, PopulationOfALargeCapacityHoldsAtTheMost)
{
    struct Case
    {
        uint16 capacity;
        int32 desirability;
        int16 population;
    };
    const Case cases[] = {{32767, 100, 32767}, {40000, 100, 32767}, {65535, 100, 32767}, {65535, 40, 26214}};
    for (const Case& c : cases)
    {
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, c.desirability);
        Dev& developer = Developer();
        developer.ReadSimulatorTunableValues();
        developer.GetCapacityMap()->SetTractValues(c.capacity);
        RunMapUpdate();
        EXPECT_EQ(developer.GetPopulationMap()->GetTractValue(1, 1), c.population)
            << c.capacity << " at " << c.desirability;
    }
}

TEST_F(GrowthDeveloperWorld, InitWaitsForTheLandValueSimulator)
{
    WL::spLandValueSim = nullptr;
    auto* developer = new Dev();
    developer->AddRef();
    EXPECT_FALSE(developer->Init(&mExemplar));
    EXPECT_FALSE(developer->Init(&mExemplar));
    EXPECT_FALSE(developer->IsInitialized());
    EXPECT_EQ(developer->GetDesirabilityMap(), nullptr);
    WL::spLandValueSim = &mLandValue;
    EXPECT_TRUE(developer->Init(&mExemplar));
    EXPECT_NE(developer->GetDesirabilityMap(), nullptr);
    static_cast<cIVQMGrowthDeveloper*>(developer)->Release();
}

// Tracts of 64 cells on a 16-cell city: the grids have no tracts at all.
TEST_F(GrowthDeveloperWorld, AMapUpdateOverGridsWithoutTractsReadsNothing)
{
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, uint8(64));
    mZones.mZone = 1;
    mCatalogue.mCellCapacity = 3.0f;
    Developer().UpdateMaxCapacity({0, 0, 15, 15});
    ASSERT_EQ(Developer().GetDesirabilityMap()->GetTractCountX(), 0);
    RunMapUpdate();
    EXPECT_TRUE(Developer().GetGrowthList().empty());
    EXPECT_TRUE(Developer().GetDeclineList().empty());
}

TEST_F(GrowthDeveloperWorld, EstimatesReadParkValuesAtTheirOwnWidth)
{
    Curve(Dev::kCurveProperties[Dev::kCurvePark], {0.0f, 0.0f, 1000.0f, 1000.0f});
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(0));
    mAura.mpPark->SetTractValue(2, 3, 300);
    mAura.mpPark->SetTractValue(4, 4, -20);
    EXPECT_EQ(Developer().EstimateDesirability(2, 3), 300);
    EXPECT_EQ(Developer().EstimateDesirability(4, 4), 0);
    RunMapUpdate();
    EXPECT_EQ(Developer().GetDesirabilityMap()->GetTractValue(2, 3), 300);
}

// A cell off the city, asked for by a query or a lot's centre, reads no
// grid: it has the base value.
TEST_F(GrowthDeveloperWorld, AnEstimateOffTheCityIsTheBaseValue)
{
    Curve(Dev::kCurveProperties[Dev::kCurvePark], {0.0f, 0.0f, 1000.0f, 1000.0f});
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(10));
    mAura.mpPark->SetTractValues(50);
    const struct
    {
        int x;
        int z;
        int16 estimate;
    } cases[] = {
        {2, 3, 60},
        {15, 15, 60},
        {-1, 3, 10},
        {3, -1, 10},
        {16, 3, 10},
        {3, 16, 10},
        {std::numeric_limits<int>::min(), 0, 10},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Developer().EstimateDesirability(c.x, c.z), c.estimate) << c.x << ", " << c.z;
}

// Office proximity maps of one value per cell, by the types the commercial
// simulator answers.
class cOfficeProximity : public cUncounted<cNullVQMCommercialSimulator>
{
public:
    cOfficeProximity()
    {
        mpMedium->SetTractSize(1);
        mpHigh->SetTractSize(1);
    }
    ~cOfficeProximity()
    {
        mpMedium->Release();
        mpHigh->Release();
    }
    cIVQMSimGrid<uint8>* GetProximityMap(uint32 type) const override
    {
        if (type == cVQMCommercialSimulator::kMediumOfficeType)
            return mpMedium;
        return type == cVQMCommercialSimulator::kHighOfficeType ? mpHigh : nullptr;
    }
    cVQMSimGrid<uint8>* mpMedium = new cVQMSimGrid<uint8>(kVQMSimGridClassID<uint8>, 1);
    cVQMSimGrid<uint8>* mpHigh = new cVQMSimGrid<uint8>(kVQMSimGridClassID<uint8>, 1);
};

TEST_F(GrowthDeveloperWorld, TheOfficeTermsReadTheMediumAndHighOfficeProximityMaps)
{
    cOfficeProximity offices;
    cIVQMCommercialSimulator* const cityOffices = WL::spCommercialSim;
    WL::spCommercialSim = &offices;
    Curve(Dev::kCurveProperties[Dev::kCurveMediumCommerceProximity], {0.0f, 0.0f, 255.0f, 255.0f});
    Curve(Dev::kCurveProperties[Dev::kCurveHighCommerceProximity], {0.0f, 0.0f, 255.0f, 2550.0f});
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(0));
    offices.mpMedium->SetTractValue(2, 3, 7);
    offices.mpHigh->SetTractValue(2, 3, 5);
    offices.mpHigh->SetTractValue(4, 4, 1);
    RunMapUpdate();
    EXPECT_EQ(Developer().GetDesirabilityMap()->GetTractValue(2, 3), 7 + 50);
    EXPECT_EQ(Developer().GetDesirabilityMap()->GetTractValue(4, 4), 10);
    WL::spCommercialSim = cityOffices;
}

TEST_F(GrowthDeveloperWorld, TripLengthTakesTheShortestNonZeroTripOfTheTract)
{
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, uint8(4));
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(0));
    Curve(Dev::kCurveProperties[Dev::kCurveTripLength], {0.0f, 0.0f, 255.0f, 255.0f});
    mTraffic.mpTrips->SetTractValues(0);
    mTraffic.mpTrips->SetTractValue(5, 1, 40);
    mTraffic.mpTrips->SetTractValue(6, 2, 30);
    RunMapUpdate();
    EXPECT_EQ(Developer().GetDesirabilityMap()->GetTractValue(0, 0), 255);
    EXPECT_EQ(Developer().GetDesirabilityMap()->GetTractValue(1, 0), 30);
}

TEST_F(GrowthDeveloperWorld, SpecialBuildingsSpreadTheEffectTheyNameForTheType)
{
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(0));
    cSpecialBuilding named(5, 7);
    cKZPropertyHelp::SetPropertyValue(&named.mProperties, Dev::kPropSpecialTypes,
                                      std::vector<uint32>{0x2000, kType});
    cKZPropertyHelp::SetPropertyValue(&named.mProperties, Dev::kPropSpecialEffects,
                                      std::vector<float>{9.0f, 99.0f, 99.0f, 3.0f, 50.0f, 10.0f});
    cSpecialBuilding other(10, 10);
    cKZPropertyHelp::SetPropertyValue(&other.mProperties, Dev::kPropSpecialTypes,
                                      std::vector<uint32>{0x2000});
    cKZPropertyHelp::SetPropertyValue(&other.mProperties, Dev::kPropSpecialEffects,
                                      std::vector<float>{3.0f, 50.0f, 10.0f});
    mCatalogue.mSpecialBuildings.emplace_back(&other);
    mCatalogue.mSpecialBuildings.emplace_back(&named);
    RunMapUpdate();
    const auto* desirability = Developer().GetDesirabilityMap();
    EXPECT_EQ(desirability->GetTractValue(5, 7), 50);
    // One cell away: 50 - 40 / 3, rounded.
    EXPECT_EQ(desirability->GetTractValue(5, 8), 37);
    EXPECT_EQ(desirability->GetTractValue(5, 10), 0);
    EXPECT_EQ(desirability->GetTractValue(10, 10), 0);
    // The buildings go before the fixture's developer: let it drop them.
    Developer().Shutdown();
    mCatalogue.mSpecialBuildings.clear();
}

TEST_F(GrowthDeveloperWorld, UnmetDesirabilityFeedsBackIntoTheSourceDemand)
{
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropDemandFeedback, true);
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(60));
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, uint8(16));
    mZones.mZone = 1;
    Dev& developer = Developer();
    developer.UpdateMaxCapacity({0, 0, 15, 15});
    developer.GetCapacityMap()->SetTractValues(100);
    RunMapUpdate();
    // Population 60 x (80 - 60) / 100.
    EXPECT_EQ(developer.GetDemandFeedbackTotal(), 12);
    EXPECT_TRUE(developer.GetGrowthList().empty());
}

TEST_F(GrowthDeveloperWorld, ANewDayAsksAgainWhileTheUpdateIsBehind)
{
    Dev& developer = Developer();
    developer.StartMapUpdate();
    cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
    day->SetType(cVQMSimulator::kMsgNewDay);
    // Started on day 10 and still on it: one step a day is enough.
    EXPECT_TRUE(developer.DoMessage(static_cast<cIHBMessage2*>(day)));
    EXPECT_EQ(developer.GetMapUpdateState(), 2u);
    // Five days later at step 3: call again at once, until the steps catch up.
    mClock.mDay = 15;
    EXPECT_FALSE(developer.DoMessage(static_cast<cIHBMessage2*>(day)));
    EXPECT_EQ(developer.GetMapUpdateState(), 3u);
    EXPECT_FALSE(developer.DoMessage(static_cast<cIHBMessage2*>(day)));
    EXPECT_TRUE(developer.DoMessage(static_cast<cIHBMessage2*>(day)));
    EXPECT_EQ(developer.GetMapUpdateState(), 5u);
}

TEST_F(GrowthDeveloperWorld, ConstructionInfoNamesTheZoneOfTheKindAndPurpose)
{
    struct Case
    {
        uint8 kind;
        uint8 purpose;
        int32 zone;
    };
    const Case cases[] = {{1, 1, 1}, {2, 3, 4},  {3, 5, 7}, {3, 6, 8},
                          {3, 8, 8}, {3, 4, 99}, {4, 1, 0}, {0, 1, 0}};
    for (const Case& c : cases)
    {
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropDeveloperKind, c.kind);
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropPurpose, c.purpose);
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropLandValueRange, std::vector<uint8>{20, 90});
        Developer().ReadSimulatorTunableValues();
        Dev::ConstructionProfile profile;
        profile.mZoneType = 99;
        Developer().GetConstructionInfo(profile);
        EXPECT_EQ(profile.mZoneType, c.zone) << int(c.kind) << "/" << int(c.purpose);
        EXPECT_EQ(profile.mPurpose, c.purpose);
        EXPECT_EQ(profile.mWealth, 1);
        EXPECT_EQ(profile.mLandValueMin, 20);
        EXPECT_EQ(profile.mLandValueMax, 90);
    }
}

TEST_F(GrowthDeveloperWorld, IndustrialDeclineComesInAnOrderTheSeedReproduces)
{
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropDeveloperKind, uint8(3));
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropPurpose, uint8(6));
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, uint8(2));
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(0));
    Curve(Dev::kCurveProperties[Dev::kCurveLandValue], {0.0f, 0.0f, 255.0f, 255.0f});
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            mLandValue.mpTotal->SetTractValue(x, z, uint8(x * 3 + z));
    mZones.mZone = 8;
    Dev& developer = Developer();
    developer.UpdateMaxCapacity({0, 0, 15, 15});
    const auto declineWithSeed = [&](uint32 seed)
    {
        Dev::SeedRandom(seed);
        RunMapUpdate();
        return Places(developer.GetDeclineList());
    };
    const GrowthItems first = declineWithSeed(7);
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(declineWithSeed(7), first);
    EXPECT_NE(declineWithSeed(8), first);
    // Not simply the least desirable first.
    EXPECT_NE(first.front(), (std::pair<int32, int32>{0, 0}));
}

TEST_F(GrowthDeveloperWorld, StagesFollowTheLargerOfTheResidentialAndOfficeSupply)
{
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, uint8(4));
    cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropStageCurveCount, uint8(3));
    Curve(Dev::kPropFirstStageCurve, {0.0f, 10.0f});
    Curve(Dev::kPropFirstStageCurve + 1, {0.0f, 30.0f});
    Curve(Dev::kPropFirstStageCurve + 2, {0.0f, 0.0f, 100.0f, 40.0f});
    Curve(Dev::kCurveProperties[Dev::kCurveLandValue], {0.0f, 0.0f, 255.0f, 255.0f});
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            mLandValue.mpTotal->SetTractValue(x, z, uint8(x * 4 + z / 4));
    mZones.mZone = 1;
    // Residential 50 beats office 10: the best 20 percent reach stage 3.
    mDemands.SetSupply(0x21001, 50.0f);
    mDemands.SetSupply(0x23001, 10.0f);
    Dev& developer = Developer();
    developer.UpdateMaxCapacity({0, 0, 15, 15});
    RunMapUpdate();
    std::vector<int32> stages;
    for (const auto& item : developer.GetGrowthList())
        stages.push_back(item.mStage);
    EXPECT_EQ(stages, (std::vector<int32>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(developer.GetGrowthList().front().mX, 3);
}

TEST(GrowthDeveloperStages, TheStageWalkGivesTheBestShareTheHighestStage)
{
    struct Case
    {
        std::vector<float> outputs;
        size_t n;
        std::vector<int32> stages;
    };
    const Case cases[] = {
        {{10.0f, 30.0f, 20.0f}, 10, {3, 3, 2, 2, 2, 1, 1, 1, 1, 1}},
        {{}, 3, {1, 1, 1}},
        {{0.0f, 100.0f}, 4, {2, 2, 2, 2}},
        {{0.0f, 0.0f}, 2, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cVQMGrowthDeveloper::StageWalk(c.outputs, c.n), c.stages);
}

TEST(GrowthDeveloperZones, ZoneTypesMapToDeveloperKinds)
{
    const std::pair<int32, uint32> cases[] = {{0, 0}, {1, 1}, {3, 1},  {4, 2}, {6, 2},
                                              {7, 3}, {9, 3}, {10, 0}, {-1, 0}};
    for (const auto& [zone, kind] : cases)
        EXPECT_EQ(cVQMGrowthDeveloper::ConvertZoneToType(zone), kind) << zone;
}

TEST_F(GrowthDeveloperWorld, TheRecordReadsBackToTheSameBytes)
{
    cSizedLot lot;
    SendLotState(&lot, 1, 3, 1);
    mZones.mZone = 1;
    mCatalogue.mCellCapacity = 3.0f;
    Developer().UpdateMaxCapacity({0, 0, 15, 15});
    const auto folder =
        std::filesystem::temp_directory_path() / ("qm-growthdev-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const cHBPersistResourceKey key{0x7E570001, 0x7E570002, 0x7E570003};
    const std::string first = (folder / "first.vqm").string();
    const std::string second = (folder / "second.vqm").string();
    SaveRecordPackage(Developer(), key, first);

    auto* copy = new Dev();
    copy->AddRef();
    ASSERT_TRUE(LoadRecordPackage(*copy, key, first));
    EXPECT_EQ(copy->GetTotalCapacity(), 10);
    EXPECT_EQ(copy->GetMaxCapacityMap()->GetTractValue(3, 3), 3);
    SaveRecordPackage(*copy, key, second);
    EXPECT_EQ(RecordPackageBytesButSaveTimes(first), RecordPackageBytesButSaveTimes(second));

    // A grid that came back at another layout than its siblings is laid
    // over the city like them when the developer starts, keeping its values.
    copy->GetPopulationMap()->SetTractSize(2);
    ASSERT_TRUE(copy->Init(&mExemplar));
    EXPECT_EQ(copy->GetPopulationMap()->GetTractSize(), copy->GetDesirabilityMap()->GetTractSize());
    EXPECT_EQ(copy->GetPopulationMap()->GetTractCountX(), copy->GetDesirabilityMap()->GetTractCountX());
    EXPECT_EQ(copy->GetPopulationMap()->GetTractCountZ(), copy->GetDesirabilityMap()->GetTractCountZ());
    EXPECT_EQ(copy->GetMaxCapacityMap()->GetTractValue(3, 3), 3);
    static_cast<cIVQMGrowthDeveloper*>(copy)->Release();
    std::filesystem::remove_all(folder);
}
// A city reopened between map updates grows from the lists it was saved
// with; a record from before the lists were kept leaves them to the next
// update.
TEST_F(GrowthDeveloperWorld, TheGrowthAndDeclineListsComeBackWithTheRecordButNotFromAnOlderOne)
{
    RankFourTracts();
    const auto folder =
        std::filesystem::temp_directory_path() / ("qm-growthlists-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const cHBPersistResourceKey key{0x7E570001, 0x7E570002, 0x7E570004};
    const std::string path = (folder / "lists.vqm").string();
    SaveRecordPackage(Developer(), key, path);
    cJXAutoRefCount<Dev> copy(new Dev());
    ASSERT_TRUE(LoadRecordPackage(*copy, key, path));
    ASSERT_EQ(Places(copy->GetGrowthList()), (GrowthItems{{0, 0}}));
    EXPECT_EQ(Places(copy->GetDeclineList()), (GrowthItems{{1, 0}}));
    EXPECT_EQ(copy->GetGrowthList().front().mStage, Developer().GetGrowthList().front().mStage);

    const auto listless = [](cIHBOStream& stream)
    {
        stream.SetUint16(Dev::kListlessRecordVersion);
        stream.SetSint32(-5);
        stream.SetUint32(12);
        for (int grid = 0; grid < 5; ++grid)
            VQMWriteHBSerializable(stream, nullptr);
    };
    SaveRecordPackage(cHandWrittenRecord(listless), key, path);
    cJXAutoRefCount<Dev> older(new Dev());
    ASSERT_TRUE(LoadRecordPackage(*older, key, path));
    EXPECT_EQ(older->GetTotalCapacity(), 12);
    EXPECT_TRUE(older->GetGrowthList().empty());
    EXPECT_TRUE(older->GetDeclineList().empty());
    std::filesystem::remove_all(folder);
}
} // namespace
