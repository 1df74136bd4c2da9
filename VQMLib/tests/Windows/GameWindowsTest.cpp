/*
 * Tests the game's small modal helpers: delays, the check for safe popups, the input flush and
 * pause guards, windows built from scripts and the popup string list. Time comes from a fake clock
 * that moves only when a test moves it. The window manager double calls mOnTurn during a modal
 * run, and there the tests advance the clock, look at state or send input, as the helpers return
 * only when the run is over. The list tests also put a recording grid in place of the real control
 * and copy what it saw on each turn.
 */
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/tests/NullGraphicSystem.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Commands/cVQMAutoFlushInputMessageQueue.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace nGameWindowsTest
{
// The class the list menu creates its grid from; the fake must be registered under the same number
// to be used.
constexpr uint32 kGridClass = 0xDAA6B9BF;

// Seen fills this by position, so the order of the fields here and in its return must stay the
// same.
struct GridSeen
{
    uint32 flags = 0;
    std::vector<std::string> rows;
    std::vector<int32> selected;
    int32 columnWidth = 0;
    int32 rowHeight = 0;
    uint32 id = 0;
};

// The grid control, finding rows under points by the row height alone and
// noting the flags, sizes and selections the list menu asks for.
class cFakeGrid : public cHBWinGrid
{
public:
    using cHBWinGrid::SetFlag;
    // The bits are noted apart from the base class, so the record holds only what was asked for
    // through these two overrides.
    void SetFlag(uint32 bits) override
    {
        mAskedFlags |= bits;
        cHBWinGrid::SetFlag(bits);
    }
    void ClearFlag(uint32 bits) override
    {
        mAskedFlags &= ~bits;
        cHBWinGrid::ClearFlag(bits);
    }
    // Replaces the record, whereas AddCellToSelection appends to it. The record thus shows which
    // call was used: {0, 1} can only end with an added row.
    bool SetSelection(int32 col, int32 row) override
    {
        mSelected = {row};
        return cHBWinGrid::SetSelection(col, row);
    }
    // Only selecting is noted; a row that is deselected stays in the record.
    bool AddCellToSelection(int32 col, int32 row, bool select) override
    {
        if (select)
            mSelected.push_back(row);
        return cHBWinGrid::AddCellToSelection(col, row, select);
    }
    bool SetColumnWidth(int32 first, int32 count, int32 width) override
    {
        mColumnWidth = width;
        return cHBWinGrid::SetColumnWidth(first, count, width);
    }
    bool SetRowHeight(int32 first, int32 count, int32 height) override
    {
        mRowHeight = height;
        return cHBWinGrid::SetRowHeight(first, count, height);
    }
    // The x position is ignored. With a row height of 16, y = 17 gives row 1, and y = 33 gives row
    // 2, which in a list of two has no text and so counts as nothing hit. Until a height is set,
    // the answer is row 0.
    bool DoCursorHitTest(int32, int32 y, CursorHitTestResult& result, CellCoordinates& cell) override
    {
        cell.row = mRowHeight > 0 ? y / mRowHeight : 0;
        cJXString text;
        result = GetCellTextValue(0, cell.row, text) ? kHitCell : kHitNothing;
        return true;
    }
    GridSeen Seen()
    {
        std::vector<std::string> rows;
        cJXString text;
        // The rows end at the first one without a text, so no row count is needed.
        for (int32 row = 0; GetCellTextValue(0, row, text); ++row)
            rows.emplace_back(text.Data(), text.Strlen());
        return {mAskedFlags, rows, mSelected, mColumnWidth, mRowHeight, GetID()};
    }

    uint32 mAskedFlags = 0;
    std::vector<int32> mSelected;
    int32 mColumnWidth = 0;
    int32 mRowHeight = 0;
};

// Safe to call from each SetUp: the static's initialiser runs once in the process. The director is
// static too, as the global director is given its address and outlives a single test.
void RegisterFakeGrid()
{
    struct cGridDirector : cJXCOMDllDirector
    {
        uint32 GetDirectorID() const override { return 0x7E57D4; }
    };
    static const bool sRegistered = []
    {
        static cGridDirector director;
        // The plus turns the lambda into a plain function pointer. The cast names the grid
        // interface as the way to cIHBUnknown.
        director.AddCls(
            kGridClass, +[]() -> cIHBUnknown* { return static_cast<cIHBWinGrid*>(new cFakeGrid); });
        JXGetCOMDllDirector()->AddDirector(&director);
        return true;
    }();
    (void)sRegistered;
}

// In milliseconds. It is never set back between tests, so only differences may be relied on.
uint64 sNow = 1000;
uint64 FakeNow()
{
    return sNow;
}

class cLockedCity : public cFakeCity
{
public:
    uint32 UIGetLockCount() const override { return mLocks; }
    uint32 mLocks = 0;
};

// The count is pauses less resumes: 0 is balanced, and a resume too many would make it negative.
class cCountingGraphics : public cNullGraphicSystem
{
public:
    void PauseDraw() override { ++mPauses; }
    void UnpauseDraw() override { --mPauses; }
    int mPauses = 0;
};

class GameWindows : public ::testing::Test
{
protected:
    // The clock is replaced before the framework starts, so timers made from here on read the fake
    // time.
    void SetUp() override
    {
        cJXTimer::SetTickSource(&FakeNow);
        ASSERT_TRUE(mFramework.Start(mServer));
        ASSERT_TRUE(mFramework.Start(mManager));
        mMain = mManager->GetMainWindow();
        ASSERT_NE(mMain, nullptr);
        mMain->SetArea(0, 0, 640, 480);
    }
    // The city, simulator and graphics belong to the test's body and are gone by now, so their
    // pointers must not reach the next test. The real tick source comes back as well.
    void TearDown() override
    {
        cJXTimer::SetTickSource(nullptr);
        WL::spCity = nullptr;
        WL::spSimulator = nullptr;
        WL::spGS = nullptr;
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer> mServer{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cIHBWin* mMain = nullptr;
};

TEST_F(GameWindows, RepaintDelaysCountTheInitialisationAsTheFirstRepaint)
{
    const struct
    {
        uint32 value;
        int repaints;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}};
    // Initialising uses up one of the count: 3 leaves 2 repaints, 1 leaves none, and 0 gives none
    // either.
    for (const auto& each : cases)
    {
        mManager->mRepaints = 0;
        VQMGameDelay(each.value, false);
        EXPECT_EQ(mManager->mRepaints, each.repaints) << each.value;
        EXPECT_TRUE(mManager->mQueue.empty()) << "one end per run";
        // The delay's window must have left the main window by the time the call returns.
        EXPECT_EQ(mMain->GetChildCount(), 0u);
    }
}

TEST_F(GameWindows, TimeDelaysEndOnTheFirstRepaintAfterTheTime)
{
    // Time passes only here, 30 ms a turn, so the delay is stepped over and not met exactly: 90 is
    // too early and 120 ends it.
    mManager->mOnTurn = [](cIHBWin&, int) { sNow += 30; };
    VQMGameDelay(100, true);
    EXPECT_EQ(mManager->mRepaints, 4) << "at 30, 60, 90 and 120 ms";
    EXPECT_TRUE(mManager->mQueue.empty());
}

TEST_F(GameWindows, PopupsAreSafeOnlyWithAnUnlockedCityAndNoModalWindow)
{
    EXPECT_FALSE(VQMGetPopupModalDialogsSafe()) << "no city";
    cLockedCity city;
    WL::spCity = &city;
    EXPECT_TRUE(VQMGetPopupModalDialogsSafe());
    city.mLocks = 1;
    EXPECT_FALSE(VQMGetPopupModalDialogsSafe());
    city.mLocks = 0;

    // Starts as true, so a false at the end proves that the handler ran. The city is unlocked
    // again by now, which leaves the modal window as the only reason.
    bool safeWhileModal = true;
    mManager->mOnTurn = [&](cIHBWin&, int) { safeWhileModal = VQMGetPopupModalDialogsSafe(); };
    VQMGameDelay(2, false);
    EXPECT_FALSE(safeWhileModal);
}

TEST_F(GameWindows, TheFlushGuardFlushesAtMostOncePerInterval)
{
    {
        // Only 100 of the 500 ms pass, so the guard's end must not flush.
        cVQMAutoFlushInputMessageQueue guard(500);
        sNow += 100;
    }
    EXPECT_EQ(mManager->mFlushes, 0);
    {
        cVQMAutoFlushInputMessageQueue guard(500);
        sNow += 500;
        guard.Flush();
        EXPECT_EQ(mManager->mFlushes, 1);
        sNow += 499;
        guard.Flush();
        EXPECT_EQ(mManager->mFlushes, 1) << "the interval starts again at each flush";
        // Completes 500 ms since the last flush, so this time the guard's end flushes, which makes
        // two.
        sNow += 1;
    }
    EXPECT_EQ(mManager->mFlushes, 2);
}

TEST_F(GameWindows, AGamePauseGuardPausesAndResumesExactlyItsParts)
{
    cFakeSimulator simulator;
    WL::spSimulator = &simulator;
    cJXAutoRefCount<cCountingGraphics> graphics(new cCountingGraphics);
    WL::spGS = graphics;
    cJXAutoRefCount<cFakeAnimationTicks> ticks(new cFakeAnimationTicks);
    ASSERT_TRUE(mFramework->AddSystemService(ticks));
    {
        // The flags choose the parts to pause. The counts are checked inside the block, since a 0
        // afterwards would look the same had nothing been paused.
        cVQMAutoGamePause pause(false, true, true, false);
        EXPECT_EQ(ticks->mPauses, 1);
        EXPECT_EQ(simulator.mPauses, 1);
        EXPECT_EQ(graphics->mPauses, 0);
    }
    EXPECT_EQ(ticks->mPauses, 0);
    EXPECT_EQ(simulator.mPauses, 0);
    mFramework->RemoveSystemService(ticks);
}

// Builds nothing, remembering what it was asked for.
class cAskedUIScripts : public cNullUIScripts
{
public:
    cIHBWin* CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id) override
    {
        mAsked.push_back({key, parent, id});
        return nullptr;
    }
    // Reports success although no window is made, so the test can tell the service's answer from
    // the failure given without a service.
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        mAsked.push_back({key, parent, id});
        mIID = iid;
        *out = nullptr;
        return true;
    }

    struct Asked
    {
        cHBPersistResourceKey key;
        cIHBWin* parent;
        uint32 id;
        // Lets the test compare the whole list of requests at once, key, parent and ID together.
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> mAsked;
    uint32 mIID = 0;
};

TEST_F(GameWindows, LayoutWindowsComeFromTheUIScriptServiceWhenThereIsOne)
{
    void* out = nullptr;
    const cHBPersistResourceKey key(0, 0x96A006B0, 5);
    EXPECT_EQ(VQMCreateWindowFromScript(key, mMain, 3), nullptr);
    EXPECT_FALSE(VQMCreateWindowFromScript(5, mMain, 3, 0x1234, &out));

    cJXAutoRefCount<cAskedUIScripts> scripts(new cAskedUIScripts);
    ASSERT_TRUE(mFramework.Start(scripts));
    // Null again, but now because the fake builds nothing; the recorded requests show that the
    // service was asked.
    EXPECT_EQ(VQMCreateWindowFromScript(key, mMain, 3), nullptr);
    // The bare number 5 must become the same full key as above, with type 0 and the same group, as
    // the expected list shows.
    EXPECT_TRUE(VQMCreateWindowFromScript(5, nullptr, 4, 0x1234, &out));
    EXPECT_EQ(scripts->mAsked, (std::vector<cAskedUIScripts::Asked>{{key, mMain, 3}, {key, nullptr, 4}}));
    EXPECT_EQ(scripts->mIID, 0x1234u);
}

class PopupList : public GameWindows
{
protected:
    // Needs the DejaVu Sans file on the machine; without it an ASSERT stops the test before its
    // body. The row height is measured from the font, so the expected areas don't depend on its
    // exact metrics.
    void SetUp() override
    {
        GameWindows::SetUp();
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        RegisterFakeGrid();
        ASSERT_TRUE(mFramework.Start(mFonts));
        ASSERT_TRUE(mFonts->AddFont(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
        cIHBFont* font = mFonts->FontAcquire(cJXString("DejaVu Sans"), 0, 14, 0, true);
        ASSERT_NE(font, nullptr);
        mRowHeight = font->CharHeight("A", 1);
        mFonts->FontRelease(font);
        ASSERT_GT(mRowHeight, 0);
        // The grid as shown and after each input; it is gone once the run ends.
        mManager->mOnTurn = [this](cIHBWin& window, int turn)
        {
            // Turn 0 comes before the first input, so this is the area as the menu first placed
            // it.
            if (turn == 0)
                mShown = window.GetArea();
            // Input number n is sent on turn n; turns past the end send nothing.
            if (turn < int(mInput.size()))
                window.DoMessage(mInput[size_t(turn)]);
            // Overwritten on each turn, so the last state remains. The cast to a reference throws
            // if the window isn't the fake grid.
            mGrid = dynamic_cast<cFakeGrid&>(window).Seen();
        };
    }
    // COM is shut down while the framework is still running, before the base fixture cleans up.
    void TearDown() override
    {
        mFramework->GetCOMObject()->RealShutdown();
        GameWindows::TearDown();
    }

    // The text starts as "old", so an empty string afterwards shows that the menu cleared it and
    // didn't just leave it alone.
    int Choose(int x, int y, std::vector<cHBMessage> input, cIHBWin* parent = nullptr)
    {
        mInput = std::move(input);
        mChosen.FromChar("old");
        return VQMDoPopupStringListMenu(parent, x, y, mItems, &mChosen, 77);
    }
    static cHBMessage Key(uint32 key) { return {cHBMessage::KeyDown, key, 0, 0}; }
    // The position is relative to the grid, not to the screen.
    static cHBMessage Release(int32 x, int32 y) { return cHBMessage::Mouse(cHBMessage::MouseUpL, x, y, 0); }

    cJXAutoRefCount<cHBFontSys> mFonts{new cHBFontSys};
    int32 mRowHeight = 0;
    std::vector<cJXString> mItems{cJXString("Alpha"), cJXString("Beta")};
    std::vector<cHBMessage> mInput;
    cJXRect mShown;
    GridSeen mGrid;
    cJXString mChosen;
};

TEST_F(PopupList, ShowsBelowThePointOrCutToTheSpaceLeftAndStaysOnTheWindow)
{
    // Two rows and 8 pixels besides. At x = 600 the list would end at 712, so it moves left to 640
    // - 4 - 112 = 524. In a window 100 wide the same sum gives -16, and the left edge is held at
    // 4.
    const int32 fullHeight = 8 + 2 * mRowHeight;
    const struct
    {
        int x;
        int y;
        int32 mainWidth;
        cJXRect area;
        bool cut;
    } cases[] = {
        {50, 60, 640, {50, 60, 50 + 112, 60 + fullHeight}, false},
        // Cut to the space left and widened for the scroll bar.
        {50, 470, 640, {50, 470, 50 + 120, 480}, true},
        // A point below the window gives an empty list, not a negative one.
        {50, 500, 640, {50, 500, 50 + 120, 500}, true},
        // Ends 4 pixels before the right edge...
        {600, 60, 640, {524, 60, 524 + 112, 60 + fullHeight}, false},
        // ...but never left of the window.
        {50, 60, 100, {4, 60, 4 + 112, 60 + fullHeight}, false},
    };
    for (const auto& each : cases)
    {
        mMain->SetArea(0, 0, each.mainWidth, 480);
        EXPECT_EQ(Choose(each.x, each.y, {Key(27)}), -1);
        EXPECT_EQ(mShown, each.area) << each.x << ", " << each.y;
        // The scroll bar is asked for only when the rows don't fit; the column stays 106 wide in
        // either case.
        EXPECT_EQ((mGrid.flags & cIHBWinGrid::kVerticalScrollBar) != 0, each.cut);
        EXPECT_EQ(mGrid.columnWidth, 106);
        EXPECT_EQ(mGrid.rowHeight, mRowHeight);
        EXPECT_EQ(mGrid.rows, (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(mGrid.id, 77u);
    }
}

TEST_F(PopupList, PositionsWithinAParentBecomeScreenPositions)
{
    auto* parent = new cHBWin;
    parent->SetArea(10, 20, 110, 120);
    ASSERT_TRUE(mMain->ChildAdd(parent));
    Choose(5, 5, {Key(27)}, parent);
    // The parent's corner at 10, 20 is added to the point 5, 5.
    EXPECT_EQ(mShown.left, 15);
    EXPECT_EQ(mShown.top, 25);
}

TEST_F(PopupList, AReleaseOnARowChoosesItAndOtherInputIsTakenOrDismisses)
{
    // Keys other than Escape and releases inside but off the rows change
    // nothing; a release on a row chooses it.
    const int32 belowRows = 2 * mRowHeight + 1;
    // The first release lands on row 2, which doesn't exist, and the list stays open. The second,
    // one pixel into row 1, chooses "Beta".
    EXPECT_EQ(Choose(50, 60, {Key('A'), Release(5, belowRows), Release(5, mRowHeight + 1)}), 1);
    EXPECT_STREQ(mChosen.ToChar(), "Beta");
    // Row 0 was selected before the release; choosing adds row 1 to it.
    EXPECT_EQ(mGrid.selected, (std::vector<int32>{0, 1}));

    EXPECT_EQ(Choose(50, 60, {Key(27)}), -1);
    EXPECT_STREQ(mChosen.ToChar(), "");
    // Three pixels left of the grid is outside it, so the release dismisses the list as Escape
    // does.
    EXPECT_EQ(Choose(50, 60, {Release(-3, 5)}), -1);
    EXPECT_STREQ(mChosen.ToChar(), "");
    EXPECT_EQ(mMain->GetChildCount(), 0u);
}

TEST_F(PopupList, NoListWithoutAFont)
{
    mFonts->RemoveFontByFile(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // Without a font the menu gives up before its modal run, hence no repaints, but the old text
    // is still cleared.
    EXPECT_EQ(Choose(50, 60, {Key(27)}), -1);
    EXPECT_STREQ(mChosen.ToChar(), "");
    EXPECT_EQ(mManager->mRepaints, 0);
}
} // namespace nGameWindowsTest
