#include "VQM000App/App/cVQMQuietFrames.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::chrono_literals;
using tClock = cVQMQuietFrames::tClock;
} // namespace

TEST(QuietFrames, AViewAtRestIsDrawnAtTheRestRateAndInputOrMovementBringsEveryFrameBack)
{
    cVQMQuietFrames frames;
    const tClock::time_point start = tClock::now();
    const auto skips = [&](bool atRest, tClock::duration at)
    { return frames.MaySkipFrame(atRest, start + at); };
    EXPECT_FALSE(skips(false, 0ms)) << "something moves: every pass draws";
    EXPECT_FALSE(skips(false, 16ms));
    EXPECT_TRUE(skips(true, 32ms)) << "at rest: the screen stays";
    EXPECT_TRUE(skips(true, 400ms));
    EXPECT_FALSE(skips(true, 416ms)) << "a rest period after the last frame, one is drawn";
    EXPECT_TRUE(skips(true, 432ms));
    frames.NoteInput(start + 500ms);
    EXPECT_FALSE(skips(true, 516ms)) << "input draws every pass";
    EXPECT_FALSE(skips(true, 1499ms));
    EXPECT_TRUE(skips(true, 1500ms)) << "a second after the input the rest rate is back";
    EXPECT_FALSE(skips(false, 1516ms));
}
