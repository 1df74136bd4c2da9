/*
 * Runs volcanoes through the real disaster layer and manager, with a lava and an eruption effect
 * that only record what they are told. Most tests start a volcano, feed it tick and finish
 * messages by hand, and then look at the lava log, the listed instance and the posted end
 * messages. A volcano has two parts that end separately, the lava by time and the eruption by
 * message, and it stays listed until both are over. The last tests read tunings alone, without a
 * world.
 */
#include "VQMDisasters/tests/VolcanoWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
constexpr uint32 kSecond = 1000000;

class VolcanoDisasterTest : public ::testing::Test, protected cVolcanoWorld
{
};

TEST_F(VolcanoDisasterTest, OnlyOneVolcanoAtATime)
{
    EXPECT_TRUE(Manager()->AttemptDisasterStart(100, 200));
    EXPECT_FALSE(Manager()->AttemptDisasterStart(300, 300));
    EXPECT_EQ(Manager()->GetInstances()->size(), 1u);
    EXPECT_EQ(mLava.made, 1);
    ASSERT_NE(Eruption(), nullptr);
    EXPECT_EQ(Eruption()->mName, "volcano_control");
    EXPECT_TRUE(Eruption()->mStarted);
    EXPECT_EQ(Eruption()->mSourceTransform.translation.y, 5.0f) << "on the ground";
    // The effect carries the volcano's number as its finish data. The volcano compares that number
    // when a finish message arrives, as a later test shows with a wrong one.
    EXPECT_EQ(Eruption()->mFinishData, Volcano()->GetNumber());
    EXPECT_EQ(Manager()->GetLavaHeightByCityCell(3, 4), 2.5f);
    EXPECT_EQ(mWorld.mSimulator.mEmergencyPauses, 1);
}

TEST_F(VolcanoDisasterTest, AClickPastTheCityErruptsOnItsLastMetre)
{
    // The city is 1024 by 512 metres, so the last metres are 1023 and 511. A click at x 5000 is
    // pulled back to 1023 and one at z -20 up to 0.
    const struct
    {
        int32 x, z;
        std::pair<float, float> crater;
    } cases[] = {
        {5000, -20, {1023.0f, 0.0f}},
        {-1, 600, {0.0f, 511.0f}},
        {100, 200, {100.0f, 200.0f}},
    };
    for (const auto& test : cases)
    {
        // Clears the log in place; the lava's static pointer goes on pointing to the same object.
        mLava = {};
        ASSERT_TRUE(Manager()->AttemptDisasterStart(test.x, test.z));
        EXPECT_EQ(std::make_pair(mLava.x, mLava.z), test.crater) << test.x << ", " << test.z;
        EXPECT_EQ(mLava.radius, 100.0f);
        for (int32 index = 0; index < mLayer->GetDisasterLocationCount(); ++index)
        {
            cIVQMDisasterInstance* located = nullptr;
            int32 x = -1;
            int32 z = -1;
            ASSERT_TRUE(mLayer->GetDisasterLocationByIndex(index, &located, &x, &z));
            // The layer hands out a counted reference, which has to be given back.
            located->Release();
            EXPECT_TRUE(x >= 0 && x < 64 && z >= 0 && z < 32)
                << "every place in the city: " << x << ", " << z;
        }
        int32 cellX = -1;
        int32 cellZ = -1;
        ASSERT_TRUE(mLayer->GetMostRecentDisasterLocation(Volcano(), &cellX, &cellZ));
        // Metres become cells by whole division by 16: 1023 gives cell 63, and (100, 200) gives
        // (6, 12).
        EXPECT_EQ(std::make_pair(cellX, cellZ),
                  std::make_pair(int32(test.crater.first) / 16, int32(test.crater.second) / 16));
        // Makes room for the next case, because a second start is refused while a volcano is
        // listed.
        Volcano()->Shutdown();
    }
}

TEST_F(VolcanoDisasterTest, ThePlaceOfChanceCoversTheWholeCity)
{
    int32 farthest = 0;
    for (uint32 seed = 0x5EED; seed <= 0x5EED * 8; seed += 0x5EED)
    {
        Manager()->SetRandom(cJXRandom(seed));
        ASSERT_TRUE(Manager()->AttemptDisasterStart());
        EXPECT_LT(Volcano()->GetLocationX(), 1024);
        EXPECT_LT(Volcano()->GetLocationZ(), 512);
        farthest = std::max(farthest, Volcano()->GetLocationX());
        Volcano()->Shutdown();
    }
    // A place drawn in cells would stay within 0 to 63, so a single draw of 64 or more shows that
    // the range is in metres.
    EXPECT_GE(farthest, 64) << "metres, not the city's 64 cells";
}

TEST_F(VolcanoDisasterTest, LavaFlowsForTheLavaTimeAtTheCurvesRates)
{
    ASSERT_TRUE(Manager()->AttemptDisasterStart(100, 100));
    cVQMVolcanoTuning& tuning = Volcano()->Tuning();
    // The curves run over the share of the lava time that has passed, and the lava is told their
    // values divided by 100000. After 5 of 20 seconds production is 200000 * 0.25 * 2 = 100000,
    // told as 1.0, and solidification is 75000, told as 0.75.
    tuning.mProductionCurve.SetResponseCurveData({{0.0f, 0.0f}, {1.0f, 200000.0f}});
    tuning.mSolidificationCurve.SetResponseCurveData({{0.0f, 100000.0f}, {1.0f, 0.0f}});
    tuning.mProductionScale = 2.0f;

    Tick(5 * kSecond);
    EXPECT_FLOAT_EQ(mLava.rates.first, 1.0f) << "a quarter of the way, doubled";
    EXPECT_FLOAT_EQ(mLava.rates.second, 0.75f);
    Tick(15 * kSecond);
    EXPECT_FLOAT_EQ(mLava.rates.first, 4.0f) << "still flowing at 20 s";
    EXPECT_EQ(mLava.shutdowns, 0);

    // Exactly 20 seconds still count as flowing; one microsecond more ends the lava.
    Tick(1);
    EXPECT_EQ(mLava.shutdowns, 1);
    EXPECT_EQ(Ended(), 1u) << "the lava's end ends the disaster";
    // The end has been posted, yet the instance stays listed because its eruption is still
    // running.
    EXPECT_EQ(Volcano()->GetState(), cIVQMDisasterInstanceVolcano::kStateErupting);
    EruptionFinished();
    EXPECT_EQ(Volcano(), nullptr) << "gone at the eruption's end";
    EXPECT_EQ(Ended(), 1u);
    EXPECT_EQ(mWorld.mSimulator.mEmergencyPauses, 0);
}

