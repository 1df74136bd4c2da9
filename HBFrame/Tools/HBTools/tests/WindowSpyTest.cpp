/*
 * Tests the window spy: its hot key, its window tree, the message log and the properties sheet.
 * Key presses are wrapped in a preview message and handed straight to the filter, which opens a
 * spy window; the tests then find that window by its ID and reach its procedure to read the tree.
 * The tree is brought up to date when the windows are painted, so tests call Plot before reading
 * it, and Deliver first if a window was just closed. Logs and sheets are window procedures that
 * OpenViewer puts into a general window of their own.
 */
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/HBWinSpyText.h"
#include "HBFrame/Tools/HBTools/cHBWinProcShowProperties.h"
#include "HBFrame/Tools/HBTools/cHBWinProcSpy.h"
#include "HBFrame/Tools/HBTools/cHBWinProcSpyMessages.h"
#include "HBFrame/Tools/HBTools/cHBWinSpyHotKeyFilter.h"
#include "HBFrame/Tools/HBTools/tests/ToolsTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kShift = cHBMessage::kShift;

// The hot-key filter fed the window manager's key previews by hand; the
// manager notes how modal runs are ended.
struct WindowSpy : ToolsTestBed
{
    // Both names refer to one manager; "ending" keeps the derived type so that tests can read
    // mEnded. Set in the constructor, it is in place before SetUp runs.
    WindowSpy() { windows = ending = new cEndNotingWinMgr; }

    // Offers a key press (or release) wrapped as the manager wraps it.
    bool Press(uint32 key, uint32 flags, uint32 type = cHBMessage::KeyDown)
    {
        // The preview carries the address of this local message as a 64-bit number, so the message
        // must live until DoMessage returns.
        cHBMessage pressed{type, key, flags, 1};
        cHBMessage preview{cHBMessage::KeyPreview, 0, type, uint64(reinterpret_cast<uintptr_t>(&pressed))};
        return filter->DoMessage(nullptr, preview);
    }
    // The spy windows among the window's children (or every child), front first.
    static std::vector<cIHBWin*> SpiesIn(cIHBWin* window, bool everyChild = false)
    {
        std::vector<cIHBWin*> children;
        // The lambda captures nothing, as it is passed as a plain callback, so the vector travels
        // through the data pointer. Returning true continues the enumeration.
        window->EnumChildren(
            cIHBWin::kIID,
            [](cIHBWin*, uint32, void* child, void* data)
            {
                static_cast<std::vector<cIHBWin*>*>(data)->push_back(static_cast<cIHBWin*>(child));
                return true;
            },
            &children);
        // Tests that compare the spy's place with other windows need every child; the rest want
        // just those bearing the spy's ID.
        if (!everyChild)
            std::erase_if(children,
                          [](cIHBWin* child) { return child->GetID() != cHBWinProcSpy::kSpyWindowID; });
        return children;
    }
    // Null when the window is no general window. The cast does not check the procedure's type, so
    // pass only windows found by the spy's ID.
    static cHBWinProcSpy* ProcedureOf(cIHBWin* spy)
    {
        cJXAutoRefCount<cIHBWinGen> general;
        spy->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam());
        return general ? static_cast<cHBWinProcSpy*>(general->GetWinProc()) : nullptr;
    }
    // Lists the windows in the order of the spy's nodes, as of the last rebuild. The argument must
    // be a spy, since its procedure is used without a null check.
    static std::vector<cIHBWin*> TreeOf(cIHBWin* spy)
    {
        std::vector<cIHBWin*> shown;
        for (const cHBWinProcSpy::cWinNode& node : ProcedureOf(spy)->GetNodes())
            shown.push_back(node.window);
        return shown;
    }
    cIHBWin* OpenSpy()
    {
        EXPECT_TRUE(Press(cHBWinSpyHotKeyFilter::kKeyPause, kShift));
        const std::vector<cIHBWin*> spies = SpiesIn(main);
        // The list runs front to back, so with several spies open this is the rearmost one.
        return spies.empty() ? nullptr : spies.back();
    }
    // A general window with the procedure, shown under the main window.
    cIHBWin* OpenViewer(cIHBWinProc* procedure)
    {
        cHBWinGen* viewer = new cHBWinGen;
        // Set before the window is added, so the procedure is already there when the window joins
        // its parent.
        viewer->SetWinProc(procedure);
        main->ChildAdd(viewer);
        return viewer;
    }
    // A missing grid reads as an empty string, so an expectation fails where a null pointer would
    // have crashed.
    static std::string Cell(cIHBWinGrid* grid, int32 column, int32 row)
    {
        cJXString text;
        if (grid)
            grid->GetCellTextValue(column, row, text);
        return text.ToChar();
    }

    cEndNotingWinMgr* ending = nullptr;
    cJXAutoRefCount<cHBWinSpyHotKeyFilter> filter{new cHBWinSpyHotKeyFilter};
};

