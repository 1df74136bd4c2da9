#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/LoanDialogOnScreen.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/X11Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>

// The news window as a player uses it: the News button beside the ticker
// opens it, its Close button or its title bar's close box closes it, and the
// News button opens it again.
namespace NewsWindowOnScreen
{
// The screen, the listener's questions, the run folder and a place for
// screenshots.
using sGame = LoanDialogOnScreen::sGame;

inline constexpr uint32_t kNewsPane = 0xAA231508;
// The News button beside the ticker and the news window's Close button.
inline constexpr uint32_t kNewsButton = 0xCA2AEDCC;
inline constexpr uint32_t kCloseButton = 0x4A231510;
// The close box of a window's title bar.
inline constexpr uint32_t kTitleBarCloseBox = 0x42B7C353;
inline constexpr auto kWindowTimeout = std::chrono::seconds(5);

// What the listener says of the window of the ID: whether it exists,
// whether it shows and whether it takes input, then where it lies on the
// screen.
struct sWindowState
{
    int exists = 0, shows = 0, enabled = 0;
    cJXRect area{};
};

inline sWindowState StateOf(const sGame& game, uint32_t id, uint32_t ancestor = 0)
{
    std::istringstream answer(
        game.ask("HBWinGetWindowState " + std::to_string(id) + " " + std::to_string(ancestor)));
    sWindowState state;
    answer >> state.exists >> state.shows >> state.enabled >> state.area.left >> state.area.top >>
        state.area.right >> state.area.bottom;
    return state;
}

inline bool WindowShows(const sGame& game, uint32_t id)
{
    const sWindowState state = StateOf(game, id);
    return state.exists == 1 && state.shows == 1;
}

// Whether the window shows once it has had the time to come or go.
inline bool ShowsAfterAWhile(const sGame& game, uint32_t id, bool expected)
{
    const auto deadline = std::chrono::steady_clock::now() + kWindowTimeout;
    bool shows = WindowShows(game, id);
    while (shows != expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shows = WindowShows(game, id);
    }
    return shows;
}

inline void PressAndSee(const sGame& game, uint32_t button, bool shown, const std::string& step,
                        uint32_t ancestor = 0)
{
    const cJXRect area = StateOf(game, button, ancestor).area;
    ASSERT_GT(area.Width(), 0) << step << ": no button " << std::hex << button;
    TipOfTheDayOnScreen::ClickIn(game.window, area);
    const bool shows = ShowsAfterAWhile(game, kNewsPane, shown);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.save(game.window.Grab(), step);
    EXPECT_EQ(shows, shown) << step;
}

// Open, closed with Close, open again, closed with the box of its title
// bar, and open once more; left closed as it was found.
inline void OpenCloseAndOpenTheNews(const sGame& game)
{
    ASSERT_FALSE(WindowShows(game, kNewsPane)) << "the news window was open before its button was pressed";
    PressAndSee(game, kNewsButton, true, "news-open");
    PressAndSee(game, kCloseButton, false, "news-closed");
    PressAndSee(game, kNewsButton, true, "news-open-again");
    PressAndSee(game, kTitleBarCloseBox, false, "news-closed-by-its-box", kNewsPane);
    PressAndSee(game, kNewsButton, true, "news-open-after-its-box");
    PressAndSee(game, kCloseButton, false, "news-closed-again");
}
} // namespace NewsWindowOnScreen