TEST_F(VolcanoDisasterTest, AnEruptionOverFirstEndsTheVolcanoWithItmLava)
{
    ASSERT_TRUE(Manager()->AttemptDisasterStart(100, 100));
    Tick(5 * kSecond);
    Send(cVQMDisasterInstanceVolcano::kMsgEruptionFinished, Volcano()->GetNumber() + 1);
    EXPECT_EQ(Volcano()->GetState(), cIVQMDisasterInstanceVolcano::kStateLavaFlowing) << "another number";
    EruptionFinished();
    ASSERT_NE(Volcano(), nullptr);
    EXPECT_EQ(Volcano()->GetState(), cIVQMDisasterInstanceVolcano::kStateLavaFlowing) << "the lava flows on";
    // The log starts at -1, so zeros here mean that the rates really were set.
    EXPECT_EQ(mLava.rates, std::make_pair(0.0f, 0.0f)) << "no curves, no rates";
    // 5 + 16 = 21 seconds, past the 20 of the lava time. With the eruption already over, the
    // lava's end now removes the volcano as well.
    Tick(16 * kSecond);
    EXPECT_EQ(Volcano(), nullptr);
    EXPECT_EQ(mLava.shutdowns, 1);
    EXPECT_EQ(Ended(), 1u);
    EXPECT_EQ(Eruption()->mStarted, false);
}

TEST_F(VolcanoDisasterTest, ATuningWithoutLavaEndsAtTheEruptionsFinish)
{
    cIVQMDisasterInstanceVolcano* made = nullptr;
    ASSERT_TRUE(Manager()->CreateVolcanoInstance(&made));
    cVQMDisasterInstanceVolcano* volcano = Volcano();
    volcano->SetLocation(50, 50);
    volcano->Init();
    cKZPropertyHolder tuning;
    // The holder lives on the stack. The reference taken here keeps a paired AddRef and Release by
    // a reader from bringing its count to zero.
    tuning.AddRef();
    // A holder without any properties leaves the lava out, unlike a null holder, after which lava
    // flows.
    volcano->Tuning().Read(&tuning);
    volcano->SetState(cIVQMDisasterInstanceVolcano::kStateErupting);
    EXPECT_EQ(mLava.made, 0);
    // Longer than the 20 second lava time, to show that time alone doesn't end a volcano without
    // lava.
    Tick(30 * kSecond);
    ASSERT_NE(Volcano(), nullptr);
    EruptionFinished();
    EXPECT_EQ(Volcano(), nullptr);
    EXPECT_EQ(Ended(), 1u);
}

TEST_F(VolcanoDisasterTest, WithoutItsEruptionEffectTheVolcanoStillEnds)
{
    // With no effect made there is no finish message to wait for, so the lava's end has to be
    // enough to remove the volcano.
    mEffects.mKnowAll = false;
    ASSERT_TRUE(Manager()->AttemptDisasterStart(100, 100));
    ASSERT_NE(Volcano(), nullptr) << "its lava still flows";
    Tick(21 * kSecond);
    EXPECT_EQ(Volcano(), nullptr);
    EXPECT_EQ(mWorld.mSimulator.mEmergencyPauses, 0);
}

TEST(VolcanoTuning, AnUnusableLavaTimeTakesTwentySeconds)
{
    // The value that is not a number needs its own case: it compares false with everything, so a
    // plain test for zero or less would let it through. An infinite time would never run out.
    const struct
    {
        const char* what;
        float time;
        float expected;
    } cases[] = {
        {"kept", 5.0f, 5.0f},
        {"zero", 0.0f, 20.0f},
        {"negative", -3.0f, 20.0f},
        {"not a number", std::nanf(""), 20.0f},
        {"infinite", std::numeric_limits<float>::infinity(), 20.0f},
    };
    for (const auto& test : cases)
    {
        cKZPropertyHolder holder;
        holder.AddRef();
        cKZPropertyHelp::SetPropertyValue(&holder, cVQMVolcanoTuning::kPropLavaTime, test.time);
        cVQMVolcanoTuning tuning;
        tuning.Read(&holder);
        EXPECT_EQ(tuning.mLavaTime, test.expected) << test.what;
    }
}

TEST(VolcanoTuning, LavaFlowsUnlessATuningLeavesItOut)
{
    cVQMVolcanoTuning tuning;
    tuning.Read(nullptr);
    EXPECT_TRUE(tuning.mbLavaFlows) << "no tuning at all";
    // The same tuning is read twice, so the second pass also shows that true replaces the false
    // read before it.
    for (const bool flows : {false, true})
    {
        cKZPropertyHolder holder;
        holder.AddRef();
        cKZPropertyHelp::SetPropertyValue(&holder, cVQMVolcanoTuning::kPropLavaFlows, flows);
        tuning.Read(&holder);
        EXPECT_EQ(tuning.mbLavaFlows, flows);
    }
}
} // namespace