// Needs no fixture: IsHotKey is static and judges the message alone.
TEST(WindowSpyHotKey, IsShiftWithPauseOrCancelPressed)
{
    struct tCase
    {
        uint32 type;
        uint32 key;
        uint32 flags;
        bool hot;
    };
    // Shift must be down and further modifiers do no harm, as the row with Control shows.
    // Releasing the key, or pressing it without Shift, does not count.
    const tCase cases[] = {
        {cHBMessage::KeyDown, cHBWinSpyHotKeyFilter::kKeyPause, kShift, true},
        {cHBMessage::KeyDown, cHBWinSpyHotKeyFilter::kKeyCancel, kShift | cHBMessage::kControl, true},
        {cHBMessage::KeyDown, cHBWinSpyHotKeyFilter::kKeyPause, 0, false},
        {cHBMessage::KeyUp, cHBWinSpyHotKeyFilter::kKeyPause, kShift, false},
        {cHBMessage::KeyDown, 'P', kShift, false},
    };
    for (const tCase& test : cases)
    {
        cHBMessage pressed{test.type, test.key, test.flags, 1};
        const cHBMessage preview{cHBMessage::KeyPreview, 0, test.type,
                                 uint64(reinterpret_cast<uintptr_t>(&pressed))};
        EXPECT_EQ(cHBWinSpyHotKeyFilter::IsHotKey(preview), test.hot) << test.key << " " << test.flags;
    }
    // A message of another type than KeyPreview is refused, here with 0 where a preview holds the
    // address of the key message.
    EXPECT_FALSE(cHBWinSpyHotKeyFilter::IsHotKey({cHBMessage::KeyUnhandled, 0, cHBMessage::KeyDown, 0}));
}

TEST_F(WindowSpy, ShiftPauseOpensTheSpyAndOtherKeysPassOn)
{
    EXPECT_FALSE(Press(cHBWinSpyHotKeyFilter::kKeyPause, 0));
    EXPECT_FALSE(Press(cHBWinSpyHotKeyFilter::kKeyPause, kShift, cHBMessage::KeyUp));
    EXPECT_TRUE(SpiesIn(main).empty());

    cIHBWin* spy = OpenSpy();
    ASSERT_NE(spy, nullptr);
    EXPECT_STREQ(spy->GetCaption().ToChar(), "HBSpy++");
    // Edges again: the spy is 324 wide and 300 high.
    EXPECT_EQ(spy->GetArea(), cJXRect(700, 100, 1024, 400));
}

TEST_F(WindowSpy, ASecondPressRaisesTheOpenSpyAndOpensAnother)
{
    cIHBWin* first = OpenSpy();
    cJXAutoRefCount<cHBWin> later(new cHBWin);
    // Added after the spy and so in front of it; only a raise can bring the first spy ahead of
    // this window again.
    main->ChildAdd(later);
    EXPECT_TRUE(Press(cHBWinSpyHotKeyFilter::kKeyPause, kShift));
    const std::vector<cIHBWin*> spies = SpiesIn(main);
    ASSERT_EQ(spies.size(), 2u);
    EXPECT_NE(spies[0], first) << "the open spy came to the front";
    const std::vector<cIHBWin*> order = SpiesIn(main, true);
    // Children are listed front first, so the smaller distance from the beginning belongs to the
    // window nearer the front.
    EXPECT_LT(std::find(order.begin(), order.end(), first) - order.begin(),
              std::find(order.begin(), order.end(), later.operator cHBWin*()) - order.begin());
}

