/*
 * Drives the script console through the LuaDebuggerBed fixture, with real scripts running behind
 * it. The tests start scripts, press the console's commands and then compare grid cells, pause
 * counts and open views with what should follow. Settle is called wherever a window has to catch
 * up with a change, so a check placed before it covers what happens at once. File choice, held
 * keys and modal windows are replaced by values the tests set.
 */
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinMsgBox.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Tools/HBLuaScriptServer/tests/LuaDebuggerBed.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// These codes go into HeldKeys::sDown to act as keys held during a press.
constexpr uint32 kShift = 0x10;
constexpr uint32 kControl = 0x11;
// Never ends by itself, so a script stays listed until it is killed, and yields on each pass so
// that control returns to the test.
constexpr const char* kLoop = "while true do\n  coroutine.yield()\nend\n";

using LuaScriptConsole = LuaDebuggerBed;

// Gives null when the child is absent or is not a grid.
cIHBWinGrid* GridOf(cHBWinLuaScriptConsole* console)
{
    cIHBWin* grid = console->GetChildWindowFromID(cHBWinLuaScriptConsole::kGridID);
    return dynamic_cast<cIHBWinGrid*>(grid);
}

TEST_F(LuaScriptConsole, ListsScriptsByBareNameAndMarksThePausedOnes)
{
    // The chunk name carries a folder and an extension, and the row is expected to read just
    // "test".
    const int first =
        scripts->RunScriptString(cJXString(kLoop), cJXString("@scripts/a/test.lua"), cJXString(""));
    const int second = RunFile(WriteScript("other.lua", kLoop));
    cHBWinLuaScriptConsole* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    cIHBWinGrid* grid = GridOf(console);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Cell(grid, 0, 0), std::to_string(first));
    EXPECT_EQ(Cell(grid, 1, 0), "test");
    EXPECT_EQ(Cell(grid, 1, 1), "other");
    EXPECT_EQ(console->GetSelectedScriptID(), second) << "the last one started is selected";
    cIHBVariant* developer = nullptr;
    // GetParam hands out a variant that the test must release, as it does below.
    ASSERT_TRUE(console->GetParam(0x696A3AFF, &developer) && developer)
        << "kept out of the window spy's tree";
    EXPECT_TRUE(developer->GetValBool());
    developer->Release();

    // Pausing and killing go straight to the script server, so these checks show that the console
    // follows changes it did not make.
    scripts->PauseScript(uint32(first));
    Settle();
    EXPECT_EQ(Cell(grid, 1, 0), "test (paused)");
    scripts->KillScript(second);
    Settle();
    EXPECT_EQ(Cell(grid, 1, 1), "");
}

TEST_F(LuaScriptConsole, OpeningRunsTheChosenFilePausedWithShiftAndViewedWithControl)
{
    const std::string loop = WriteScript("loop.lua", kLoop);
    const std::string broken = WriteScript("broken.lua", "this is not lua (");
    // In rows that start nothing, paused and viewed are not read, because the loop moves on first.
    const struct
    {
        const char* what;
        std::string path;
        std::set<uint32> keys;
        bool starts;
        bool paused;
        bool viewed;
    } cases[] = {
        {"plain", loop, {}, true, false, false},
        {"shift", loop, {kShift}, true, true, false},
        {"control", loop, {kControl}, true, false, true},
        {"both", loop, {kShift, kControl}, true, true, true},
        {"syntax error", broken, {kShift, kControl}, false, false, false},
        {"unreadable", folder + "absent.lua", {kShift, kControl}, false, false, false},
    };
    cHBWinLuaScriptConsole* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    for (const auto& entry : cases)
    {
        // Comparing the last created ID before and after the press tells whether a script was
        // started.
        const int before = scripts->GetLastCreatedScriptID();
        cChoosingConsole::sChosen = entry.path;
        HeldKeys::sDown = entry.keys;
        Press(console, cHBWinLuaScriptConsole::kOpenCommand);
        // Released right after the press, so the keys affect neither the settling nor the next
        // case.
        HeldKeys::sDown.clear();
        Settle();
        const int id = scripts->GetLastCreatedScriptID();
        EXPECT_EQ(id != before, entry.starts) << entry.what;
        if (!entry.starts)
        {
            // A failed open has no script, so no view may appear under -1 or 0 either.
            for (int unknown : {-1, 0})
                EXPECT_EQ(cHBWinLuaScriptView::FindLuaScriptViewWindow(unknown), nullptr) << entry.what;
            continue;
        }
        EXPECT_EQ(PauseCount(id) != 0, entry.paused) << entry.what;
        // Looked up by this case's own ID, as looping scripts from earlier cases have not been
        // killed.
        cHBWinLuaScriptView* view = cHBWinLuaScriptView::FindLuaScriptViewWindow(id);
        EXPECT_EQ(view != nullptr, entry.viewed) << entry.what;
        if (view)
        {
            EXPECT_EQ(Status(view), entry.paused ? "Paused" : "") << entry.what;
        }
    }
}

