/*
 * Pins two random number generators to exact sequences and checks the limits of their draws.
 * cJXRandom has one state field for whole numbers, another for floating-point draws, and a
 * held-back Gaussian value; the tests read and plant these through GetState and SetState.
 * cJXRandomSuper is compared with fixed values from the start of its sequence and from just after
 * its first 624 draws. The last test fixes the process-wide seed clocks and has to release them
 * again.
 */
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <set>
#include <vector>

TEST(Random, IntegerDrawsFollowTheLinearCongruence)
{
    cJXRandom one(1);
    EXPECT_EQ(one.RandomUint32Uniform(), 16838u);
    EXPECT_EQ(one.GetState().state, 1103527590u);

    // A draw computes state * 1103515245 + 12345 in 64 bits. The low 32 bits become the new state,
    // and the value is the result shifted right by 16 and cut to 32 bits. From 42 the result is
    // 46347652635, which gives 707209; a product cut to 32 bits first would give 51849.
    cJXRandom other(42);
    for (uint32 expected : {707209u, 2963391113u, 2520497061u})
        EXPECT_EQ(other.RandomUint32Uniform(), expected);
}

TEST(Random, EmptyRangesTakeNoStep)
{
    cJXRandom random(7);
    // An empty range returns its low end without drawing, so the state stays 7 and later draws are
    // not shifted.
    EXPECT_EQ(random.RandomUint32Uniform(0), 0u);
    EXPECT_EQ(random.RandomSint32RangeUniform(5, 5), 5);
    EXPECT_EQ(random.GetState().state, 7u);
}

TEST(Random, SignedRangesCoverLowUpToButNotHigh)
{
    cJXRandom random(3);
    cJXRandomSuper super(3);
    std::set<int32> seen, seenSuper;
    for (int i = 0; i < 2000; ++i)
    {
        seen.insert(random.RandomSint32RangeUniform(-10, 10));
        seenSuper.insert(super.RandomSint32RangeUniform(-10, 10));
        // The bell-shaped draw is checked only for its limits, because values at the edges are too
        // rare to expect all 20.
        int32 bell = random.RandomSint32RangeGaussianFast(-10, 10);
        EXPECT_GE(bell, -10);
        EXPECT_LT(bell, 10);
    }
    for (const auto& values : {seen, seenSuper})
    {
        // Twenty different values from -10 to 9 show that the low end is included and the high end
        // is not. The seeds are fixed, so the outcome is the same on each run.
        EXPECT_EQ(values.size(), 20u);
        EXPECT_EQ(*values.begin(), -10);
        EXPECT_EQ(*values.rbegin(), 9);
    }
}

TEST(Random, FloatingPointDrawsUseSinglePrecisionAndCanReachOne)
{
    // Chosen so that the first step lands just below 2^31, which rounds up in
    // single precision.
    cJXRandom random(0xCFC926C0);
    // The stepped seed is 2^31 - 64, halfway between two floats that are 128 apart. It rounds to
    // 2^31, so the scaled draw is exactly 1.0. Code that turns such a draw into an index must
    // allow for that upper end.
    EXPECT_EQ(random.RandomDoubleUniform(), 1.0);
    EXPECT_EQ(random.GetState().seed, 0x7FFFFFC0u);
    // Floating-point draws move only the seed field; the whole-number state keeps its starting
    // value.
    EXPECT_EQ(random.GetState().state, 0xCFC926C0u);
}