TEST_F(WindowSpy, OpenedInAModalDialogItRunsInItsOwnContainer)
{
    cJXAutoRefCount<cHBWin> dialog(new cHBWin);
    main->ChildAdd(dialog);
    std::string caption;
    bool marked = false;
    cIHBWin* container = nullptr;
    // Stands in for the manager's modal loop and is entered twice, nested: first for the dialog,
    // then, from within the key press made there, for the container that the spy opens.
    windows->modalLoop = [&](cIHBWin* running) -> uint64
    {
        if (running == dialog)
        {
            Press(cHBWinSpyHotKeyFilter::kKeyCancel, kShift);
            return 0;
        }
        container = running;
        marked = HBWinSpyText::IsMarked(running);
        const std::vector<cIHBWin*> spies = SpiesIn(running);
        if (spies.size() == 1)
        {
            caption = spies[0]->GetCaption().ToChar();
            // Closing the spy inside its container's loop is what should make the spy end that
            // loop, noted in mEnded.
            running->ChildDelete(spies[0]);
        }
        return 0;
    };
    windows->DoModalWin(dialog);
    EXPECT_EQ(caption, "HBSpy++ [interrupt]");
    EXPECT_TRUE(marked);
    ASSERT_TRUE(ending->mEnded.has_value()) << "closing the spy ends its container's loop";
    EXPECT_TRUE(SpiesIn(main).empty());
    // The container may be gone by now, so its pointer is only looked up, not followed.
    EXPECT_FALSE(windows->IsWindowValid(container)) << "the container goes when its loop ends";
}

TEST_F(WindowSpy, TheTreeLeavesOutMarkedWindowsAndTheSpy)
{
    cHBWin* marked = new cHBWin;
    HBWinSpyText::Mark(marked);
    // This child carries no mark itself; it must be missing because the whole branch below a
    // marked window is left out.
    marked->ChildAdd(new cHBWin);
    main->ChildAdd(marked);
    cIHBWin* spy = OpenSpy();
    main->Plot();
    EXPECT_EQ(TreeOf(spy), (std::vector<cIHBWin*>{main, parent}));
}

TEST_F(WindowSpy, ClosingTheLastWindowRebuildsTheTreeAtTheNextPaint)
{
    cHBWin* child = new cHBWin;
    parent->ChildAdd(child);
    cHBWin* last = new cHBWin;
    child->ChildAdd(last);
    cIHBWin* spy = OpenSpy();
    main->Plot();
    // Each window is the child of the one before it, so the list is a single chain from the main
    // window down.
    EXPECT_EQ(TreeOf(spy), (std::vector<cIHBWin*>{main, parent, child, last}));
    child->ChildDelete(last);
    // Deletion and repainting are separate steps: the messages about the closed window are handled
    // first, then the paint rebuilds the tree without it.
    Deliver();
    main->Plot();
    EXPECT_EQ(TreeOf(spy), (std::vector<cIHBWin*>{main, parent, child}));
}

TEST_F(WindowSpy, TheTreeRowNamesIDInterfaceAndCaption)
{
    parent->SetID(0x1234ABCD);
    parent->SetCaption(cJXString("a caption longer than sixteen"));
    // The ID appears as eight lowercase hex digits, and the caption is cut after 16 characters,
    // which is exactly "a caption longer".
    EXPECT_STREQ(HBWinSpyText::TreeRow(parent).ToChar(), "1234abcd [unknown] \"a caption longer\"");
    EXPECT_STREQ(HBWinSpyText::StatusLine("Capture", nullptr).ToChar(), "Capture: none");
    cIHBWin* spy = OpenSpy();
    EXPECT_STREQ(HBWinSpyText::InterfaceNameOf(spy), "Gen");
}

