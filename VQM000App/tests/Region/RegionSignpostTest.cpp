/*
 * Checks the bounce of a signpost's arrow, first as a bare function of time, then through the
 * messages that attach, paint and detach its animator.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQM000App/Region/cVQMRegionSignpostAnimatorWinProc.h"

#include <gtest/gtest.h>

namespace
{
using Animator = cVQMRegionSignpostAnimatorWinProc;

TEST(RegionSignpost, TheArrowTouchesTheTopTwiceABounce)
{
    // The offsets fit 80 x (1 - |sin(2 pi t / 1500)|). 0xFFFFFFFF lies 795 ms into a bounce, where
    // the sine is about 0.187 in size and 65 remains.
    const struct
    {
        uint32 t;
        int32 offset;
    } cases[] = {{0, 80}, {375, 0}, {750, 79}, {1125, 0}, {1500, 80}, {1500 * 7 + 375, 0}, {0xFFFFFFFF, 65}};
    for (const auto& c : cases)
        EXPECT_NEAR(Animator::BounceOffset(c.t, 80), c.offset, 1) << c.t;
}

struct RegionSignpostWindows : ControlTestBed
{
};

TEST_F(RegionSignpostWindows, TheAnimatorMovesTheBouncingChildFromTheTimeItWasAttached)
{
    cJXAutoRefCount<cIHBWin> signpost(new cHBWin);
    signpost->SetArea(0, 0, 40, 100);
    cJXAutoRefCount<cIHBWin> arrow(new cHBWin);
    arrow->SetID(Animator::kBouncingWindowID);
    // 20 high in a signpost of 100, the arrow has 80 pixels to bounce through.
    arrow->SetArea(0, 50, 40, 70);
    ASSERT_TRUE(main->ChildAdd(signpost));
    ASSERT_TRUE(signpost->ChildAdd(arrow));

    // A start at 5000 shows that time runs from the attaching: by the bare clock, 5375 is 875 ms
    // into a bounce and would put the arrow at 40.
    uint32 now = 5000;
    cJXAutoRefCount<Animator> animator(new Animator);
    animator->SetClock([&now] { return now; });
    cHBMessage attached{cIHBWinProc::kAttached};
    EXPECT_TRUE(animator->DoWinProcMessage(signpost, attached));
    cHBMessage paint{cIHBWinProc::kPaintFirst};
    now += 375;
    EXPECT_FALSE(animator->DoWinProcMessage(signpost, paint));
    EXPECT_EQ(arrow->GetArea(), (cJXRect{0, 0, 40, 20}));
    now += 375;
    animator->DoWinProcMessage(signpost, paint);
    EXPECT_NEAR(arrow->GetArea().top, 80, 1);

    cHBMessage detaching{cIHBWinProc::kDetaching};
    EXPECT_TRUE(animator->DoWinProcMessage(signpost, detaching));
    // At 1125 ms a running bounce would be back at the top, so staying at 80 proves it has
    // stopped.
    now += 375;
    animator->DoWinProcMessage(signpost, paint);
    EXPECT_NEAR(arrow->GetArea().top, 80, 1);
    main->ChildDelete(signpost);
}
} // namespace