TEST_F(LuaScriptConsole, ActsOnTheScriptItsSelectedRowShowsAndResumesItFully)
{
    const std::string loop = WriteScript("loop.lua", kLoop);
    // Scripts are started until one has ID 12; the limit of 20 keeps the loop finite if the IDs
    // run differently.
    int twelve = -1;
    for (int started = 0; started < 20 && twelve < 12; ++started)
        twelve = RunFile(loop);
    ASSERT_EQ(twelve, 12);
    const int thirteen = RunFile(loop);
    cHBWinLuaScriptConsole* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    cIHBWinGrid* grid = GridOf(console);
    int32 row = -1;
    // The row is searched for by its text, so the test does not assume that row and ID go
    // together.
    for (int32 at = 0; at < 20 && row < 0; ++at)
        if (Cell(grid, 0, at) == "12")
            row = at;
    ASSERT_GE(row, 0);
    grid->SetSelection(0, row);
    EXPECT_EQ(console->GetSelectedScriptID(), 12);

    // Pauses add up, so the count is 2 here. The first press must bring it to 0, not 1, and the
    // second sets it to 1 again.
    scripts->PauseScript(12);
    scripts->PauseScript(12);
    Press(console, cHBWinLuaScriptConsole::kPauseCommand);
    EXPECT_EQ(PauseCount(12), 0) << "one press resumes a script paused twice";
    Press(console, cHBWinLuaScriptConsole::kPauseCommand);
    EXPECT_EQ(PauseCount(12), 1);

    Press(console, cHBWinLuaScriptConsole::kViewCommand);
    Settle();
    EXPECT_NE(cHBWinLuaScriptView::FindLuaScriptViewWindow(12), nullptr);
    // Script thirteen was started last and would be the console's own first selection, so this
    // shows that the chosen row decides.
    EXPECT_EQ(cHBWinLuaScriptView::FindLuaScriptViewWindow(thirteen), nullptr);

    // Selected again so that the kill does not depend on the selection lasting through the
    // settling above.
    grid->SetSelection(0, row);
    Press(console, cHBWinLuaScriptConsole::kKillCommand);
    // Checked before Settle: the script is gone at once, while its view is only expected to close
    // afterwards.
    EXPECT_FALSE(Alive(12));
    EXPECT_TRUE(Alive(thirteen));
    Settle();
    EXPECT_EQ(cHBWinLuaScriptView::FindLuaScriptViewWindow(12), nullptr) << "its view closed with it";

    Press(console, nHBLuaScriptWindows::kCloseCommand);
    Settle();
    EXPECT_EQ(Find<cHBWinLuaScriptConsole>(cHBWinLuaScriptConsole::kWindowID), nullptr);
}
TEST_F(LuaScriptConsole, TheFileChooserAsksForAFileWhenItEndsWithoutOne)
{
    cHBWinLuaScriptConsole* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    const struct
    {
        const char* what;
        uint64 browserResult;
        bool boxShown;
    } cases[] = {
        {"accepted without a file", 1, true},
        {"cancelled", 0, false},
    };
    for (const auto& entry : cases)
    {
        std::string caption, text;
        cJXRect browserArea;
        // Takes the place of running a modal window. A message box has its caption and text
        // recorded and is answered with 1; other windows end with the case's browser result.
        windows->modalLoop = [&](cIHBWin* window) -> uint64
        {
            if (auto* box = dynamic_cast<cIHBWinMsgBox*>(window))
            {
                caption = window->GetCaption().ToChar();
                text = box->GetMessageText() ? box->GetMessageText()->AsIHBWin()->GetCaption().ToChar() : "";
                return 1;
            }
            // The area is copied while the browser exists, since it must be gone once the call
            // returns.
            if (window->GetID() == cHBWinLuaScriptConsole::kBrowserID)
                browserArea = window->GetArea();
            return entry.browserResult;
        };
        // A known starting text shows that a failed choice leaves the caller's path alone.
        cJXString path("unchanged");
        // Naming the class in the call skips virtual dispatch, so the console's own chooser runs
        // even if the object overrides it.
        EXPECT_FALSE(console->cHBWinLuaScriptConsole::GetOpenFilePath(cJXString(folder.c_str()), path))
            << entry.what;
        EXPECT_EQ(std::string(path.ToChar()), "unchanged") << entry.what;
        EXPECT_EQ(browserArea.left, 200) << entry.what;
        EXPECT_EQ(browserArea.top, 200) << entry.what;
        EXPECT_EQ(text, entry.boxShown ? "You must select a file." : "") << entry.what;
        EXPECT_EQ(caption, entry.boxShown ? "Load Test Script" : "") << entry.what;
        EXPECT_EQ(main->GetChildWindowFromIDRecursive(cHBWinLuaScriptConsole::kBrowserID), nullptr)
            << entry.what;
    }
    // The function holds references to locals of the loop body, which are gone by now, so it must
    // not stay installed.
    windows->modalLoop = nullptr;
}
} // namespace