TEST_F(WindowSpy, AMessageLogListsWhatTheWindowReceives)
{
    cJXAutoRefCount<cHBWinProcSpyMessages> log(new cHBWinProcSpyMessages(parent));
    OpenViewer(log);
    ASSERT_NE(log->GetGrid(), nullptr);
    // Sent first, so that a logged mouse move would take row 1 and upset every check below.
    cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 1, 2, 0);
    parent->DoMessage(move);
    cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownL, 12, -34, 0);
    parent->DoMessage(press);
    cHBMessage raise{cHBWinProcSpy::kMsgBringToFront, 0, 0, 0};
    parent->DoMessage(raise);

    ASSERT_EQ(log->GetLoggedCount(), 2u) << "mouse moves are not logged";
    // The first logged message is in row 1, with its number, name and parameters in columns 0 to
    // 2. A mouse message shows its signed position.
    EXPECT_EQ(Cell(log->GetGrid(), 0, 1), "1");
    EXPECT_EQ(Cell(log->GetGrid(), 1, 1), "MouseDownL");
    EXPECT_EQ(Cell(log->GetGrid(), 2, 1), "12, -34");
    // A message without a known name is shown by its number in hex, followed by its three
    // parameters as eight digits each.
    EXPECT_EQ(Cell(log->GetGrid(), 1, 2), "4bfd62ab");
    EXPECT_EQ(Cell(log->GetGrid(), 2, 2), "00000000, 00000000, 00000000");
}

TEST_F(WindowSpy, AMessageLogKeepsItsRowsOnceTheWindowIsGone)
{
    cHBWin* watched = new cHBWin;
    main->ChildAdd(watched);
    // The test's own reference keeps the log alive and readable after the watched window has gone.
    cJXAutoRefCount<cHBWinProcSpyMessages> log(new cHBWinProcSpyMessages(watched));
    OpenViewer(log);
    cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownR, 3, 4, 0);
    watched->DoMessage(press);
    main->ChildDelete(watched);
    Deliver();
    main->Plot();
    // Still 1: closing the window adds no row and removes none.
    EXPECT_EQ(log->GetLoggedCount(), 1u);
    EXPECT_EQ(Cell(log->GetGrid(), 1, 1), "MouseDownR");
}

TEST_F(WindowSpy, APropertiesSheetWithoutNotificationTargetHasNoFindButton)
{
    struct tCase
    {
        cIHBWin* target;
        std::string shown;
        bool findButton;
    };
    // The sheet shows a target as its address followed by its ID in eight hex digits; the expected
    // text is built from the main window the same way.
    cJXString expected;
    expected.Sprintf("%p (%08lx)", static_cast<void*>(main), static_cast<unsigned long>(main->GetID()));
    const tCase cases[] = {{nullptr, "None", false}, {main, expected.ToChar(), true}};
    for (const tCase& test : cases)
    {
        parent->SetNotificationTarget(test.target);
        cIHBWin* spy = OpenSpy();
        cJXAutoRefCount<cHBWinProcShowProperties> sheet(
            new cHBWinProcShowProperties(parent, ProcedureOf(spy)));
        OpenViewer(sheet);
        cIHBWinGrid* grid = sheet->GetGrid();
        ASSERT_NE(grid, nullptr);
        int32 row = 0;
        // The limit of 40 ends the search if the label is missing; the checks after it then fail.
        while (row < 40 && Cell(grid, 0, row) != "NotifyTgt")
            ++row;
        EXPECT_EQ(Cell(grid, 1, row), test.shown);
        cIHBWin* cell = nullptr;
        // The find button has a row to itself below the target, so "Visible" stands two rows below
        // "NotifyTgt" with a button and one row below without. The pointer starts as null for the
        // case where the cell has no window.
        grid->GetCellWindow(1, row + 1, cell);
        EXPECT_EQ(cell && cell->GetID() == cHBWinProcShowProperties::kFindButtonID, test.findButton);
        EXPECT_EQ(Cell(grid, 0, row + (test.findButton ? 2 : 1)), "Visible");
    }
}
} // namespace
