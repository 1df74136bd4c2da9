#include "HBFrame/Tools/HBLuaScriptServer/tests/LuaDebuggerBed.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Ten lines in, the loop yields once a pass: line 10 is where it stands.
constexpr const char* kTenLines = "passes = 0\n"
                                  "local a = 1\n"
                                  "local b = 2\n"
                                  "local c = 3\n"
                                  "local d = 4\n"
                                  "local e = 5\n"
                                  "local f = 6\n"
                                  "local g = 7\n"
                                  "while true do\n"
                                  "  coroutine.yield()\n"
                                  "  passes = passes + 1\n"
                                  "end\n";

struct LuaScriptView : LuaDebuggerBed
{
    void SetUp() override
    {
        LuaDebuggerBed::SetUp();
        id = RunFile(WriteScript("test.lua", kTenLines));
        ASSERT_GT(id, 0);
        // Runs the script before the view opens, so the view meets it already standing at its
        // yield.
        Pass();
        view = OpenView(id);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetScriptViewInfos().size(), 1u);
        // Borrowed from the view, so it must not be used once the view has closed.
        grid = view->GetScriptViewInfos().front().mpGrid;
        ASSERT_NE(grid, nullptr);
    }
    // Null while the pane isn't open, so tests check it before reading cells.
    cIHBWinGrid* PaneGrid(cHBWinLuaScriptView::tPane pane)
    {
        cHBWinLuaScriptViewGeneral* opened = view->GetPane(pane);
        return opened ? opened->GetGrid() : nullptr;
    }

    int id = -1;
    cHBWinLuaScriptView* view = nullptr;
    cIHBWinGrid* grid = nullptr;
};

TEST_F(LuaScriptView, ShowsTheSourceALineARowUnderItsBareName)
{
    EXPECT_EQ(std::string(view->GetCaption().ToChar()), "Script View (" + std::to_string(id) + " - test)");
    EXPECT_EQ(Cell(grid, 0, 0), "1");
    EXPECT_EQ(Cell(grid, 2, 0), "passes = 0");
    EXPECT_EQ(Cell(grid, 0, 9), "10");
    EXPECT_EQ(Cell(grid, 2, 9), "  coroutine.yield()");
    EXPECT_EQ(Status(view), "");
}

TEST_F(LuaScriptView, AClickBesideALineTogglesABreakpointThatHoldsTheScriptThere)
{
    // The breakpoint pane is opened first, so one click can be checked in both the source grid and
    // the list.
    Press(view, cHBWinLuaScriptView::kBreakpointsCommand);
    Settle();
    cIHBWinGrid* list = PaneGrid(cHBWinLuaScriptView::kPaneBreakpoints);
    ASSERT_NE(list, nullptr);

    ClickCell(view, grid, 1, 9);
    Settle();
    EXPECT_EQ(Cell(grid, 1, 9), "B");
    EXPECT_EQ(Cell(grid, 1, 8), "");
    EXPECT_EQ(Cell(list, 0, 0), "B");
    EXPECT_EQ(Cell(list, 1, 0), "test, line 10");
    EXPECT_EQ(Cell(list, 2, 0), "(no condition)");
    // Read after the breakpoint is set: the two passes that follow must leave it unchanged, where
    // a free script would add one a pass.
    const std::string held = Global("passes");
    Pass();
    Pass();
    EXPECT_EQ(Global("passes"), held) << "held on the line the row shows";

    // The same click again removes the breakpoint from both grids, and a single pass is then
    // enough for the count to move.
    ClickCell(view, grid, 1, 9);
    Settle();
    EXPECT_EQ(Cell(grid, 1, 9), "");
    EXPECT_EQ(Cell(list, 1, 0), "");
    Pass();
    EXPECT_NE(Global("passes"), held);

    // Clicks on the source column or on other grids set nothing.
    ClickCell(view, grid, 2, 9);
    ClickCell(view, list, 1, 9);
    Settle();
    EXPECT_TRUE(view->GetBreakpointList().empty());
}

