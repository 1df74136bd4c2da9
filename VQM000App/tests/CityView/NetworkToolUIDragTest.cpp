/*
 * Plays mouse drags to a network tool's user interface and checks what reaches the fakes around
 * it: sounds, cursor texts, costs, budget, city lock and cell cursor. Moves preview the route; a
 * release makes a test pass, withdraws the cost and then makes the real pass, and money for what
 * was not built comes back. Refusals and prices are scripted on mTool, mView and mBudget before
 * the drag starts. Many checks compare a whole recorded list, so an extra call fails as surely as
 * a lost one.
 */
#include "VQM000App/tests/CityView/NetworkToolUIFixture.h"

#include <gtest/gtest.h>

namespace
{
using tCell = VQMPoint<uint32>;

// A global, because the input shell takes a plain function pointer that cannot carry fixture
// state.
bool sShiftDown = false;

int32 ShiftKeyState(uint32 key)
{
    // The high bit marks a key held down, as in the Windows call. A released shift, or a different
    // key, gives 0.
    return key == cVQMNetworkToolUI::kShiftKey && sShiftDown ? 0x8000 : 0;
}
} // namespace

class NetworkToolUIDrag : public NetworkToolUIFixture
{
protected:
    NetworkToolUIDrag()
    {
        // The flag outlives the fixture, so a test that ended with shift down would otherwise leak
        // into the next one.
        sShiftDown = false;
        sJXInputShell shell;
        shell.getAsyncKeyState = &ShiftKeyState;
        JXSetInputShell(shell);
    }
};

TEST_F(NetworkToolUIDrag, ShiftAtMouseDownTurnsSnappingOffForTheWholeDrag)
{
    for (const bool shift : {false, true})
    {
        // Both rounds share one tool; without clearing, the second round would count 4 lines and 2
        // real placements.
        mTool.mLineSnaps.clear();
        mTool.mPlacements.clear();
        sShiftDown = shift;
        mUI->OnMouseDownL(2, 2, 0);
        // Shift is let go before the first move, so only the state read at the press can explain a
        // route without snapping.
        sShiftDown = false;
        mUI->OnMouseMove(5, 3, 0);
        mUI->OnMouseUpL(5, 3, 0);
        // One line comes from the move and one from the release; the press draws none.
        ASSERT_EQ(mTool.mLineSnaps.size(), 2u);
        for (const bool snap : mTool.mLineSnaps)
            EXPECT_EQ(snap, !shift);
        ASSERT_EQ(mTool.RealPlacements().size(), 1u);
        EXPECT_EQ(mTool.RealPlacements()[0].snap, !shift);
    }
}

TEST_F(NetworkToolUIDrag, EachNewCellPostsOneSoundAndMovesWithinACellDoNothing)
{
    // A pass is refused when its last anchor is (3, 1), so the drag goes good, refused, good.
    mTool.mRefusedEnds = {{3, 1}};
    Drag({{1, 1}, {2, 1}, {2, 1}, {3, 1}, {4, 1}}, false);
    // Mouse-down, then the cells (1, 1), (2, 1), (3, 1) refused and (4, 1).
    EXPECT_EQ(PostedSounds(),
              (std::vector<uint32>{kDragSound, kDragSound, kDragSound, kDragErrorSound, kDragSound}));
    EXPECT_EQ(mTool.mLines.size(), 4u) << "one preview per new cell";
    EXPECT_EQ(mView.mCursorTexts.back().second, "") << "the failure text goes once the route is good again";
    EXPECT_EQ(mView.mCursorTexts.size(), 2u) << "the text is shown only when it changes";
    EXPECT_EQ(mView.mCursorTexts[0],
              std::make_pair(cVQMNetworkToolUI::kCursorTextID, std::string("Too steep")));
    EXPECT_EQ(mTool.mValidStepCounts, std::vector<int32>{0}) << "the refused route is marked unbuildable";
    // Three costs for four cells: the refused (3, 1) shows none.
    EXPECT_EQ(mView.mCosts, (std::vector<uint32>{100, 100, 100}));
}

