#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>

// A signpost the player puts up with the sign tool of the signs menu: a
// click on open ground stands a board there, the text typed goes onto it,
// Return ends the typing, and the sign and its words are still there some
// days later.
namespace SignOnScreen
{
struct sGame
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::function<long(const char*)> count;
    std::function<void(int, int)> click;
    // The middle of some open ground on the screen, (-1, -1) for none.
    std::function<std::pair<int, int>(const cX11Window::Picture&)> openGround;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr uint32 kSignsButton = 0xAB9537B7;
inline constexpr uint32 kSignButton = 0x0B954123;
inline constexpr const char* kCountDays = "GetSimulationDate number";
inline constexpr const char* kSignText = "Oak Hill";
// A sign's board stands on a post above its point, a short word wide.
inline constexpr int kBoardHalfWidth = 90;
inline constexpr int kBoardHeight = 200;
// The board's ground once the typing ended, give or take the light on it;
// its words are dark on it.
inline constexpr uint32_t kBoardRGB = 0x90ACBE;
inline constexpr int kBoardTolerance = 24;
inline constexpr int kDarkChannel = 120;
// A board with a few letters shows some hundreds of its ground's pixels
// and some dozens of dark ones.
inline constexpr long kSomeBoardPixels = 150;
inline constexpr long kSomeTextPixels = 20;
inline constexpr long kDaysToWait = 3;
inline constexpr auto kShownTimeout = std::chrono::seconds(10);
inline constexpr auto kDaysTimeout = std::chrono::seconds(30);
inline constexpr double kMenuShare = 0.05;
inline constexpr double kSignShare = 0.02;

// The screen with its top rows blacked out, so that the ground found for a
// sign leaves room for its board above it.
inline cX11Window::Picture BelowTheTop(cX11Window::Picture screen)
{
    const size_t rows = size_t(std::min(kBoardHeight + kBoardHalfWidth, screen.height));
    std::fill_n(screen.pixels.begin(), rows * size_t(screen.width), 0u);
    return screen;
}

inline cJXRect BoardAbove(int x, int y)
{
    return {x - kBoardHalfWidth, y - kBoardHeight, x + kBoardHalfWidth, y + 4};
}

inline bool IsBoardGround(uint32_t rgb)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int(rgb >> shift & 0xFF) - int(kBoardRGB >> shift & 0xFF)) > kBoardTolerance)
            return false;
    return true;
}

inline bool IsDark(uint32_t rgb)
{
    return int(rgb >> 16 & 0xFF) < kDarkChannel && int(rgb >> 8 & 0xFF) < kDarkChannel &&
           int(rgb & 0xFF) < kDarkChannel;
}

// The board's ground, and the dark pixels of its words on it: the words lie
// on the ground's rows, between its leftmost and rightmost pixels.
struct sBoard
{
    long ground = 0;
    long text = 0;
};

inline sBoard BoardOf(const cX11Window::Picture& screen, const cJXRect& area)
{
    sBoard board;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
    {
        int left = -1, right = -1;
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
            if (IsBoardGround(screen.At(x, y)))
            {
                ++board.ground;
                left = left < 0 ? x : left;
                right = x;
            }
        for (int x = left + 1; left >= 0 && x < right; ++x)
            board.text += IsDark(screen.At(x, y)) ? 1 : 0;
    }
    return board;
}

inline bool ShowsWrittenBoard(const cX11Window::Picture& screen, const cJXRect& area)
{
    const sBoard board = BoardOf(screen, area);
    return board.ground >= kSomeBoardPixels && board.text >= kSomeTextPixels;
}

inline long CountOnceChanged(const sGame& game, const char* command, long before)
{
    const auto deadline = std::chrono::steady_clock::now() + kShownTimeout;
    long now = game.count(command);
    while (now == before && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        now = game.count(command);
    }
    return now;
}

// The days go on at top speed until a few have passed, then the game
// pauses again.
inline void LetAFewDaysPass(const sGame& game)
{
    const long day = game.count(kCountDays);
    game.window.PressKey(XK_3);
    const auto deadline = std::chrono::steady_clock::now() + kDaysTimeout;
    long now = day;
    while (now < day + kDaysToWait && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        now = game.count(kCountDays);
    }
    game.window.PressKey(XK_0);
    EXPECT_GE(now, day + kDaysToWait) << "the days stood still";
}