// 0 and 2^31 are the float seeds an odd multiplier never moves: the draws
// would be one value for ever and the Gaussian would never find a pair.
TEST(Random, AStuckSeedFieldStartsTheFloatGeneratorFromTheClock)
{
    for (uint32 stuck : {0u, 0x80000000u})
    {
        SCOPED_TRACE(stuck);
        cJXRandom random(5);
        cJXRandomSubclass state = random.GetState();
        // Only the float seed is replaced, so the whole-number state still holds 5 for the checks
        // below.
        state.seed = stuck;
        random.SetState(state);
        double draw = random.RandomDoubleUniform();
        EXPECT_GE(draw, 0.0);
        EXPECT_LE(draw, 1.0);
        EXPECT_NE(random.RandomDoubleUniform(), draw);
        EXPECT_EQ(random.GetState().state, 5u);
        // Restarting from the clock must not disturb the whole-number sequence, which has to match
        // that of a fresh generator with seed 5.
        EXPECT_EQ(random.RandomUint32Uniform(), cJXRandom(5).RandomUint32Uniform());
        EXPECT_TRUE(std::isfinite(random.RandomDoubleGaussian()));
    }
}

TEST(Random, GaussianDeviatesComeInPairs)
{
    cJXRandom random(11);
    double first = random.RandomDoubleGaussian();
    cJXRandomSubclass held = random.GetState();
    // One calculation yields two deviates: the first is returned and the second is held. The next
    // call hands out the held one without a new draw, which is why the seed doesn't move.
    EXPECT_EQ(held.gaussianWaiting, 1);
    EXPECT_EQ(random.RandomDoubleGaussian(), held.gaussianCached);
    EXPECT_EQ(random.GetState().seed, held.seed);
    EXPECT_EQ(random.GetState().gaussianWaiting, 0);
    EXPECT_NE(first, held.gaussianCached);
}

TEST(Random, RangeGaussianClampsExtremeDeviates)
{
    struct Case
    {
        double deviate;
        double expected;
    };
    for (Case c : {Case{10.0, 5.9999}, Case{-10.0, 0.0}, Case{0.0, 3.0}})
    {
        cJXRandom random(1);
        // Planting a waiting deviate makes the next Gaussian draw return it, so the test can
        // choose extremes that would hardly occur by chance. In the range 0 to 6, deviate 0 lands
        // on the middle, 3.0. Deviate 10 is held just under the high end, because that end is
        // excluded.
        random.SetState({1, 1, 1, c.deviate});
        EXPECT_NEAR(random.RandomDoubleRangeGaussian(0.0, 6.0), c.expected, 1e-12) << c.deviate;
    }
    cJXRandom random(9);
    for (int i = 0; i < 5000; ++i)
    {
        double value = random.RandomDoubleRangeGaussian(0.0, 6.0);
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 6.0);
    }
}

TEST(Random, ARestoredStateContinuesTheSameSequence)
{
    cJXRandom original(1234);
    original.RandomDoubleGaussian(); // leaves a deviate held back
    original.RandomUint32Uniform();

    cJXRandom restored(99);
    // The held-back deviate is part of the state. Without it the restored generator would differ
    // from the original at the very first Gaussian draw.
    restored.SetState(original.GetState());
    cJXRandom copy = original;
    for (int i = 0; i < 20; ++i)
    {
        // Mixing Gaussian and whole-number draws tests both state fields and the held value
        // together.
        double expected = original.RandomDoubleGaussian();
        EXPECT_EQ(restored.RandomDoubleGaussian(), expected);
        EXPECT_EQ(copy.RandomDoubleGaussian(), expected);
        uint32 integer = original.RandomUint32Uniform();
        EXPECT_EQ(restored.RandomUint32Uniform(), integer);
        EXPECT_EQ(copy.RandomUint32Uniform(), integer);
    }
}

