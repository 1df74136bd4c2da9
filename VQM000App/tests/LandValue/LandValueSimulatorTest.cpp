#include "VQM000App/tests/LandValue/LandValueFixture.h"
#include "VQMLib/tests/Utility/FakeCycleClock.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace
{
// Tract centres lie at odd cells at tract size 2: tract t at cell 2t + 1.
float TractOfCell(float cell)
{
    return (cell - 1.0f) / 2.0f;
}

std::vector<uint8> MapValues(const cIVQMSimGrid<uint8>* grid)
{
    std::vector<uint8> values;
    for (int x = 0; x < grid->GetTractCountX(); ++x)
        for (int z = 0; z < grid->GetTractCountZ(); ++z)
            values.push_back(grid->GetTractValue(x, z));
    return values;
}
} // namespace

TEST_F(LandValueTest, InitJoinsTheClockAndTheMessagesAndShutdownLeavesThem)
{
    Start();
    const std::vector<std::pair<int, uint32>> agents = {{0, 2}, {10, 2}, {4, 2}, {6, 2}};
    EXPECT_EQ(mCity.mClock.mAgents, agents);
    EXPECT_EQ(mServer.mSubscribed,
              (std::set<uint32>{Sim::kMessageOccupantInserted, Sim::kMessageOccupantRemoved,
                                Sim::kMessageWaterChanged, Sim::kMessageTerrainChanged,
                                Sim::kMessageZonesChanged}));
    EXPECT_EQ(mHistory.mQueueLengths[Sim::kHistoryAverageLandValue], 1u);
    ASSERT_NE(mSimulator->GetSlopeMap(), nullptr);
    EXPECT_EQ(mSimulator->GetSlopeMap()->GetTractSize(), 8);
    EXPECT_EQ(mSimulator->GetTotalLandValueMap()->GetTractSize(), 2);
    EXPECT_EQ(mSimulator->GetTotalLandValueMap()->GetInstanceID(), Sim::kTotalMapInstance);
    void* face = nullptr;
    for (uint32 iid : {1u, cIVQMLandValueSimulator::kIID, 0x452294AAu, 0xE4FDA3D4u})
    {
        ASSERT_TRUE(mSimulator->QueryInterface(iid, &face)) << std::hex << iid;
        static_cast<cIHBUnknown*>(face)->Release();
    }
    EXPECT_TRUE(mSimulator->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
    EXPECT_EQ(mSimulator->GetTotalLandValueMap(), nullptr);
}

TEST_F(LandValueTest, LandGetsTheBaseValueAndAWaterBonusFallingWithDistance)
{
    // Tract column 0 is water; tract column x lies x tracts from it.
    WaterUpTo(2);
    Start();
    Compute();
    const uint8 expected[] = {0, 100, 80, 60, 40, 20, 20, 20};
    for (int x = 0; x < 8; ++x)
        for (int z : {0, 7, 15})
        {
            EXPECT_EQ(Intrinsic(x, z), expected[x]) << x << "," << z;
            EXPECT_EQ(Total(x, z), expected[x]) << x << "," << z;
        }
    EXPECT_EQ(mSimulator->GetLandValue(3, 31), 100);
    EXPECT_EQ(mServer.mPosted, std::vector<uint32>{Sim::kMessageComputationDone});
    // Fifteen land columns: (100 + 80 + 60 + 40 + 11 × 20) / 15.
    EXPECT_EQ(mSimulator->GetAverageLandValue(), 33);
    EXPECT_EQ(mHistory.mRecorded[Sim::kHistoryAverageLandValue], 33);
}

TEST_F(LandValueTest, TheAltitudeEffectIsKeptWithinAByteAndWaterBelowTheLandGetsNone)
{
    const struct
    {
        float curveOutput;
        uint8 farLand;  // base 20 plus the effect
        uint8 nearLand; // 100 plus the effect
    } cases[] = {
        {30.0f, 50, 130}, {1000.0f, 255, 255}, {-5.0f, 20, 100}, {235.0f, 255, 255}, {234.0f, 254, 255}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.curveOutput);
        Tune(Sim::kPropAltitudeCurve, std::vector<float>{0.0f, c.curveOutput, 150.0f, c.curveOutput});
        WaterUpTo(2);
        // The water lies below every land tract.
        mTerrain.mAltitude = [](float x, float) { return x < 2.0f ? 10.0f : 50.0f + x * 5.0f; };
        Sim* simulator = New();
        ASSERT_TRUE(simulator->Init());
        Compute(simulator);
        const cIVQMSimGrid<uint8>* intrinsic = simulator->GetIntrinsicLandValueMap();
        EXPECT_EQ(intrinsic->GetTractValue(0, 4), 0);
        EXPECT_EQ(intrinsic->GetTractValue(1, 4), c.nearLand);
        EXPECT_EQ(intrinsic->GetTractValue(9, 4), c.farLand);
        simulator->Release();
    }
}