TEST_F(NetworkToolUIDrag, ARouteTheFundsCannotPaySoundsLikeARefusedOneAndBuildsNothing)
{
    // One short of the scripted cost of 100.
    mBudget.mFunds = 99;
    Drag({{1, 1}, {4, 1}});
    // The press sounds normal because nothing is priced yet; the moves to (1, 1) and (4, 1) each
    // cost 100 against 99 and give the error sound. The release adds none.
    EXPECT_EQ(PostedSounds(), (std::vector<uint32>{kDragSound, kDragErrorSound, kDragErrorSound}))
        << "no plop";
    EXPECT_EQ(mView.mCosts.back(), 100u) << "the cost still shows";
    // The budget notes the attempt even though it takes nothing, which is why the funds below are
    // still 99.
    EXPECT_EQ(mBudget.mWithdrawals, std::vector<int64>{100});
    EXPECT_EQ(mBudget.mFunds, 99);
    EXPECT_TRUE(mTool.RealPlacements().empty());
    EXPECT_EQ(mTool.mIntersectionQueries, 0);
    EXPECT_EQ(mView.mCostClears.back(), false) << "hidden at once";
    EXPECT_FALSE(mUI->IsActive());
    EXPECT_EQ(mCity.mLocks, 0);
}

TEST_F(NetworkToolUIDrag, ACommitPaysOncePlacesForRealAndRestoresTheLockAndTheCellCursor)
{
    mUI->OnMouseDownL(3, 4, 0);
    EXPECT_TRUE(mUI->IsActive());
    // The press takes the city lock and switches off the automatic cell cursor; the end of the
    // drag has to undo both.
    EXPECT_EQ(mCity.mLocks, 1);
    EXPECT_FALSE(mTerrainView.mbAutomaticCursor);
    mUI->OnMouseMove(3, 8, 0);
    mUI->OnMouseUpL(3, 8, 0);

    EXPECT_EQ(mBudget.mWithdrawals, std::vector<int64>{100});
    EXPECT_EQ(mBudget.mFunds, 9900);
    const std::vector<cScriptedNetworkTool::Placement> real = mTool.RealPlacements();
    ASSERT_EQ(real.size(), 1u);
    EXPECT_EQ(real[0].anchors, (std::vector<tCell>{{3, 4}, {3, 8}})) << "always two anchors";
    EXPECT_FALSE(real[0].connect) << "no neighbours to connect to";
    // The real pass is the last entry, so the one before it is the test pass made at release.
    const cScriptedNetworkTool::Placement& test = mTool.mPlacements[mTool.mPlacements.size() - 2];
    EXPECT_FALSE(test.forReal);
    EXPECT_TRUE(test.connect) << "the pass before looks for a neighbour connection";
    EXPECT_EQ(PostedSounds().back(), kRoadPlopSound);
    EXPECT_EQ(mTool.mIntersectionQueries, 1);
    EXPECT_EQ(mView.mCostClears, std::vector<bool>{true}) << "the paid cost fades out";
    EXPECT_EQ(mView.mClearedCursorTexts, std::vector<uint32>{cVQMNetworkToolUI::kCursorTextID});
    EXPECT_FALSE(mUI->IsActive());
    EXPECT_EQ(mCity.mLocks, 0);
    EXPECT_TRUE(mTerrainView.mbAutomaticCursor);
}

TEST_F(NetworkToolUIDrag, ARealPassThatBuildsNothingGivesThePaymentBack)
{
    // Previews and the test pass still succeed, so the payment has gone through by the time the
    // real pass builds nothing.
    mTool.mbRealPassFails = true;
    Drag({{3, 4}, {3, 8}});
    EXPECT_EQ(mBudget.mWithdrawals, std::vector<int64>{100});
    EXPECT_EQ(mBudget.mDeposits, std::vector<int64>{100});
    EXPECT_EQ(mBudget.mFunds, 10000);
    // The tool notes a pass before deciding its result, so the failed real pass is listed too.
    EXPECT_EQ(mTool.RealPlacements().size(), 1u);
    for (const uint32 sound : PostedSounds())
        EXPECT_NE(sound, kRoadPlopSound);
    EXPECT_EQ(mTool.mIntersectionQueries, 0);
    EXPECT_FALSE(mUI->IsActive());
    EXPECT_EQ(mCity.mLocks, 0);
}

