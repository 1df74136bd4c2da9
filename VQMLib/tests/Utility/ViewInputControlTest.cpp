/*
 * Exercises the base view tool through a probe subclass: its reference count, cursor, mouse
 * capture, place on the view's stack and result sounds. The fixture starts a framework around a
 * window manager that knows two cursors, gives a stack-keeping view one window and publishes the
 * view in WL::spView3D, from where Init takes a reference to it. The counting tests on the fixture
 * compare with a baseline taken in the test, because the fixture and the window manager hold
 * references of their own. Tests without the fixture run with no window and no view.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/CursorWinMgr.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/System/cJXCursor.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/ToolStackView.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
constexpr uint32 kArrowID = 0x1000;
constexpr uint32 kHandID = 0x1001;

// Release returns the count that is left, so the pair gives the count as it was: 2 goes to 3 and
// back to 2. The object must already be held, since on a count of 0 the Release would destroy it.
template <class tPointer> uint32 CountOf(const tPointer& object)
{
    object->AddRef();
    return object->Release();
}

// A tool that reports its shutdowns and its end.
class cProbeTool : public cVQMViewInputControl
{
public:
    // Both targets may be null. They belong to the test and must outlive the tool, as the
    // destructor still writes through one of them.
    explicit cProbeTool(int* shutdowns = nullptr, bool* destroyed = nullptr)
        : mpShutdowns(shutdowns), mpDestroyed(destroyed)
    {
    }
    // Counts calls, including repeated ones, before the base class does the real work of giving up
    // its references.
    bool Shutdown() override
    {
        if (mpShutdowns)
            ++*mpShutdowns;
        return cVQMViewInputControl::Shutdown();
    }
    using cVQMViewInputControl::SetCursorID;

protected:
    // Protected, so a test can't delete a tool or put one on the stack; its life ends through
    // Release.
    ~cProbeTool() override
    {
        if (mpDestroyed)
            *mpDestroyed = true;
    }

private:
    int* mpShutdowns;
    bool* mpDestroyed;
};

// A window manager with two cursors, a view window and the view published.
class ViewInputControl : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test's body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mWindows));
        mWindows->mCursors.AddCursor(mArrow, kArrowID);
        mWindows->mCursors.AddCursor(mHand, kHandID);
        mWindow = new cHBWin(mWindows, nullptr);
        mWindows->AddWindowToValidList(mWindow);
        mView.mpWindow = mWindow;
        WL::spView3D = &mView;
    }
    // The view goes first, so that tools left on it are shut down while it is still published. The
    // pointers are then cleared because they would outlast the fixture's objects.
    void TearDown() override
    {
        mView.Clear();
        WL::spView3D = nullptr;
        WL::spSS = nullptr;
    }

    // The tool comes back with its window set but not initialised. The cursor ID is only recorded
    // here; Init loads the cursor.
    cJXAutoRefCount<cProbeTool> NewTool(uint32 cursorID = 0)
    {
        cJXAutoRefCount<cProbeTool> tool(new cProbeTool);
        tool->SetCursorID(cursorID);
        tool->SetWindow(mWindow);
        return tool;
    }

    // Members are destroyed from the last to the first: the view, whose destructor clears its
    // tools, goes before the window, and the framework goes last.
    TestFramework mFramework;
    cJXAutoRefCount<cCursorWinMgr> mWindows{new cCursorWinMgr};
    cJXAutoRefCount<cJXCursor> mArrow{new cJXCursor};
    cJXAutoRefCount<cJXCursor> mHand{new cJXCursor};
    cJXAutoRefCount<cHBWin> mWindow;
    cToolStackView mView;
};
} // namespace

TEST(ViewInputControlCounting, ReleaseBelowTwoShutsDownAndDestroysOnce)
{
    // A new tool starts at a count of 0, so the first case releases a tool nobody holds. It must
    // end just as one with a single reference does.
    for (const int extraReferences : {0, 1, 2})
    {
        int shutdowns = 0;
        bool destroyed = false;
        cProbeTool* tool = new cProbeTool(&shutdowns, &destroyed);
        for (int i = 0; i < extraReferences; ++i)
            tool->AddRef();
        // Runs only for two references: the first Release returns 1 and must leave the tool alive
        // for the final one below.
        for (int i = extraReferences; i > 1; --i)
            EXPECT_EQ(tool->Release(), uint32(i - 1));
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(tool->Release(), 0u) << extraReferences;
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(shutdowns, 1);
    }
}

TEST(ViewInputControlCounting, AnswersItsOwnInterfacesWithAReference)
{
    cJXAutoRefCount<cProbeTool> tool(new cProbeTool);
    for (const uint32 iid : {cIHBUnknown::kIID, cIVQMViewInputControl::kIID})
    {
        void* out = nullptr;
        ASSERT_TRUE(tool->QueryInterface(iid, &out));
        EXPECT_EQ(out, static_cast<cIVQMViewInputControl*>(tool));
        // One reference is the smart pointer's and one came from QueryInterface, which the next
        // line gives back.
        EXPECT_EQ(CountOf(tool), 2u);
        tool->Release();
    }
    void* out = nullptr;
    EXPECT_FALSE(tool->QueryInterface(0x12345678, &out));
    EXPECT_EQ(out, nullptr);
}

TEST(ViewInputControlDefaults, LetEveryEventPass)
{
    cJXAutoRefCount<cProbeTool> tool(new cProbeTool);
    cIVQMViewInputControl& control = *tool;
    // The chain stops at the first call that returns true, so a false result proves that all ten
    // handlers were called and passed.
    EXPECT_FALSE(control.OnCharacter('a') || control.OnKeyDown(65, 0) || control.OnKeyUp(65, 0) ||
                 control.OnMouseDownL(1, 2, 0) || control.OnMouseDownR(1, 2, 0) ||
                 control.OnMouseUpL(1, 2, 0) || control.OnMouseUpR(1, 2, 0) || control.OnMouseMove(1, 2, 0) ||
                 control.OnMouseWheel(1, 2, 0, 120) || control.OnMouseExit());
    EXPECT_FALSE(control.IsSelfScrollingView());
    EXPECT_TRUE(control.ShouldStack());
    for (const uint32 key : {0u, 13u, 27u, 65u, 0xFFFFFFFFu})
        EXPECT_TRUE(tool->IsKeyToBePassed(key, 0xFF)) << key;
    control.SetID(0x1234);
    EXPECT_EQ(control.GetID(), 0x1234u);
}

TEST(ViewInputControlDefaults, WithoutWindowOrViewNothingHappens)
{
    cJXAutoRefCount<cProbeTool> tool(new cProbeTool);
    EXPECT_FALSE(tool->AmCapturing());
    EXPECT_FALSE(tool->SetCapture());
    EXPECT_FALSE(tool->ReleaseCapture());
    // Init succeeds with neither window nor view, and the second Shutdown below finds nothing left
    // to give up and still succeeds.
    EXPECT_TRUE(tool->Init());
    EXPECT_FALSE(tool->IsOnTop());
    tool->EndInput();
    EXPECT_TRUE(tool->Shutdown());
    EXPECT_TRUE(tool->Shutdown());
}

TEST_F(ViewInputControl, InitLoadsAndShowsTheCursorAndTakesReferencesOnce)
{
    cJXAutoRefCount<cProbeTool> tool = NewTool(kHandID);
    const uint32 viewBefore = mView.mRefCount;
    const uint32 windowsBefore = CountOf(mWindows);
    ASSERT_TRUE(tool->Init());
    // Taken after the first Init, so it includes the tool's own reference. The second Init must
    // leave it alone, and Shutdown must bring it down by one.
    const uint32 handHeld = CountOf(mHand);
    ASSERT_TRUE(tool->Init());
    EXPECT_EQ(tool->GetCursor(), mHand);
    EXPECT_EQ(mWindows->mCursors.GetCursor(), mHand) << "shown on the window";
    EXPECT_EQ(CountOf(mHand), handHeld);
    EXPECT_EQ(mView.mRefCount, viewBefore + 1);
    EXPECT_EQ(CountOf(mWindows), windowsBefore + 1);

    ASSERT_TRUE(tool->Shutdown());
    EXPECT_EQ(tool->GetCursor(), nullptr);
    EXPECT_EQ(CountOf(mHand), handHeld - 1);
    EXPECT_EQ(mView.mRefCount, viewBefore);
    EXPECT_EQ(CountOf(mWindows), windowsBefore);
}

TEST_F(ViewInputControl, SettingACursorKeepsTheOldOneWhenUnknownAndCountsOnce)
{
    cJXAutoRefCount<cProbeTool> tool = NewTool(kArrowID);
    ASSERT_TRUE(tool->Init());
    // An unknown ID fails and leaves both the cursor and its recorded ID as they were.
    EXPECT_FALSE(tool->SetCursor(0x9999u));
    EXPECT_EQ(tool->GetCursor(), mArrow);
    EXPECT_EQ(tool->GetCursorID(), kArrowID);

    const uint32 arrowHeld = CountOf(mArrow);
    // The cast chooses the overload that takes a cursor, not an ID. Both overloads are given the
    // cursor already held, which is where a reference could be gained by mistake.
    tool->SetCursor(static_cast<cIHBCursor*>(mArrow));
    EXPECT_TRUE(tool->SetCursor(kArrowID));
    EXPECT_EQ(CountOf(mArrow), arrowHeld) << "the held cursor gains no reference";

    EXPECT_TRUE(tool->SetCursor(kHandID));
    EXPECT_EQ(tool->GetCursor(), mHand);
    EXPECT_EQ(tool->GetCursorID(), kHandID);
    EXPECT_EQ(mWindows->mCursors.GetCursor(), mHand);
}

TEST_F(ViewInputControl, CaptureFollowsTheWindowManager)
{
    cJXAutoRefCount<cProbeTool> tool = NewTool();
    ASSERT_TRUE(tool->Init());
    EXPECT_FALSE(tool->AmCapturing());
    EXPECT_TRUE(tool->SetCapture());
    EXPECT_EQ(mWindows->HBGetCapture(), mWindow);
    EXPECT_TRUE(tool->AmCapturing());
    EXPECT_TRUE(tool->ReleaseCapture());
    EXPECT_FALSE(tool->AmCapturing());
}

TEST_F(ViewInputControl, EndInputRemovesTheToolOnTop)
{
    cJXAutoRefCount<cProbeTool> under = NewTool();
    cJXAutoRefCount<cProbeTool> top = NewTool();
    ASSERT_TRUE(mView.SetCurrentViewInputControl(under, cIVQMView3DWin::kPushControl));
    ASSERT_TRUE(mView.SetCurrentViewInputControl(top, cIVQMView3DWin::kPushControl));
    EXPECT_TRUE(top->IsOnTop());
    EXPECT_FALSE(under->IsOnTop());
    // The tool asks the view to remove it, and the view takes it down. The test's own reference
    // keeps the tool alive for the checks that follow.
    top->EndInput();
    EXPECT_EQ(mView.GetCurrentViewInputControl(), under);
    EXPECT_FALSE(top->IsInitialized());
    EXPECT_TRUE(under->IsOnTop());
}

TEST_F(ViewInputControl, ResultSoundsPlayOnlyWithAnIDAndASoundSystem)
{
    cJXAutoRefCount<cProbeTool> tool = NewTool();
    cJXAutoRefCount<cFakeSndSys> sounds(new cFakeSndSys);
    // No sound system is published yet, so this call must do nothing. Of the four calls only two
    // post: ID 0 means no sound, while -2 is posted as the unsigned 0xFFFFFFFE.
    tool->PlayResultSound(7);
    WL::spSS = sounds;
    tool->PlayResultSound(0);
    tool->PlayResultSound(7);
    tool->PlayResultSound(-2);
    const std::vector<std::array<uint32, 5>> expected{{1, 7, 0, 0, 0}, {1, 0xFFFFFFFE, 0, 0, 0}};
    EXPECT_EQ(sounds->mPosted, expected);
}
