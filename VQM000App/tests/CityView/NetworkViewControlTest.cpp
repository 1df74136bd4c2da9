/*
 * Sends mouse, key and message calls straight to the input control of a network tool and checks
 * what reaches the fixture's fakes: the network manager, the tool, the view, the budget and the
 * effects. The tests initialise the control first, then play a press, moves and a release in that
 * order. Whether a drag survived shows in two places: the UI stays active during it, and the
 * release adds a real placement.
 */
#include "VQM000App/CityView/Window/cJXMessage2ChangeInputControl.h"
#include "VQM000App/tests/CityView/NetworkViewControlFixture.h"

#include <gtest/gtest.h>

namespace
{
using cNotingNetworkControl = cCursorNotingControl<cVQMViewInputControlNetworkTool>;

constexpr uint32 kLeftButton = cVQMViewInputControlNetworkTool::kLeftButtonFlag;
constexpr uint32 kEscape = cVQMViewInputControlNetworkTool::kEscapeKey;

// Another tool of the city view, known only by its ID.
class cOtherControl : public cVQMViewInputControl
{
};
} // namespace

class NetworkViewControl : public NetworkViewControlFixture
{
protected:
    // Makes the control the view's current one, because it turns Escape down when the view does
    // not hold it as current.
    NetworkViewControl()
    {
        mControl->SetWindow(mViewWindow);
        mControlView.mpCurrent = mControl;
    }
    ~NetworkViewControl() override
    {
        // The view sits in the base fixture and outlives mControl, so its pointer is cleared
        // before the reference is dropped.
        mControlView.mpCurrent = nullptr;
        mControl = nullptr;
    }

    cIVQMNetworkToolUI& UI() const { return *mControl->GetUI(); }
    // Follows the press with a move at the same point and the button still held, so the control
    // has seen the starting cell before DragTo goes elsewhere.
    void Press(int x, int y)
    {
        mControl->OnMouseDownL(x, y, kLeftButton);
        mControl->OnMouseMove(x, y, kLeftButton);
    }
    void DragTo(int x, int y) { mControl->OnMouseMove(x, y, kLeftButton); }
    void Announce(cIVQMViewInputControl* current)
    {
        cJXAutoRefCount<cJXMessage2ChangeInputControl> change(
            new cJXMessage2ChangeInputControl(nullptr, current));
        mControl->DoMessage(change);
    }

    cJXAutoRefCount<cNotingNetworkControl> mControl{new cNotingNetworkControl(cIVQMNetworkManager::kRoad)};
};

TEST_F(NetworkViewControl, InitMakesItsOwnToolOfItsTypeAndTakesTheToolsIDs)
{
    ASSERT_TRUE(mControl->Init());
    EXPECT_EQ(mNetworks.mRequests,
              (std::vector<std::pair<uint32, bool>>{{cIVQMNetworkManager::kRoad, true}}));
    EXPECT_EQ(mControl->GetTool(), &mHandingTool);
    ASSERT_NE(mControl->GetUI(), nullptr);
    EXPECT_EQ(mControl->GetID(), cHandingNetworkTool::kControlID);
    EXPECT_EQ(mControl->GetCursorID(), cHandingNetworkTool::kCursorID);
    EXPECT_NE(Effect(cVQMNetworkCellCursor::kOutlineEffectName), nullptr);
    EXPECT_TRUE(mControl->Init()) << "a second Init changes nothing";
    EXPECT_EQ(mNetworks.mRequests.size(), 1u);
}

TEST_F(NetworkViewControl, InitFailsWhenTheToolCannotBeMade)
{
    mNetworks.mpTool = nullptr;
    EXPECT_FALSE(mControl->Init());
    EXPECT_EQ(mControl->GetUI(), nullptr);
    EXPECT_FALSE(mControl->OnMouseDownL(1, 1, kLeftButton)) << "an uninitialised control ignores the mouse";
    EXPECT_FALSE(mControl->OnMouseMove(1, 1, kLeftButton));
}