TEST_F(LuaScriptView, APausedScriptShowsItsExecutingLineAndAStepRunsOnePass)
{
    Press(view, cHBWinLuaScriptView::kPauseCommand);
    Settle();
    EXPECT_EQ(Status(view), "Paused");
    EXPECT_EQ(Background(grid, 2, 9), nHBLuaScriptGrid::ExecutingLineColour());
    EXPECT_NE(Background(grid, 2, 8), nHBLuaScriptGrid::ExecutingLineColour());
    const std::string before = Global("passes");
    Pass();
    EXPECT_EQ(Global("passes"), before);

    // A step lets the paused script through one pass and then holds it again. If passes was 4, it
    // is 5 after the first pass and still 5 after the second.
    Press(view, cHBWinLuaScriptView::kStepCommand);
    Pass();
    EXPECT_EQ(Global("passes"), std::to_string(std::stoi(before) + 1));
    // The count must return to exactly 1: the pause button's next press then clears the status.
    EXPECT_EQ(PauseCount(id), 1);
    EXPECT_EQ(Status(view), "Paused");
    Pass();
    EXPECT_EQ(Global("passes"), std::to_string(std::stoi(before) + 1)) << "paused again after one pass";

    Press(view, cHBWinLuaScriptView::kPauseCommand);
    Settle();
    EXPECT_EQ(Status(view), "");
}

TEST_F(LuaScriptView, PausingAnotherScriptLeavesTheViewAsItWas)
{
    // The other script has the same text and stands on the same line, so the two differ by ID. A
    // view that ignored the ID would show "Paused" and colour row 9.
    const int other = RunFile(WriteScript("other.lua", kTenLines));
    Pass();
    scripts->PauseScript(uint32(other));
    Settle();
    EXPECT_EQ(Status(view), "");
    EXPECT_NE(Background(grid, 2, 9), nHBLuaScriptGrid::ExecutingLineColour());
}

TEST_F(LuaScriptView, KillingTheScriptClosesTheViewAndItsPanes)
{
    // Both panes are opened, and checked to exist, before the kill, so finding none afterwards
    // proves that they closed.
    Press(view, cHBWinLuaScriptView::kCallStackCommand);
    Press(view, cHBWinLuaScriptView::kVariablesCommand);
    Settle();
    ASSERT_NE(Find<cHBWinLuaScriptViewCallStack>(0x2BD64135), nullptr);
    ASSERT_NE(Find<cHBWinLuaScriptViewVariables>(0x8BD941F4), nullptr);
    Press(view, cHBWinLuaScriptView::kKillCommand);
    // The script is gone as soon as the command returns, but the windows are looked for after
    // Settle, since they close in answer to messages.
    EXPECT_FALSE(Alive(id));
    Settle();
    EXPECT_EQ(cHBWinLuaScriptView::FindLuaScriptViewWindow(id), nullptr);
    EXPECT_EQ(Find<cHBWinLuaScriptViewCallStack>(0x2BD64135), nullptr);
    EXPECT_EQ(Find<cHBWinLuaScriptViewVariables>(0x8BD941F4), nullptr);
}

// A host function that yields, so a script stands inside it.
int YieldFromHost(lua_State* L)
{
    // The result is returned straight to Lua, as a yield from a C function requires.
    return cHBLua5::ThreadOf(L)->Pause(0);
}

TEST_F(LuaScriptView, TheCallStackShowsAHostLevelAsInternalWithoutALine)
{
    // Registered as the global f before the script runs, because nested.lua calls it by that name.
    scripts->GetLua()->AsIHBLua5Thread()->Register(&YieldFromHost, "f");
    const int nested =
        RunFile(WriteScript("nested.lua", "function g()\n  f()\nend\nwhile true do g() end\n"));
    Pass();
    cHBWinLuaScriptView* nestedView = OpenView(nested);
    ASSERT_NE(nestedView, nullptr);
    Press(nestedView, cHBWinLuaScriptView::kCallStackCommand);
    Settle();
    cHBWinLuaScriptViewGeneral* pane = nestedView->GetPane(cHBWinLuaScriptView::kPaneCallStack);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->GetGrid(), nullptr);
    EXPECT_EQ(Cell(pane->GetGrid(), 0, 0), "[<internal>] f()");
    EXPECT_EQ(Cell(pane->GetGrid(), 0, 1), "[nested, line 2] g()");
    EXPECT_EQ(Background(pane->GetGrid(), 0, 0), nHBLuaScriptGrid::ExecutingLineColour());
}
} // namespace