TEST(RandomSuper, SeedsGiveTheirOwnFixedSequences)
{
    struct Case
    {
        uint32 seed;
        uint32 first[3];
        uint32 afterReload; // draw 625, the first of the second regeneration
    };
    const Case cases[] = {
        {1, {0xD3F6B9E5, 0xEF284157, 0x0D3639C7}, 0x8E1531AA},
        {4357, {0xAAE64AC3, 0x5E7C47DA, 0xB98E8121}, 0x3E44719D},
        {0x12345678, {0x5A788AA6, 0x5E4E5F2A, 0xB0514B37}, 0xC7AB66F0},
    };
    for (const Case& c : cases)
    {
        cJXRandomSuper random(c.seed);
        for (uint32 expected : c.first)
            EXPECT_EQ(random.RandomUint32Uniform(), expected) << c.seed;
        // Three draws are already made, so 621 more use up the first 624 and the next draw needs
        // the regenerated block.
        for (int i = 3; i < 624; ++i)
            random.RandomUint32Uniform();
        EXPECT_EQ(random.RandomUint32Uniform(), c.afterReload) << c.seed;
    }
}

TEST(RandomSuper, UniformDoublesStayBelowOne)
{
    cJXRandomSuper random(77);
    for (int i = 0; i < 5000; ++i)
    {
        double value = random.RandomDoubleUniform();
        ASSERT_GE(value, 0.0);
        // Unlike the single-precision draws of cJXRandom, these never reach 1.
        ASSERT_LT(value, 1.0);
    }
}

TEST(RandomSuper, WeightedChoiceFollowsTheWeights)
{
    cJXRandomSuper random(5);
    double single[] = {3.0};
    EXPECT_EQ(random.RandomUint32WeightedChoice(1, single), 0u);

    // A negative weight counts as zero, so only index 1 can be chosen. When no weight is positive,
    // as in the next array, the choice falls on any index.
    double onlyMiddle[] = {0.0, 1.0, -2.0};
    double none[] = {0.0, 0.0, 0.0};
    std::set<uint32> picked;
    for (int i = 0; i < 300; ++i)
    {
        EXPECT_EQ(random.RandomUint32WeightedChoice(3, onlyMiddle), 1u);
        picked.insert(random.RandomUint32WeightedChoice(3, none));
    }
    EXPECT_EQ(picked, (std::set<uint32>{0, 1, 2}));

    double skewed[] = {1.0, 3.0};
    int heavy = 0;
    for (int i = 0; i < 4000; ++i)
        heavy += random.RandomUint32WeightedChoice(2, skewed) == 1;
    // The second weight is 3 out of 4, so its share is 0.75. The tolerance is about seven standard
    // deviations for 4000 draws.
    EXPECT_NEAR(heavy / 4000.0, 0.75, 0.05);
}

TEST(RandomSuper, HashMixesInAProcessWideCounter)
{
    uint32 first = cJXRandomSuper::Hash(0x01020304, 0);
    uint32 second = cJXRandomSuper::Hash(0x01020304, 0);
    // The counter rises by one per call, so equal inputs give hashes one apart.
    EXPECT_EQ(second, first + 1);
    // Folds the bytes of 0x01020304 with factor 257, starting from the lowest, 4. Earlier calls in
    // the process may have raised the counter by an unknown amount, so this value can only serve
    // as a lower bound.
    uint32 bytes = ((4u * 257 + 3) * 257 + 2) * 257 + 1;
    EXPECT_GE(first, bytes);
}

// Headless runs that must repeat fix the clocks seeds come from; released,
// the clock runs again.
TEST(Random, ClockSeedsRepeatWhileTheSeedClocksAreFixed)
{
    constexpr std::time_t kMoment = 1700000000;
    JXFixSeedClocks(kMoment);
    EXPECT_EQ(JXSeedTime(), kMoment);
    EXPECT_EQ(JXProcessorClock(), 0u);
    cJXRandom first(cJXRandom::kSeedFromClock);
    cJXRandom second(cJXRandom::kSeedFromClock);
    // With both clocks fixed, the seed is the chosen moment itself.
    EXPECT_EQ(first.GetState().state, uint32(kMoment));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(first.RandomUint32Uniform(), second.RandomUint32Uniform());

    // The setting is process-wide, so leaving it fixed would give clock-seeded generators in later
    // tests the same sequence.
    JXFixSeedClocks(std::nullopt);
    EXPECT_GT(JXSeedTime(), kMoment);
}
