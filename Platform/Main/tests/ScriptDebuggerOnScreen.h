#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/LotEditorOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataScriptDebugger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

// A developer's look at a running script: the starter data's looping test
// script started from the cheat box, the console from its layout's console
// line listing it, its view showing the source, the executing line marked
// once it is paused, a breakpoint set by a click beside the yielding line
// holding it there after a resume, and Kill ending it and closing the view.
// What the loop did is read from scripts of the test's own that print its
// pass count on the game's output.
namespace ScriptDebuggerOnScreen
{
using LotEditorOnScreen::AreaOf;
using LotEditorOnScreen::ClickAt;
using LotEditorOnScreen::ClickIn;
using LotEditorOnScreen::Hex;
using LotEditorOnScreen::sGame;
using LotEditorOnScreen::WaitUntilShown;

inline constexpr uint32_t kViewWindowID = 0xCBA7FFBD;
inline constexpr uint32_t kConsoleGridID = 0x4BA2B021;
inline constexpr uint32_t kConsoleViewButton = 0xABA2B006;
inline constexpr uint32_t kStatusTextID = 0x8BAB0311;
inline constexpr uint32_t kTemplateGridID = 0x2BA7FFCE;
inline constexpr uint32_t kViewPauseButton = 0xCBAB2176;
inline constexpr uint32_t kViewKillButton = 0x8BAB2178;
inline constexpr uint32_t kCloseButtonID = 0x42B7C353;
// The breakpoint marks' column lies right of the line numbers' column.
inline constexpr int kLineNumberWidth = 40;
inline constexpr int kMarkWidth = 16;
inline constexpr auto kWait = std::chrono::seconds(10);

// The executing line's mark, (0, 136, 255), give or take the blending.
inline bool MarkBlue(uint32_t rgb)
{
    const int red = int(rgb >> 16 & 0xFF), green = int(rgb >> 8 & 0xFF), blue = int(rgb & 0xFF);
    return red < 60 && green > 100 && green < 170 && blue > 210;
}

// The rows of the area where the mark shows, as top and bottom; empty
// without a mark.
inline std::pair<int, int> MarkedBand(const cX11Window::Picture& screen, const cJXRect& area)
{
    int top = -1, bottom = -1;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        if (LotEditorOnScreen::PixelsIn(screen, {area.left, y, area.right, y + 1}, MarkBlue) >
            area.Width() / 4)
        {
            top = top < 0 ? y : top;
            bottom = y + 1;
        }
    return {top, bottom};
}

// The place of a window whether it shows or not.
inline cJXRect PlaceOf(const sGame& game, uint32_t id)
{
    std::istringstream answer(game.ask("HBWinGetWindowState " + std::to_string(id) + " 0"));
    int exists = 0, shows = 0, enabled = 0;
    cJXRect area{};
    if (!(answer >> exists >> shows >> enabled >> area.left >> area.top >> area.right >> area.bottom) ||
        exists != 1)
        return {};
    return area;
}

// What the game printed: all of it so far, and whether a line came.
struct sOutput
{
    std::function<std::string()> all;
    std::function<bool(const std::string&)> readUntil;
};

// The loop's pass count, printed by a test script of the given name.
inline std::string LoopPasses(const sGame& game, const sOutput& output, const std::string& name)
{
    std::ofstream(game.data / "Scripts" / "TestScripts" / (name + ".lua"))
        << "print(\"loop " << name << " \" .. tostring(passes))\nio.stdout:flush()\n";
    game.ask("ExecuteScript " + name + ".lua");
    if (!output.readUntil("loop " + name))
        return {};
    const std::vector<std::string> seen = ReportedValues(output.all(), "loop", name);
    return seen.empty() ? std::string() : seen.front();
}

inline void WatchTheLoopingScript(const sGame& game, const sOutput& output)
{
    CheatBoxOnScreen::TypeACheat(
        game.window, std::string("ExecuteScript ") + GameDataFolder::kLoopingTestScript, game.save);
    CheatBoxOnScreen::TypeACheat(game.window,
                                 "HBWinCreateWindow " + Hex(GameDataFolder::kScriptConsoleWindowID) + " 0 " +
                                     Hex(GameDataFolder::kScriptConsoleLayout),
                                 game.save);
    ASSERT_TRUE(WaitUntilShown(game, GameDataFolder::kScriptConsoleWindowID, true)) << "no script console";
    const cJXRect list = AreaOf(game, kConsoleGridID);
    const cX11Window::Picture listed = GrabUntil(
        game.window, [&](const cX11Window::Picture& shown) { return DarkPixelsIn(shown, list, 80) > 40; },
        kWait);
    game.save(listed, "script-console");
    EXPECT_GT(DarkPixelsIn(listed, list, 80), 40) << "the console lists no script";

    // The last script started is the one selected.
    ClickIn(game.window, AreaOf(game, kConsoleViewButton));
    ASSERT_TRUE(WaitUntilShown(game, kViewWindowID, true)) << "View opens no script view";
    const cJXRect source = PlaceOf(game, kTemplateGridID);
    const cX11Window::Picture viewed = GrabUntil(
        game.window, [&](const cX11Window::Picture& shown) { return DarkPixelsIn(shown, source, 80) > 100; },
        kWait);
    game.save(viewed, "script-view");
    EXPECT_GT(DarkPixelsIn(viewed, source, 80), 100) << "the view shows no source";

    // Paused, it shows where it stands: the yield on its second line.
    ClickIn(game.window, AreaOf(game, kViewPauseButton));
    const cX11Window::Picture paused = GrabUntil(
        game.window, [&](const cX11Window::Picture& shown) { return MarkedBand(shown, source).first >= 0; },
        kWait);
    game.save(paused, "script-view-paused");
    const auto [top, bottom] = MarkedBand(paused, source);
    ASSERT_GE(top, 0) << "the paused script's line is not marked";
    const int rowHeight = bottom - top;
    EXPECT_NEAR(top - source.top, rowHeight, 3) << "the mark is not on the second row";
    const cJXRect status = AreaOf(game, kStatusTextID);
    EXPECT_GT(DarkPixelsIn(paused, status, 80), 10) << "no \"Paused\"";

    const cJXRect mark{source.left + kLineNumberWidth, top, source.left + kLineNumberWidth + kMarkWidth,
                       bottom};
    ClickAt(game.window, (mark.left + mark.right) / 2, (top + bottom) / 2);
    const cX11Window::Picture marked = GrabUntil(
        game.window, [&](const cX11Window::Picture& shown) { return DarkPixelsIn(shown, mark, 80) > 4; },
        kWait);
    game.save(marked, "script-view-breakpoint");
    EXPECT_GT(DarkPixelsIn(marked, mark, 80), 4) << "no \"B\" beside the second row";

    // Resumed, the breakpoint holds it on that line.
    ClickIn(game.window, AreaOf(game, kViewPauseButton));
    const cX11Window::Picture resumed = GrabUntil(
        game.window, [&](const cX11Window::Picture& shown) { return DarkPixelsIn(shown, status, 80) <= 2; },
        kWait);
    EXPECT_LE(DarkPixelsIn(resumed, status, 80), 2) << "\"Paused\" stays once resumed";
    const std::string before = LoopPasses(game, output, "before");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string after = LoopPasses(game, output, "after");
    EXPECT_FALSE(before.empty()) << output.all();
    EXPECT_EQ(before, after) << "the loop ran on past its breakpoint";
    ClickIn(game.window, AreaOf(game, kViewPauseButton));
    const cX11Window::Picture held = GrabUntil(
        game.window, [&](const cX11Window::Picture& shown) { return DarkPixelsIn(shown, status, 80) > 10; },
        kWait);
    game.save(held, "script-view-held");
    EXPECT_GT(DarkPixelsIn(held, status, 80), 10) << "no \"Paused\" once held and paused";
    EXPECT_GE(MarkedBand(held, source).first, top - 1) << "held elsewhere";

    ClickIn(game.window, AreaOf(game, kViewKillButton));
    EXPECT_TRUE(WaitUntilShown(game, kViewWindowID, false)) << "Kill leaves the view open";
    EXPECT_TRUE(output.readUntil("ended (0xCBA990D3)")) << output.all();
    ClickIn(game.window, AreaOf(game, kCloseButtonID, GameDataFolder::kScriptConsoleWindowID));
    EXPECT_TRUE(WaitUntilShown(game, GameDataFolder::kScriptConsoleWindowID, false))
        << "the console stays open";
    // The closed windows held the keys: a click on the sky above the corner
    // gives them back to the city view.
    ClickAt(game.window, game.window.Grab().width - 100, 150);
}
} // namespace ScriptDebuggerOnScreen