TEST_F(LandValueTest, TheAltitudeScaleRunsFromTheLowestLandThroughTheReferenceToTheTop)
{
    Tune(Sim::kPropAltitudeCurve, std::vector<float>{0.0f, 0.0f, 150.0f, 150.0f});
    WaterUpTo(2);
    // Land tract t stands at 55 + 10 t: 65 … 205 m, averaging 135; four
    // columns fill the 64 … 95 m bucket, the most of any.
    mTerrain.mAltitude = [](float x, float) { return x < 2.0f ? 10.0f : 55.0f + 10.0f * TractOfCell(x); };
    Start();
    Compute();
    EXPECT_FLOAT_EQ(mSimulator->GetAverageAltitude(), 135.0f);
    EXPECT_FLOAT_EQ(mSimulator->GetModeAltitude(), 80.0f);
    // Reference 80: 15 m below, 125 m above, so the top is
    // 100 + 25 / (1000 - 100) × 100, truncated.
    const struct
    {
        float altitude;
        int32 effect;
    } cases[] = {{10.0f, 0}, {65.0f, 0}, {72.5f, 25}, {80.0f, 50}, {142.5f, 76}, {205.0f, 102}};
    for (const auto& c : cases)
        EXPECT_EQ(mSimulator->LookupAltitudeEffect(c.altitude), c.effect) << c.altitude;
}

TEST_F(LandValueTest, ATerrainOfLowAllowedHeightsKeepsTheScaleAndItsHistogramInBounds)
{
    Tune(Sim::kPropAltitudeCurve, std::vector<float>{-50.0f, -50.0f, 0.0f, 0.0f, 150.0f, 150.0f});
    // Tract t stands at 8 (2t + 1) m: 8 … 248, averaging 128.
    mTerrain.mAltitude = [](float x, float) { return 8.0f * x; };
    const struct
    {
        float highest;
        float mode;
        int32 topEffect;
    } cases[] = {
        // Three buckets, the last taking all above 96 m; a top divided by
        // nothing stays at its most.
        {100.0f, 80.0f, 150},
        // No bucket by the allowed heights: one; a top below the bottom of
        // the scale stays at its least.
        {0.0f, 16.0f, 100},
        {-500.0f, 16.0f, 100},
        {std::numeric_limits<float>::quiet_NaN(), 16.0f, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.highest);
        mTerrain.mfHighest = c.highest;
        Sim* simulator = New();
        ASSERT_TRUE(simulator->Init());
        Compute(simulator);
        EXPECT_FLOAT_EQ(simulator->GetModeAltitude(), c.mode);
        EXPECT_EQ(simulator->LookupAltitudeEffect(248.0f), c.topEffect);
        simulator->Release();
    }
}

TEST_F(LandValueTest, EqualAltitudeCountsGiveTheLowerBucketAsTheMode)
{
    const struct
    {
        float firstHighColumn;
        float mode;
    } cases[] = {{8.0f, 48.0f}, {9.0f, 48.0f}, {7.0f, 100.0f}};
    for (const auto& c : cases)
    {
        // Low columns at 40 m (bucket 1), the rest at 100 m (bucket 3).
        const float split = c.firstHighColumn;
        mTerrain.mAltitude = [split](float x, float) { return TractOfCell(x) < split ? 40.0f : 100.0f; };
        Sim* simulator = New();
        ASSERT_TRUE(simulator->Init());
        Compute(simulator);
        // A lone top bucket at 112 m is lowered to the highest land.
        EXPECT_FLOAT_EQ(simulator->GetModeAltitude(), c.mode) << split;
        simulator->Release();
    }
}

