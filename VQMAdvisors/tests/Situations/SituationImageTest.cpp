/*
 * Checks when a situation image advances its animation: enabling it runs a timer, a paint takes a
 * step once enough time has gathered, and disabling it stops the timer. A recording subclass takes
 * the place of the animation itself.
 */
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAdvisors/Situations/cVQMSituationUIImageWinProc.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Notes each step of the head's animation.
class cSteppedImage : public cVQMSituationUIImageWinProc
{
public:
    cSteppedImage() : cVQMSituationUIImageWinProc(0) {}
    void DoAnimationTick(float elapsed) override { mSteps.push_back(elapsed); }
    std::vector<float> mSteps;
};
} // namespace

TEST(SituationImage, TheHeadMovesOnlyInStepsOfAtLeast25Milliseconds)
{
    TestFramework framework;
    cJXAutoRefCount<cSteppedImage> image(new cSteppedImage);
    image->Enable(true);
    EXPECT_TRUE(image->GetTimer().IsTimerRunning());
    struct Case
    {
        unsigned long long sinceStep;
        std::vector<float> steps;
    };
    // One image serves all the cases, so its steps add up: 10 ms gives none, 40 gives the first,
    // 24 adds nothing to it and 25 adds the second.
    for (const Case& test : {Case{10, {}}, Case{40, {40.0f}}, Case{24, {40.0f}}, Case{25, {40.0f, 25.0f}}})
    {
        image->GetTimer().Stop();
        image->GetTimer().SetElapsedTime(test.sinceStep);
        image->DoPaint();
        EXPECT_EQ(image->mSteps, test.steps) << test.sinceStep;
    }
    image->GetTimer().SetElapsedTime(100ull);
    image->Enable(true);
    EXPECT_EQ(image->GetTimer().GetElapsedTime(), 100u) << "enabling again keeps the timer";
    image->Enable(false);
    EXPECT_FALSE(image->GetTimer().IsTimerRunning());
}