// Escape puts away the tool and then each open menu, so that the signs
// button opens its menu rather than closing one left open.
inline void ChooseTheSignTool(const sGame& game)
{
    for (int level = 0; level < 3; ++level)
    {
        game.window.PressKey(XK_Escape);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    const cJXRect opener = StarterPanelOnScreen::PanelButton(kSignsButton);
    const cJXRect button = StarterPanelOnScreen::MenuButton(opener, kSignButton);
    const cX11Window::Picture before = game.window.Grab();
    game.click((opener.left + opener.right) / 2, (opener.top + opener.bottom) / 2);
    const cX11Window::Picture menu = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& shown) { return ChangedShare(before, shown, button) >= kMenuShare; },
        std::chrono::seconds(5));
    game.save(menu, "sign-menu");
    ASSERT_GE(ChangedShare(before, menu, button), kMenuShare)
        << "the signs button shows no menu with the sign button";
    game.click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// The sign tool and a click on open ground put up a sign; the words typed
// show on its board once Return ends the typing, and a few days later the
// sign and its words still stand there.
inline void PutUpASignOnOpenGround(const sGame& game)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTheSignTool(game));
    const cX11Window::Picture ground = game.window.Grab();
    const auto [x, y] = game.openGround(BelowTheTop(ground));
    ::testing::Test::RecordProperty("sign_point", std::to_string(x) + "," + std::to_string(y));
    ASSERT_GE(x, 0) << "no open ground for a sign";
    const cJXRect board = BoardAbove(x, y);
    // The props of the sign's cell: the town around it grows props of its
    // own as the days go on.
    const auto [cellX, cellZ] = cGroundCellsOnScreen(game.ask, x, y).CellAt(x, y);
    ASSERT_FALSE(std::isnan(cellX)) << "no ground under the sign's point";
    const std::string countHere = "GetOccupantCount Prop \"Cell:" + std::to_string(int(std::floor(cellX))) +
                                  " " + std::to_string(int(std::floor(cellZ))) + "\"";
    const long props = game.count(countHere.c_str());
    game.click(x, y);
    ASSERT_EQ(CountOnceChanged(game, countHere.c_str(), props), props + 1) << "the click put up no sign";
    const cX11Window::Picture standing = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& shown) { return ChangedShare(ground, shown, board) >= kSignShare; },
        kShownTimeout);
    game.save(standing, "sign-put-up");
    EXPECT_GE(ChangedShare(ground, standing, board), kSignShare) << "no sign shows where the click put it up";

    game.window.TypeText(kSignText);
    game.window.PressKey(XK_Return);
    // The pointer leaves the sign, as a player's hand moves on, across the
    // view and clear of its edges, where the view would scroll.
    const int aside = x < ground.width / 2 ? x + 2 * kBoardHalfWidth : x - 2 * kBoardHalfWidth;
    game.window.Move(aside, y, 0);
    const auto written = [&](const cX11Window::Picture& shown) { return ShowsWrittenBoard(shown, board); };
    const cX11Window::Picture typed = GrabUntil(game.window, written, kShownTimeout);
    game.save(typed, "sign-written");
    const sBoard shown = BoardOf(typed, board);
    ::testing::Test::RecordProperty("sign_board_pixels", std::to_string(shown.ground));
    ::testing::Test::RecordProperty("sign_text_pixels", std::to_string(shown.text));
    EXPECT_TRUE(written(typed)) << "the sign's board shows no words";

    game.window.PressKey(XK_Escape);
    LetAFewDaysPass(game);
    EXPECT_EQ(game.count(countHere.c_str()), props + 1) << "the sign is gone after a few days";
    const cX11Window::Picture later = GrabUntil(game.window, written, kShownTimeout);
    game.save(later, "sign-days-later");
    EXPECT_TRUE(written(later)) << "the sign and its words are gone after a few days";
}
} // namespace SignOnScreen