TEST_F(LandValueTest, AveragesTakeTheZonedLandOrAllLandWhenNothingIsZoned)
{
    WaterUpTo(2);
    mTerrain.mAltitude = [](float x, float) { return x < 12.0f ? 30.0f : 90.0f; };
    Start();
    Compute();
    EXPECT_EQ(mSimulator->GetAverageLandValue(), 33);
    // Land columns 1 … 5 at 30 m, 6 … 15 at 90 m.
    EXPECT_FLOAT_EQ(mSimulator->GetAverageAltitude(), (5.0f * 30.0f + 10.0f * 90.0f) / 15.0f);

    // One zoned cell in tract (1, 0) and one in (5, 3); a zoned water tract
    // does not count.
    ZoneCell(2, 1);
    ZoneCell(11, 7);
    ZoneCell(0, 0);
    Deliver(Sim::kMessageZonesChanged);
    Deliver(Sim::kMessageMonthly);
    Compute();
    EXPECT_EQ(mSimulator->GetAverageLandValue(), (100 + 20) / 2);
    EXPECT_FLOAT_EQ(mSimulator->GetAverageAltitude(), 30.0f);
}

TEST_F(LandValueTest, ACityWithoutLandAveragesZeroAndKeepsItsAverageAltitude)
{
    Start();
    Compute();
    EXPECT_EQ(mSimulator->GetAverageLandValue(), 20);
    EXPECT_FLOAT_EQ(mSimulator->GetAverageAltitude(), 100.0f);

    WaterUpTo(1000);
    mTerrain.mAltitude = [](float, float) { return 300.0f; };
    Deliver(Sim::kMessageWaterChanged);
    Deliver(Sim::kMessageMonthly);
    Compute();
    EXPECT_EQ(mSimulator->GetAverageLandValue(), 0);
    EXPECT_FLOAT_EQ(mSimulator->GetAverageAltitude(), 100.0f);
    EXPECT_EQ(Total(5, 5), 0);
}

TEST_F(LandValueTest, PhasesRunInTheirOrderOneACall)
{
    // Zoned land: the altitudes need one walk, not a second over all land.
    ZoneCell(3, 3);
    Start();
    std::vector<uint32> phases;
    for (int call = 0; call < 20 && mSimulator->GetPhase() != Sim::kPhaseDone; ++call)
    {
        phases.push_back(mSimulator->GetPhase());
        mSimulator->DoIdle(100000);
    }
    EXPECT_EQ(phases, (std::vector<uint32>{0, 1, 2, 3, 5, 4, 6, 7, 8}));
}

TEST_F(LandValueTest, AChangeRebuildsTheMapsOnlyAtAMonthThatFindsTheLastComputationDone)
{
    WaterUpTo(2);
    Start();
    // A month in the middle of a computation starts nothing.
    mSimulator->DoIdle(100000);
    Deliver(Sim::kMessageOccupantInserted);
    Deliver(Sim::kMessageMonthly);
    EXPECT_EQ(mSimulator->GetPhase(), uint32(Sim::kPhaseLand));
    Compute();
    EXPECT_TRUE(mSimulator->IsDirty());

    for (uint32 change :
         {Sim::kMessageOccupantRemoved, Sim::kMessageTerrainChanged, Sim::kMessageWaterChanged})
    {
        Deliver(Sim::kMessageMonthly);
        EXPECT_EQ(mSimulator->GetPhase(), uint32(Sim::kPhaseStart));
        EXPECT_FALSE(mSimulator->IsDirty());
        Compute();
        // Without a change the next month leaves the maps be.
        Deliver(Sim::kMessageMonthly);
        EXPECT_EQ(mSimulator->GetPhase(), uint32(Sim::kPhaseDone));
        Deliver(change);
        EXPECT_TRUE(mSimulator->IsDirty()) << std::hex << change;
    }
    // The ground changes; days and idle time alone do not rebuild the maps.
    WaterUpTo(-1);
    Deliver(Sim::kMessageDaily);
    Deliver(Sim::kMessageIdle, 50);
    EXPECT_EQ(Total(0, 0), 0);
    Deliver(Sim::kMessageMonthly);
    for (int day = 0; day < 200 && mSimulator->GetPhase() != Sim::kPhaseDone; ++day)
        Deliver(Sim::kMessageDaily);
    EXPECT_EQ(mSimulator->GetPhase(), uint32(Sim::kPhaseDone));
    EXPECT_EQ(Total(0, 0), 20);
}