TEST_F(NetworkViewControl, EscapeCancelsAPlacementAndASecondEscapeEndsTheTool)
{
    ASSERT_TRUE(mControl->Init());
    Press(1, 1);
    DragTo(4, 1);
    ASSERT_TRUE(UI().IsActive());
    // The first Escape only gives up the placement and leaves the control in the view; the removal
    // count moves on the second one, when nothing is being placed.
    EXPECT_TRUE(mControl->OnKeyDown(kEscape, 0));
    EXPECT_FALSE(UI().IsActive());
    EXPECT_EQ(mControlView.mRemovals, 0);
    EXPECT_TRUE(mControl->OnKeyDown(kEscape, 0));
    EXPECT_EQ(mControlView.mRemovals, 1);
    mControl->OnMouseUpL(4, 1, 0);
    EXPECT_TRUE(mHandingTool.RealPlacements().empty());

    EXPECT_FALSE(mControl->OnKeyDown('A', 0));
    mControlView.mpCurrent = nullptr;
    EXPECT_FALSE(mControl->OnKeyDown(kEscape, 0)) << "only the tool on top takes Escape";
    EXPECT_EQ(mControlView.mRemovals, 1);
}

TEST_F(NetworkViewControl, AButtonReleasedOutsideTheViewCancelsTheDrag)
{
    ASSERT_TRUE(mControl->Init());
    Press(1, 1);
    DragTo(3, 1);
    // Flags of 0 mean that the button came up where the control got no release event, so the drag
    // from (1, 1) is dropped and the late release neither builds nor charges.
    EXPECT_TRUE(mControl->OnMouseMove(4, 1, 0)) << "a move without the button";
    EXPECT_FALSE(UI().IsActive());
    mControl->OnMouseUpL(4, 1, 0);
    EXPECT_TRUE(mHandingTool.RealPlacements().empty());
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
}

TEST_F(NetworkViewControl, AnotherCurrentToolCancelsTheDragExceptTheCityScroll)
{
    cJXAutoRefCount<cOtherControl> other(new cOtherControl);
    const struct
    {
        uint32 otherID;
        bool announceSelf;
        bool cancels;
    } cases[] = {
        {cVQMViewInputControlNetworkTool::kCityScrollControlID, false, false},
        {0x12345678, true, false},
        {0x12345678, false, true},
    };
    ASSERT_TRUE(mControl->Init());
    for (const auto& c : cases)
    {
        // The last two rows share an ID and differ in the pointer announced, so it takes a
        // different control to cancel, and then only when its ID is not the city scroll's.
        other->SetID(c.otherID);
        Press(1, 1);
        DragTo(3, 1);
        Announce(c.announceSelf ? static_cast<cIVQMViewInputControl*>(mControl) : other);
        EXPECT_EQ(UI().IsActive(), !c.cancels) << std::hex << c.otherID;
        EXPECT_EQ(mControl->IsMouseDown(), !c.cancels);
        mControl->OnMouseUpL(3, 1, kLeftButton);
    }
    // Rows one and two build on release, row three has nothing left to build: 1 + 1 + 0 = 2.
    EXPECT_EQ(mHandingTool.RealPlacements().size(), 2u) << "the drags not cancelled were built";
}

