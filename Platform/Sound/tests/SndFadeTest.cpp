#include "Platform/Sound/cHBSndFade.h"

#include <gtest/gtest.h>

namespace
{
struct tFadeCase
{
    int32 from;
    int32 to;
    uint32 durationMs;
    int32 step;
    int steps;
    bool silenced;
};

// Steps a fade from its start until it lands; the number of steps taken.
int StepsToLand(const cHBSndFade& fade, int32 from, cHBSndFade::tStep& last)
{
    int32 volume = from;
    for (int steps = 1; steps < 10000; ++steps)
    {
        last = fade.Next(volume);
        if (last.landed)
            return steps;
        volume = last.volume;
    }
    return -1;
}

TEST(SndFade, StepsEveryTickUntilItLandsOnTheTarget)
{
    const tFadeCase cases[] = {
        {1000, 0, 1000, -20, 50, true},
        // Overshoots below 0 on the 52nd step and still stops the sound.
        {1024, 0, 1000, -20, 52, true},
        {0, 1024, 500, 40, 26, false},
        {800, 200, 3000, -4, 150, false},
    };
    for (const tFadeCase& fadeCase : cases)
    {
        cHBSndFade fade;
        ASSERT_TRUE(fade.Start(fadeCase.from, fadeCase.to, fadeCase.durationMs)) << fadeCase.from;
        EXPECT_EQ(fade.Step(), fadeCase.step);
        cHBSndFade::tStep last{};
        EXPECT_EQ(StepsToLand(fade, fadeCase.from, last), fadeCase.steps)
            << fadeCase.from << " to " << fadeCase.to;
        EXPECT_EQ(last.volume, fadeCase.to);
        EXPECT_EQ(last.silenced, fadeCase.silenced);
    }
}

TEST(SndFade, GoesToTheTargetAtOnceWhenThereIsNoStep)
{
    struct tImmediate
    {
        int32 from;
        int32 to;
        uint32 durationMs;
    };
    // A step that rounds to 0, and fades shorter than one tick.
    const tImmediate cases[] = {{0, 10, 1000}, {1024, 0, 19}, {1024, 0, 0}};
    for (const tImmediate& immediate : cases)
    {
        cHBSndFade fade;
        EXPECT_FALSE(fade.Start(immediate.from, immediate.to, immediate.durationMs)) << immediate.durationMs;
        EXPECT_EQ(fade.Target(), immediate.to);
    }
}
} // namespace