// What the real pass leaves as its solution is not what was paid for.
TEST_F(NetworkToolUIDrag, ARefundGivesBackWhatWasPaidLessWhatWasBuilt)
{
    // The refund is the payment less the built part, and not below zero. With 100 paid and 40
    // built, 60 comes back: 10000 - 100 + 60 = 9960. A part priced at 150 would give -50, so
    // nothing moves and the funds stay at 9900. A builtPart of -1 means the whole route at its
    // normal price.
    struct
    {
        const char* what;
        bool realPassFails;
        int64 builtPart;
        int64 funds;
    } const kCases[] = {
        {"nothing built", true, -1, 10000},
        {"part of the route built", false, 40, 9960},
        {"the whole route built", false, -1, 9900},
        {"a built part priced above the payment", false, 150, 9900},
    };
    for (const auto& each : kCases)
    {
        SCOPED_TRACE(each.what);
        mBudget.mFunds = 10000;
        mBudget.mDeposits.clear();
        // The real pass of the round before left mCost at 30, so the price has to be set again.
        mTool.mCost = 100;
        // A trap for code that prices the built part by the solution after the real pass: the
        // fully built case would then refund 100 - 30 = 70 and end at 9970 instead of 9900.
        mTool.mCostAfterRealPass = 30;
        mTool.mbRealPassFails = each.realPassFails;
        mTool.mBuiltPart = each.builtPart;
        Drag({{3, 4}, {3, 8}});
        EXPECT_EQ(mBudget.mFunds, each.funds);
        EXPECT_LE(mBudget.mDeposits.size(), 1u);
    }
}

TEST_F(NetworkToolUIDrag, ARefusedReleaseAbortsWithItsOwnSound)
{
    // The end is refused in the test pass, before payment, so there is no withdrawal to refund.
    mTool.mRefusedEnds = {{6, 2}};
    Drag({{2, 2}, {6, 2}});
    EXPECT_EQ(PostedSounds().back(), cVQMNetworkToolUI::kRefusedReleaseSound);
    EXPECT_TRUE(mTool.RealPlacements().empty());
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
    EXPECT_EQ(mCity.mLocks, 0);
    EXPECT_TRUE(mTerrainView.mbAutomaticCursor);
    EXPECT_EQ(mTerrainView.mSelectionClears, 1);
    EXPECT_EQ(mView.mClearedCursorTexts, std::vector<uint32>{cVQMNetworkToolUI::kCursorTextID});
}

TEST_F(NetworkToolUIDrag, ARouteTheToolCannotDrawIsNeitherChargedNorPlopped)
{
    // Only drawing fails here. PlaceAllSegments would still accept this route, so the interface
    // has to heed the result of DrawNetworkLine.
    mTool.mbDrawable = false;
    Drag({{62, 5}, {63, 9}});
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
    EXPECT_TRUE(mTool.RealPlacements().empty());
    for (const uint32 sound : PostedSounds())
        EXPECT_NE(sound, kRoadPlopSound);
    EXPECT_EQ(PostedSounds().back(), cVQMNetworkToolUI::kRefusedReleaseSound);
    EXPECT_EQ(mCity.mLocks, 0);
}

TEST_F(NetworkToolUIDrag, ANegativeCostIsNeverWithdrawn)
{
    mTool.mCost = -500;
    Drag({{2, 2}, {2, 6}});
    // The cost is raised to 0 and the withdrawal still made. Taking -500 would add 500 to the
    // funds.
    EXPECT_EQ(mBudget.mWithdrawals, std::vector<int64>{0});
    EXPECT_EQ(mBudget.mFunds, 10000);
}

