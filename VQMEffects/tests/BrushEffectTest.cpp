/*
 * Drives a brush effect tick by tick over a terrain that records its strokes, in a city with
 * simple bounds. The fixture installs both through the WL globals; a test makes a brush from a
 * description, moves it, starts it and then counts or inspects the strokes that ApplyEffect led
 * to. The cases cover how many strokes a tick makes, where they begin and end, and when the long
 * terrain operation around them opens and closes. The last test checks the stored record.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Components/cVQMBrushEffect.h"
#include "VQMEffects/Records/cVQMBrushDescription.h"
#include "VQMEffects/tests/ComponentRecordChecks.h"
#include "VQMEffects/tests/InstantiatedComponent.h"
#include "VQMEffects/tests/SequenceBrushAttractorSamples.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace nComponentRecordChecks;

namespace
{
// Keeps every stroke and notes the long operations around them.
class cStrokedTerrain : public cFakeTerrain
{
public:
    bool ApplyBrush(uint32 brushID, tBrushParameters& parameters) override
    {
        // Both lists grow together, so index i in mBrushIDs and in mStrokes is the same stroke.
        // The parameters are copied, so they can be read after the call.
        mBrushIDs.push_back(brushID);
        mStrokes.push_back(parameters);
        return true;
    }
    void BeginLongTerrainOperation() override { mEvents.push_back("begin"); }
    void EndLongTerrainOperation() override { mEvents.push_back("end"); }

    std::vector<uint32> mBrushIDs;
    std::vector<tBrushParameters> mStrokes;
    std::vector<std::string> mEvents;
};

// A city 1024 m on a side from the origin.
class cSquareCity : public cFakeCity
{
public:
    bool LocationIsInBounds(float x, float z) const override
    {
        // The near edges belong to the city and the far ones don't: 0 is inside, 1024 is outside.
        return x >= 0.0f && z >= 0.0f && x < 1024.0f && z < 1024.0f;
    }
};

class BrushEffect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WL::spCity = &mCity;
        WL::spTerrain = &mTerrain;
    }
    void TearDown() override
    {
        // A brush let go while running still ends its long operation, so it must go before the
        // terrain is taken away.
        mpBrush = nullptr;
        WL::spCity = nullptr;
        WL::spTerrain = nullptr;
    }

    void Make(const cVQMBrushDescription& description) { mpBrush = Instantiated(description); }
    // Gives the place through the effect transform alone; the source transform keeps its defaults.
    void MoveTo(float x, float z)
    {
        cQ3DTransform effect;
        effect.translation = {x, 5.0f, z};
        effect.partMask = cQ3DTransform::kTranslation;
        mpBrush->SetTransforms(cQ3DTransform(), effect);
    }
    // The strokes of each tick of the given length.
    std::vector<size_t> StrokesPerTick(int ticks, float seconds)
    {
        std::vector<size_t> counts;
        for (int i = 0; i < ticks; ++i)
        {
            // Counts by difference, so strokes recorded before the call don't disturb the result.
            const size_t before = mTerrain.mStrokes.size();
            mpBrush->ApplyEffect(seconds);
            counts.push_back(mTerrain.mStrokes.size() - before);
        }
        return counts;
    }
    // Leaves the other fields at their defaults. With once set, the rate is a number of strokes
    // and not strokes per second.
    static cVQMBrushDescription Rate(float rate, bool once = false)
    {
        cVQMBrushDescription brush;
        brush.mRate = rate;
        brush.mbApplyOnce = once;
        return brush;
    }

    cSquareCity mCity;
    cStrokedTerrain mTerrain;
    cJXAutoRefCount<cIVQMComponentEffect> mpBrush;
};
} // namespace

TEST_F(BrushEffect, StrokesAsOftenAsItsRateOwes)
{
    struct Case
    {
        float rate;
        float seconds;
        std::vector<size_t> counts;
    };
    // The fraction left over in one tick counts in the next. At 2.5 a second, the first tick owes
    // 2.5 and makes 2 strokes; the half left over brings the second to 3.0 and makes 3. At 1 a
    // second in quarter seconds, the fourth tick is the first to owe a whole stroke. The last case
    // shows the limit of 1000 strokes in a tick.
    const Case cases[] = {
        {2.5f, 1.0f, {2, 3, 2, 3}},
        {1.0f, 0.25f, {0, 0, 0, 1, 0, 0, 0, 1}},
        {0.0f, 1.0f, {0, 0}},
        // A rate that would stroke for ever in one tick is spread over ticks.
        {1e9f, 1.0f, {1000, 1000}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        Make(Rate(c.rate));
        MoveTo(100, 100);
        mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
        mTerrain.mStrokes.clear();
        EXPECT_EQ(StrokesPerTick(int(c.counts.size()), c.seconds), c.counts);
        EXPECT_TRUE(mpBrush->IsStarted());
    }
    // Only the last stroke of a tick is flagged.
    Make(Rate(2.5f));
    mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
    // The flags of all recorded strokes are read below, so those of the cases above must go first.
    mTerrain.mStrokes.clear();
    StrokesPerTick(2, 1.0f);
    std::vector<bool> last;
    for (const auto& stroke : mTerrain.mStrokes)
        last.push_back(stroke.redisplay);
    // Two ticks of 2 and 3 strokes: the flag is set on the second and on the fifth.
    EXPECT_EQ(last, (std::vector<bool>{false, true, false, false, true}));
}

TEST_F(BrushEffect, ApplyAtOnceStrokesItsCountFromTheLastPointThenEnds)
{
    cVQMBrushDescription once = nSequenceBrushAttractorSamples::FullBrush();
    once.mRate = 3.0f;
    // Closes both ranges to a single value, so the drawn strength and width can be compared
    // exactly below.
    once.mStrength[1] = once.mStrength[0];
    once.mWidth[1] = once.mWidth[0];
    Make(once);
    MoveTo(100, 200);
    mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
    // Moved between the start and the first tick: the strokes run from the point held at the start
    // to the new one.
    MoveTo(150, 250);
    mpBrush->ApplyEffect(0.1f);
    EXPECT_FALSE(mpBrush->IsStarted());
    // Three strokes in a tick of 0.1 s, where a rate of 3 a second would owe just 0.3.
    ASSERT_EQ(mTerrain.mStrokes.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const cITRNTerrain::tBrushParameters& stroke = mTerrain.mStrokes[i];
        EXPECT_EQ(mTerrain.mBrushIDs[i], once.mBrushID);
        EXPECT_EQ(stroke.startX, 100.0f);
        EXPECT_EQ(stroke.startZ, 200.0f);
        EXPECT_EQ(stroke.endX, 150.0f);
        EXPECT_EQ(stroke.endZ, 250.0f);
        EXPECT_EQ(stroke.zoom, 3);
        EXPECT_EQ(stroke.redisplay, i == 2);
        EXPECT_EQ(stroke.strengthMultiplier, 0.5f);
        EXPECT_EQ(stroke.sizeMultiplier, 0.25f);
        EXPECT_EQ(stroke.redisplayTag, 3u);
        EXPECT_EQ(stroke.referenceAltitude, 250.0f);
    }
    // Made at once, outside any long operation.
    EXPECT_TRUE(mTerrain.mEvents.empty());

    // More at once than one tick allows go on in the next ticks.
    Make(Rate(2500.0f, true));
    mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
    mTerrain.mStrokes.clear();
    EXPECT_EQ(StrokesPerTick(1, 0.1f), (std::vector<size_t>{1000}));
    EXPECT_TRUE(mpBrush->IsStarted());
    // 2500 strokes come as 1000, 1000 and 500, and the brush ends itself with the last part.
    EXPECT_EQ(StrokesPerTick(2, 0.1f), (std::vector<size_t>{1000, 500}));
    EXPECT_FALSE(mpBrush->IsStarted());
}

TEST_F(BrushEffect, OutsideTheCityNothingIsStrokedAndTheLastPointInsideIsKept)
{
    Make(Rate(1.0f));
    MoveTo(100, 100);
    mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
    mpBrush->ApplyEffect(1.0f);
    ASSERT_EQ(mTerrain.mStrokes.size(), 1u);
    // Not moved since the start, so the first stroke begins and ends at the same point.
    EXPECT_EQ(mTerrain.mStrokes[0].startX, mTerrain.mStrokes[0].endX);
    MoveTo(-50, 100);
    StrokesPerTick(2, 1.0f);
    MoveTo(2000, 100);
    StrokesPerTick(1, 1.0f);
    // Three seconds outside, beyond either edge, add nothing.
    EXPECT_EQ(mTerrain.mStrokes.size(), 1u);
    MoveTo(200, 300);
    mpBrush->ApplyEffect(1.0f);
    // One tick back inside makes a single stroke, so the time spent outside isn't owed afterwards.
    // It starts from (100, 100), not from either of the points outside.
    ASSERT_EQ(mTerrain.mStrokes.size(), 2u);
    EXPECT_EQ(mTerrain.mStrokes[1].startX, 100.0f);
    EXPECT_EQ(mTerrain.mStrokes[1].startZ, 100.0f);
    EXPECT_EQ(mTerrain.mStrokes[1].endX, 200.0f);
    EXPECT_EQ(mTerrain.mStrokes[1].endZ, 300.0f);
}

// One long terrain operation from the first running tick to the stop, also
// when the brush ended itself by its length or was started again.
TEST_F(BrushEffect, StrokesOfOneRunFormOneLongOperation)
{
    cVQMBrushDescription timed = Rate(1.0f);
    // The second tick of 1 s brings the age to 2 s and past this length, so the brush stops itself
    // there.
    timed.mLength = 1.5f;
    Make(timed);
    mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
    // The start alone opens no operation; the first tick does.
    EXPECT_TRUE(mTerrain.mEvents.empty());
    StrokesPerTick(2, 1.0f);
    EXPECT_FALSE(mpBrush->IsStarted());
    // The brush has ended, but its operation stays open until the next start or stop closes it.
    EXPECT_EQ(mTerrain.mEvents, (std::vector<std::string>{"begin"}));
    mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
    StrokesPerTick(1, 1.0f);
    EXPECT_EQ(mTerrain.mEvents, (std::vector<std::string>{"begin", "end", "begin"}));
    mpBrush->Stop(cIVQMVisualEffect::kTransitionSoft);
    mpBrush->Stop(cIVQMVisualEffect::kTransitionSoft);
    // The second Stop finds no open operation, so there is no second "end".
    EXPECT_EQ(mTerrain.mEvents, (std::vector<std::string>{"begin", "end", "begin", "end"}));

    // A brush let go while running closes its operation too.
    mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
    StrokesPerTick(1, 1.0f);
    mpBrush = nullptr;
    EXPECT_EQ(mTerrain.mEvents.back(), "end");
    // Three runs, each with one "begin" and one "end".
    EXPECT_EQ(mTerrain.mEvents.size(), 6u);
}

TEST_F(BrushEffect, WithoutATerrainStrokesNothing)
{
    // Taken away before the brush is made, so start, ticks and stop must all cope with the null
    // pointer.
    WL::spTerrain = nullptr;
    Make(Rate(5.0f));
    mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
    StrokesPerTick(3, 1.0f);
    mpBrush->Stop(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_TRUE(mTerrain.mStrokes.empty());
    EXPECT_TRUE(mTerrain.mEvents.empty());
}

TEST_F(BrushEffect, EachEffectDrawsItsStrengthAndWidthFromTheRanges)
{
    cVQMBrushDescription wide = nSequenceBrushAttractorSamples::FullBrush();
    wide.mRate = 1.0f;
    // Collects the distinct strengths of 20 brushes; more than one shows that the value is drawn
    // for each effect and not fixed.
    std::set<float> strengths;
    for (int i = 0; i < 20; ++i)
    {
        Make(wide);
        mpBrush->Start(cIVQMVisualEffect::kTransitionSoft);
        mTerrain.mStrokes.clear();
        // The sample brush applies at once, so its single stroke is due even in a tick of no
        // length.
        mpBrush->ApplyEffect(0.0f);
        ASSERT_EQ(mTerrain.mStrokes.size(), 1u);
        const cITRNTerrain::tBrushParameters& stroke = mTerrain.mStrokes[0];
        EXPECT_GE(stroke.strengthMultiplier, 0.5f);
        EXPECT_LE(stroke.strengthMultiplier, 2.0f);
        EXPECT_GE(stroke.sizeMultiplier, 0.25f);
        EXPECT_LE(stroke.sizeMultiplier, 4.0f);
        strengths.insert(stroke.strengthMultiplier);
    }
    EXPECT_GT(strengths.size(), 1u);
}

TEST(BrushRecord, ThirtyNineBytesThatRoundTrip)
{
    const tBytes defaults = WrittenDescription(cVQMBrushDescription());
    // A fixed size catches a field added or widened, which a round trip alone would let pass.
    EXPECT_EQ(defaults.size(), 39u);
    // Version 0, brush 7, then the rate 1.0.
    EXPECT_EQ(tBytes(defaults.begin(), defaults.begin() + 10), (tBytes{0, 0, 7, 0, 0, 0, 0, 0, 0x80, 0x3F}));

    const cVQMBrushDescription full = nSequenceBrushAttractorSamples::FullBrush();
    const tBytes bytes = WrittenDescription(full);
    cVQMBrushDescription read;
    ASSERT_TRUE(nRecordStreams::ReadFrom(bytes, read));
    EXPECT_EQ(read.mBrushID, full.mBrushID);
    EXPECT_EQ(read.mRate, 2.5f);
    EXPECT_EQ(read.mLength, 4.0f);
    EXPECT_TRUE(read.mbApplyOnce);
    EXPECT_EQ(read.mZoom, 3);
    EXPECT_EQ(read.mStrength[1], 2.0f);
    EXPECT_EQ(read.mWidth[0], 0.25f);
    EXPECT_EQ(read.mLevel, 250.0f);
    EXPECT_EQ(WrittenDescription(read), bytes);

    // The full record differs from the defaults in rate, flag and level, so a cut record that
    // stored some of its fields before failing would be caught.
    ExpectEveryCutFails(full, cVQMBrushDescription(),
                        [](const cVQMBrushDescription& after, const cVQMBrushDescription&) {
                            return after.mBrushID == 7 && after.mRate == 1.0f && !after.mbApplyOnce &&
                                   after.mLevel == 100.0f;
                        });
}