TEST_F(NetworkViewControl, TheOutlineCoversThePensWidthAroundTheCellUnderTheCursor)
{
    // A pen of 1 covers cell (6, 2) itself. A pen of 2 is 32 m wide and centres on the cell's low
    // corner (96, 32), so it spans x 80 to 112 and z 16 to 48, which is cells 5 to 6 and 1 to 2.
    const struct
    {
        int penWidth;
        float x, z, scale;
    } cases[] = {{1, 104, 40, 16}, {2, 96, 32, 32}};
    mControlView.mGroundHeight = 7;
    ASSERT_TRUE(mControl->Init());
    const cFakeVisualEffect* outline = Effect(cVQMNetworkCellCursor::kOutlineEffectName);
    ASSERT_NE(outline, nullptr);
    for (const auto& c : cases)
    {
        mHandingTool.mPenWidth = c.penWidth;
        // Leaving for cell (0, 0) first makes the next move enter (6, 2) anew after the pen width
        // has changed.
        mControl->OnMouseMove(0, 0, 0);
        // Cell (6, 2) has its centre at (104, 40).
        mControl->OnMouseMove(6, 2, 0);
        const cQ3DTransform& placed = outline->mSourceTransform;
        EXPECT_EQ(placed.translation.x, c.x);
        EXPECT_EQ(placed.translation.y, 7.0f);
        EXPECT_EQ(placed.translation.z, c.z);
        EXPECT_EQ(placed.scale, c.scale);
        EXPECT_EQ(placed.partMask, cQ3DTransform::kTranslation | cQ3DTransform::kScale);
        EXPECT_TRUE(outline->mStarted);
    }
}

TEST_F(NetworkViewControl, TheOutlineHidesDuringADragAndWhenThePickMisses)
{
    ASSERT_TRUE(mControl->Init());
    const cFakeVisualEffect* outline = Effect(cVQMNetworkCellCursor::kOutlineEffectName);
    ASSERT_NE(outline, nullptr);
    mControl->OnMouseMove(2, 2, 0);
    ASSERT_TRUE(outline->mStarted);
    mControlView.mMisses = {{9, 9}};
    mControl->OnMouseMove(9, 9, 0);
    EXPECT_FALSE(outline->mStarted);
    // 40 is the middle of cell 2, 2 × 16 + 8, from the move before the miss.
    EXPECT_EQ(mControl->CellCursor().LastCursorPoint()[0], 40.0f) << "a miss keeps the last point";
    Press(3, 3);
    EXPECT_FALSE(outline->mStarted);
    DragTo(4, 3);
    EXPECT_FALSE(outline->mStarted);
    mControl->OnMouseUpL(4, 3, kLeftButton);
    EXPECT_TRUE(outline->mStarted);
}

TEST_F(NetworkViewControl, TheCursorPointsAlongTheDragInTheTurnedView)
{
    const struct
    {
        int rotation;
        uint32 offset;
    } cases[] = {{0, 2}, {1, 0}, {3, 4}};
    ASSERT_TRUE(mControl->Init());
    // A road dragged toward +x.
    mHandingTool.mDraggedCells = {{1, 1}, {2, 1}, {3, 1}};
    // The drag runs toward +x in the city in every row; only the view's rotation changes the
    // offset from the base cursor, and the release brings back the plain cursor.
    for (const auto& c : cases)
    {
        mControlView.mRotation = c.rotation;
        Press(1, 1);
        DragTo(3, 1);
        ASSERT_FALSE(mControl->mCursors.empty());
        EXPECT_EQ(mControl->mCursors.back(), cHandingNetworkTool::kDirectionalBase + c.offset) << c.rotation;
        mControl->OnMouseUpL(3, 1, kLeftButton);
        EXPECT_EQ(mControl->mCursors.back(), cHandingNetworkTool::kCursorID);
    }
}

TEST_F(NetworkViewControl, ShutdownLeavesTheViewAndClearsTheFeedback)
{
    ASSERT_TRUE(mControl->Init());
    mControl->OnMouseMove(2, 2, 0);
    mControl->Shutdown();
    EXPECT_EQ(mControl->GetUI(), nullptr);
    EXPECT_EQ(mControl->GetTool(), nullptr);
    EXPECT_EQ(mControlView.mClearedCursorTexts.back(), cVQMViewInputControlNetworkTool::kCursorTextID);
    EXPECT_FALSE(Effect(cVQMNetworkCellCursor::kOutlineEffectName)->mStarted);
}