TEST_F(NetworkToolUIDrag, ATwoCellWidePenStartsOnTheCellBeforeTheStart)
{
    mTool.mPenWidth = 2;
    const struct
    {
        tCell start;
        std::vector<tCell> moves;
        // The expected first anchor after each move. It begins one cell back on both axes, (9, 9)
        // for a start at (10, 10), and one cell of travel leaves it there. Once the drag runs two
        // cells along x, z returns to the start's own 10 and x stays one back. A start at 0 stays
        // at 0 on that axis instead of wrapping round.
        std::vector<tCell> firstAnchors;
    } cases[] = {
        {{10, 10}, {{10, 10}, {11, 10}, {12, 10}}, {{9, 9}, {9, 9}, {9, 10}}},
        {{0, 10}, {{0, 10}, {3, 10}}, {{0, 9}, {0, 10}}},
        {{5, 0}, {{5, 0}, {5, 3}}, {{4, 0}, {5, 0}}},
    };
    for (const auto& c : cases)
    {
        mUI->OnMouseDownL(int(c.start.x), int(c.start.z), 0);
        for (size_t i = 0; i < c.moves.size(); ++i)
        {
            mUI->OnMouseMove(int(c.moves[i].x), int(c.moves[i].z), 0);
            EXPECT_EQ(mUI->Anchors().front(), c.firstAnchors[i])
                << "start " << c.start.x << "," << c.start.z << " move " << i;
            EXPECT_EQ(mTool.mLines.back().first, c.firstAnchors[i]) << "the line starts there";
        }
        // Ends the drag without a release, so the next case starts afresh and nothing is built.
        mUI->CancelInput();
    }
}

TEST_F(NetworkToolUIDrag, TheDragDirectionIsTheOctantOfTheLastThreeCells)
{
    const struct
    {
        std::vector<tCell> cells;
        // Eighths of a turn counted from 0 towards smaller z, through 2 at larger x and 4 at
        // larger z, to 6 at smaller x. Cells (5, 5), (6, 7), (6, 8) move by (1, 3) in all, which
        // is nearer to straight than diagonal, hence 4. Two cells are too few and a path back to
        // its start has no direction, so both give -1.
        int32 direction;
    } cases[] = {
        {{{5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}}, 4},
        {{{5, 5}, {5, 4}, {5, 3}}, 0},
        {{{5, 5}, {6, 5}, {7, 5}}, 2},
        {{{5, 5}, {4, 5}, {3, 5}}, 6},
        {{{5, 5}, {6, 4}, {7, 3}}, 1},
        {{{5, 5}, {4, 6}, {3, 7}}, 5},
        {{{5, 5}, {6, 6}, {7, 7}}, 3},
        {{{5, 5}, {6, 7}, {6, 8}}, 4},
        {{{5, 5}, {5, 6}}, -1},
        {{{5, 5}, {5, 6}, {5, 5}}, -1},
    };
    for (const auto& c : cases)
    {
        // The direction is read from the cells the tool reports, so no mouse drag is needed.
        mTool.mDraggedCells = c.cells;
        EXPECT_EQ(mUI->LastDragDirection(), c.direction) << "cells " << c.cells.size();
    }
}

TEST_F(NetworkToolUIDrag, MissedPicksAndStrayButtonsStartNothingAndChargeNothing)
{
    EXPECT_FALSE(mUI->OnMouseUpL(3, 3, 0)) << "a release without a press";
    EXPECT_FALSE(mUI->OnMouseMove(3, 3, 0));
    // The terrain pick at this point fails, so the press has no start cell.
    mView.mMisses = {{7, 7}};
    EXPECT_TRUE(mUI->OnMouseDownL(7, 7, 0)) << "handled, though nothing starts";
    EXPECT_FALSE(mUI->IsActive());
    EXPECT_EQ(mCity.mLocks, 0);
    EXPECT_FALSE(mUI->OnMouseUpL(7, 7, 0));
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
    EXPECT_TRUE(mSound->mPosted.empty());

    // Without a view the press is left unhandled, unlike the miss above, which is swallowed.
    mUI->AttachToView(nullptr);
    EXPECT_FALSE(mUI->OnMouseDownL(2, 2, 0)) << "no view";
    EXPECT_TRUE(mTool.mLines.empty());
}