TEST_F(LandValueTest, PhasesStoppedByTheClockResumeWhereTheyStopped)
{
    WaterUpTo(2);
    mTerrain.mAltitude = [](float x, float z) { return 40.0f + x * 3.0f + z; };
    Tune(Sim::kPropAltitudeCurve, std::vector<float>{0.0f, 0.0f, 150.0f, 90.0f});
    Tune(Sim::kPropDeveloperTypes, std::vector<uint32>{4});
    Tune(Sim::kPropDeveloperWeights, std::vector<float>{0.5f});
    auto& developer = mGrowth.mDevelopers[4] = std::make_unique<cDesirableDeveloper>(1);
    for (int x = 0; x < 32; ++x)
        for (int z = 0; z < 32; ++z)
            developer->mpMap->SetTractValue(x, z, int16(x * 7 - z * 3));
    ZoneCell(9, 9);
    Start();
    Compute();
    const std::vector<uint8> whole = MapValues(mSimulator->GetTotalLandValueMap());

    const FakeCycleClock clock;
    // Every clock read moves it on a millisecond.
    VQMSetCycleClockSource([] { return ++FakeCycleClock::sCycles; });
    Sim* sliced = New();
    ASSERT_TRUE(sliced->Init());
    int calls = 0;
    for (; calls < 2000 && sliced->GetPhase() != Sim::kPhaseDone; ++calls)
        sliced->DoIdle(3);
    EXPECT_EQ(sliced->GetPhase(), uint32(Sim::kPhaseDone));
    EXPECT_GT(calls, 200);
    EXPECT_EQ(MapValues(sliced->GetTotalLandValueMap()), whole);
    EXPECT_EQ(MapValues(sliced->GetIntrinsicLandValueMap()),
              MapValues(mSimulator->GetIntrinsicLandValueMap()));
    EXPECT_EQ(sliced->GetAverageLandValue(), mSimulator->GetAverageLandValue());
    EXPECT_FLOAT_EQ(sliced->GetModeAltitude(), mSimulator->GetModeAltitude());
    sliced->Release();
}

TEST_F(LandValueTest, DevelopersAddInAscendingTypeAndThoseWithoutWeightOrDeveloperAreSkipped)
{
    const auto develop = [this](uint32 type, int16 desirability)
    {
        auto& developer = mGrowth.mDevelopers[type] = std::make_unique<cDesirableDeveloper>(2);
        developer->mpMap->SetTractValues(desirability);
    };
    develop(5, 300);
    develop(2, 200);
    develop(7, -30000);
    // Type 9 has a weight and no developer, type 7 a developer and no weight.
    Tune(Sim::kPropDeveloperTypes, std::vector<uint32>{5, 2, 9, 7});
    Tune(Sim::kPropDeveloperWeights, std::vector<float>{1.0f, -1.0f, 3.0f});
    Start();
    EXPECT_EQ(mSimulator->GetDeveloperWeights().size(), 2u);
    Compute();
    // 20 - 200 stops at 1, then 1 + 300 at 255; the other order would give 55.
    EXPECT_EQ(Total(3, 3), 255);
    EXPECT_EQ(Intrinsic(3, 3), 20);
}

TEST_F(LandValueTest, DesirabilityIsWeighedThroughTheCurveAndKeptAboveZero)
{
    cVQMResponseCurve halving;
    halving.SetResponseCurveData({{0.0f, 0.0f}, {100.0f, 50.0f}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        uint8 value;
        int16 desirability;
        float weight;
        const cVQMResponseCurve* curve;
        uint8 expected;
    } cases[] = {
        {20, 10, 2.0f, nullptr, 40},     {20, -100, 1.0f, nullptr, 1},  {200, 100, 1.0f, nullptr, 255},
        {0, 1, 0.5f, nullptr, 1},        {20, 1, 1e30f, nullptr, 255},  {20, 1, -1e30f, nullptr, 1},
        {20, 1, nan, nullptr, 1},        {20, 100, 1.0f, &halving, 70}, {254, 1, 0.999f, nullptr, 254},
        {20, 32767, 1.0f, nullptr, 255},
    };
    for (const auto& c : cases)
    {
        Sim::tDesirabilityContext context{c.weight, c.curve};
        uint8 value = c.value;
        Sim::AddDesirability(value, c.desirability, &context);
        EXPECT_EQ(value, c.expected) << int(c.value) << " " << c.desirability << " " << c.weight;
    }
}

TEST_F(LandValueTest, LandValueTypesSplitAtTheThresholdsAndCellsOutsideTheCityAnswerZero)
{
    Start();
    const struct
    {
        uint8 value;
        int32 type;
    } cases[] = {{0, 1}, {49, 1}, {50, 2}, {74, 2}, {75, 3}, {255, 3}};
    for (const auto& c : cases)
    {
        mSimulator->GetTotalLandValueMap()->SetTractValue(4, 6, c.value);
        EXPECT_EQ(mSimulator->GetLandValueType(9, 13), c.type) << int(c.value);
        EXPECT_EQ(mSimulator->GetLandValue(8, 12), c.value);
    }
    mSimulator->GetTotalLandValueMap()->SetTractValues(200);
    for (auto [x, z] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{32, 0}, std::pair{0, 32}})
    {
        EXPECT_EQ(mSimulator->GetLandValue(x, z), 0) << x << "," << z;
        EXPECT_EQ(mSimulator->GetLandValueType(x, z), 0) << x << "," << z;
    }
    Sim* unstarted = New();
    EXPECT_EQ(unstarted->GetLandValue(1, 1), 0);
    unstarted->Release();
}

