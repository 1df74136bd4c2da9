/*
 * Feeds TRNRippleTuning property holders that are sound, broken or absent, and checks the values
 * and the on/off answer that come out of Read. Most tests start from the well-formed holder of
 * WaterRippleFixture::Tuning, change one property by its id and read the result into a fresh
 * tuning. The last test goes further: it installs the altered holder with SetTuning before a
 * ripple is built, then runs the ripple through Init, Update, an animation tick and Shutdown, in
 * that order.
 */
#include "VQM000App/Water/TRNRippleTuning.h"
#include "VQM000App/tests/Water/WaterRippleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
TEST(RippleTuning, WithoutTheExemplarThereAreNoRipplesAndNoFrameTimes)
{
    TRNRippleTuning tuning;
    EXPECT_FALSE(tuning.Read(static_cast<cIHBPersistResourceManager*>(nullptr)));
    // The enabled flag keeps its default of true here, so RipplesWanted must answer false for
    // another reason than the switch: the failed read.
    EXPECT_TRUE(tuning.kbRipplesEnabled);
    EXPECT_FALSE(tuning.RipplesWanted());
    EXPECT_EQ(tuning.kMinMicroSecsPerFrame, 0u);
    EXPECT_EQ(tuning.kMaxMicroSecsPerFrame, 0u);
}

TEST(RippleTuning, MalformedExemplarsDisableTheRipplesOrFallBackToSafeValues)
{
    using tEdit = std::function<void(cKZPropertyHolder&)>;
    // Both helpers return an edit that captures id and values by copy, because the edit runs
    // later, in the loop, when the helper's arguments are gone.
    const auto floats = [](uint32 id, std::vector<float> values)
    { return [=](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, id, values); }; };
    const auto number = [](uint32 id, uint32 value)
    { return [=](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, id, value); }; };
    // A NaN fails every ordered comparison, so a test such as "width <= 0" alone would let it
    // through; hence a case of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct
    {
        const char* name;
        tEdit edit;
        bool wanted;
        // Bad widths or alphas turn the ripples off, whereas bad numbers are brought into range
        // and leave them on: a frame time of 4000000000 becomes 0x7FFFFFFF, the largest signed
        // 32-bit value, and a least shore of 0 becomes 2.
        uint32 minFrame, maxFrame, leastShore;
    } cases[] = {
        {"well formed", [](cKZPropertyHolder&) {}, true, 700000, 1300000, 10},
        {"short quad widths", floats(0x491C9C02, {8, 8, 8, 8}), false, 700000, 1300000, 10},
        {"short water widths", floats(0x491C9C05, {20}), false, 700000, 1300000, 10},
        {"missing alphas", [](cKZPropertyHolder& h) { h.RemoveProperty(0x491C9C09, false); }, false, 700000,
         1300000, 10},
        {"zero quad width", floats(0x491C9C02, {8, 8, 0, 8, 8}), false, 700000, 1300000, 10},
        {"quad width not a number", floats(0x491C9C02, {8, 8, 8, nan, 8}), false, 700000, 1300000, 10},
        {"zero frame time", number(0x491C9C07, 0), true, 0, 0, 10},
        {"huge frame time", number(0x491C9C07, 4000000000u), true, 0x7FFFFFFF, 0x7FFFFFFF, 10},
        {"tiny least shore", number(0x491C9C01, 0), true, 700000, 1300000, 2},
        {"switched off",
         [](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, 0x491C9C00, false); }, false,
         700000, 1300000, 10},
    };
    for (const auto& c : cases)
    {
        // A new holder for each case keeps one edit from leaking into the next.
        cKZPropertyHolder holder = WaterRippleFixture::Tuning();
        c.edit(holder);
        TRNRippleTuning tuning;
        tuning.Read(&holder);
        EXPECT_EQ(tuning.RipplesWanted(), c.wanted) << c.name;
        EXPECT_EQ(tuning.kMinMicroSecsPerFrame, c.minFrame) << c.name;
        EXPECT_EQ(tuning.kMaxMicroSecsPerFrame, c.maxFrame) << c.name;
        EXPECT_EQ(tuning.kMinShoreSizeForPlacement, c.leastShore) << c.name;
    }
}

TEST(RippleTuning, PerZoomValuesAreKeptInTheFormTheRibbonsUse)
{
    cKZPropertyHolder holder = WaterRippleFixture::Tuning(8.0f);
    TRNRippleTuning tuning;
    tuning.Read(&holder);
    EXPECT_FLOAT_EQ(tuning.kQuadWidth[3], 64.0f);
    EXPECT_FLOAT_EQ(tuning.kSplineEvaluationInterval[3], 0.125f);
    // The angle is expected in radians: a third of pi is 60 degrees.
    EXPECT_FLOAT_EQ(tuning.kConcavityThresholdAngle[3], float(M_PI / 3));
    EXPECT_EQ(tuning.kWaterVertexAlpha[4], 200);
}

class RippleTuningInUse : public WaterRippleFixture
{
};

TEST_F(RippleTuningInUse, NoFadeStepsOrFrameTimesStillBuildWholeRibbons)
{
    // The second id is the frame time of the malformed cases above; a zero there must not keep
    // Init from succeeding or the ribbons from being built.
    for (uint32 id : {0x491C9C0Du, 0x491C9C07u})
    {
        cKZPropertyHolder holder = Tuning();
        cKZPropertyHelp::SetPropertyValue(&holder, id, uint32(0));
        SetTuning(holder);
        cJXAutoRefCount<cTRNWaterRipple> ripple(new cTRNWaterRipple);
        ASSERT_TRUE(ripple->Init(mTerrain));
        ripple->Update(&mContext);
        ripple->DoAnimationTick(1000);
        // An assertion, not an expectation, because the loop below indexes the first shore.
        ASSERT_EQ(ripple->Shores().size(), 1u);
        for (const cTRNWaterRipple::tRipple& ribbon : ripple->Shores()[0].ripples)
            EXPECT_GE(ribbon.vertices.size(), 8u);
        ripple->Shutdown();
    }
}
} // namespace