TEST_F(NetworkToolUIDrag, ANewPressAbortsTheDragUnderWay)
{
    mUI->OnMouseDownL(2, 2, 0);
    mUI->OnMouseMove(4, 2, 0);
    mUI->OnMouseDownL(8, 8, 0);
    EXPECT_EQ(mCity.mLocks, 1) << "one drag at a time holds the lock";
    // A press puts both anchors on the pressed cell; nothing of the drag from (2, 2) remains.
    EXPECT_EQ(mUI->Anchors(), (std::vector<tCell>{{8, 8}, {8, 8}}));
    // The button is still down, so Shutdown itself has to give the lock back.
    mUI->Shutdown();
    EXPECT_EQ(mCity.mLocks, 0);
    EXPECT_FALSE(mTicks->FindTickableObject(mUI.operator->(), 255)) << "no more ticks after Shutdown";
}

TEST_F(NetworkToolUIDrag, WhileDraggingPicksStayWithinFiftyMetresOfTheStart)
{
    // Screen points are real pixels here: the picks come from the camera.
    mView.mGroundHeight = 100;
    // The start lies at 100, so picks may reach 150; this one at 400 is over the limit and must be
    // replaced by the point where the pixel's ray meets the plane at 150.
    mView.mHeights[{330, 250}] = 400;
    mView.mMisses = {{300, 200}};
    mUI->OnMouseDownL(320, 240, 0);
    mUI->OnMouseMove(330, 250, 0);
    float point[3] = {};
    ASSERT_TRUE(GetViewportPointIntersectionWithPlane(&mView, 330, 250, 150, point));
    // Dividing by the cell width and dropping the fraction gives the cell: 40 / 16 = 2.5 lies in
    // cell 2.
    const tCell clamped{uint32(point[0] / 16), uint32(point[2] / 16)};
    EXPECT_EQ(mUI->Anchors().back(), clamped) << "the pick lowered to the plane 50 m above the start";
    mUI->OnMouseMove(300, 200, 0);
    ASSERT_TRUE(GetViewportPointIntersectionWithPlane(&mView, 300, 200, 150, point));
    EXPECT_EQ(mUI->Anchors().back(), (tCell{uint32(point[0] / 16), uint32(point[2] / 16)}))
        << "a miss uses the plane at the last height";
}

TEST_F(NetworkToolUIDrag, APlanePointProjectsBackOntoItsPixel)
{
    for (const float height : {0.0f, 60.0f, -30.0f})
    {
        float world[3] = {2000, height, 2100};
        // The projection overwrites its argument, so it works on a copy and world stays for the
        // comparison.
        float pixel[3] = {world[0], world[1], world[2]};
        mUtilities.ProjectPointToViewportCoordinates(pixel);
        float point[3] = {};
        ASSERT_TRUE(
            GetViewportPointIntersectionWithPlane(&mView, int(pixel[0]), int(pixel[1]), height, point));
        // Pixels are whole: the point may lie a pixel's width away.
        const float pixelMetres = mUtilities.ViewportUnitsToWorldUnits(2);
        // The horizontal tolerance allows for the fraction lost in the cast to int. The height
        // gets a tight one, since the point must lie on the plane itself.
        EXPECT_NEAR(point[0], world[0], pixelMetres * 2) << height;
        EXPECT_NEAR(point[1], height, 1e-3) << height;
        EXPECT_NEAR(point[2], world[2], pixelMetres * 2) << height;
    }
    // Without a renderer there is no camera to cast a ray from, so the call reports failure.
    mView.mpRenderer = nullptr;
    float point[3] = {};
    EXPECT_FALSE(GetViewportPointIntersectionWithPlane(&mView, 1, 1, 0, point));
}

TEST_F(NetworkToolUIDrag, TheToolsDataViewShowsWhileItsInterfaceIsEntered)
{
    mTool.mToolView = 0xF0;
    mUI->EnterUI();
    EXPECT_EQ(mDataViews.mShown, std::vector<uint32>{0xF0});
    mUI->LeaveUI();
    EXPECT_TRUE(mDataViews.mShown.empty());
    // A view id of 0 means the tool has no data view, and entering must push nothing.
    mTool.mToolView = 0;
    mUI->EnterUI();
    EXPECT_TRUE(mDataViews.mShown.empty());
}