TEST_F(LandValueTest, TuningOutsideWhatTheGridsCanUseKeepsTheDefaults)
{
    const struct
    {
        std::vector<uint8> tractSize;
        std::vector<uint8> thresholds;
        std::vector<uint8> water;
        std::vector<uint8> base;
        uint8 expectedTractSize;
        uint8 low, high, bonus, distance, baseValue;
    } cases[] = {
        {{}, {}, {}, {}, 2, 50, 75, 100, 5, 20},
        {{0}, {60}, {7}, {}, 2, 60, 75, 7, 5, 20},
        {{3}, {60, 90, 1}, {30, 2}, {9}, 2, 60, 90, 30, 2, 9},
        {{64}, {}, {}, {}, 2, 50, 75, 100, 5, 20},
        {{4}, {}, {}, {}, 4, 50, 75, 100, 5, 20},
        {{32}, {}, {}, {}, 32, 50, 75, 100, 5, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tractSize.empty() ? -1 : c.tractSize[0]);
        cIKZPropertyHolder* tuning = mTuning.AsIKZPropertyHolder();
        for (uint32 property :
             {Sim::kPropTractSize, Sim::kPropThresholds, Sim::kPropWaterBonus, Sim::kPropLandBaseValue})
            tuning->RemoveProperty(property, false);
        if (!c.tractSize.empty())
            cKZPropertyHelp::SetPropertyValue(tuning, Sim::kPropTractSize, c.tractSize[0]);
        for (auto [property, values] :
             {std::pair{Sim::kPropThresholds, &c.thresholds}, std::pair{Sim::kPropWaterBonus, &c.water},
              std::pair{Sim::kPropLandBaseValue, &c.base}})
            if (!values->empty() || c.tractSize == std::vector<uint8>{0})
                Tune(property, *values);
        Sim* simulator = New();
        ASSERT_TRUE(simulator->Init());
        const Sim::tTuning& tuned = simulator->GetTuning();
        EXPECT_EQ(tuned.mnTractSize, c.expectedTractSize);
        EXPECT_EQ(simulator->GetIntrinsicLandValueMap()->GetTractSize(), c.expectedTractSize);
        EXPECT_EQ(simulator->GetIntrinsicLandValueMap()->GetTractCountX(), 32 / c.expectedTractSize);
        EXPECT_EQ(std::tuple(tuned.mnLowThreshold, tuned.mnHighThreshold, tuned.mnWaterBonus,
                             tuned.mnWaterBonusDistance, tuned.mnLandBaseValue),
                  std::tuple(c.low, c.high, c.bonus, c.distance, c.baseValue));
        Compute(simulator);
        simulator->Release();
    }
}

TEST_F(LandValueTest, CurvesTooShortToReadCountAsMissing)
{
    for (const std::vector<float>& points : {std::vector<float>{}, std::vector<float>{3.0f}})
    {
        Tune(Sim::kPropAltitudeCurve, points);
        Tune(Sim::kPropDesirabilityCurve, points);
        Sim* simulator = New();
        ASSERT_TRUE(simulator->Init());
        EXPECT_FALSE(simulator->HasAltitudeCurve()) << points.size();
        EXPECT_FALSE(simulator->HasDesirabilityCurve()) << points.size();
        simulator->Release();
    }
}

TEST_F(LandValueTest, TheSlopeMapTakesTheLotDevelopersSlopeOfEachEightCellSquare)
{
    cRectSlopeLotDeveloper lots;
    mGrowth.mpLotDeveloper = &lots;
    Start();
    Compute();
    EXPECT_EQ(lots.mRects.size(), 16u);
    EXPECT_EQ(lots.mRects[1], (VQMRect<int>{8, 0, 15, 7}));
    EXPECT_FLOAT_EQ(mSimulator->GetSlopeMap()->GetTractValue(1, 2), 8.16f);
    EXPECT_FLOAT_EQ(mSimulator->GetSlopeMap()->GetTractValue(3, 3), 24.24f);
}
