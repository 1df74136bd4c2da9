#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

// An important advice pops up over the running city: the player opens the
// cheat box with its key and forces the starter advice that never comes by
// itself; while its dialog shows the date stands still, and its button
// closes it and lets the days go on. An advice forced by its number is a
// debugging aid: its texts show between their text and advice numbers,
// "=text@...= Never shown =adv@...=".
namespace AdvicePopupOnScreen
{
// What the step needs of the running game: the screen, a figure the debug
// listener answers (it only asks), and a place for the screenshots.
struct sGame
{
    cX11Window& window;
    std::function<long(const char*)> count;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr const char* kCountDays = "GetSimulationDate number";
// A dialog that opens changes most of its area.
inline constexpr double kShownShare = CheatBoxOnScreen::kShownShare;
// At the middle speed a day passes every second: the date that stands
// still half as long again is held.
inline constexpr auto kHeldFor = std::chrono::milliseconds(1500);
inline constexpr auto kDayTimeout = std::chrono::seconds(10);

// The text colour of a pop-up for an advice of neutral or good mood; the
// title's line alone is some hundreds of pixels of it.
inline constexpr uint32_t kTextRGB = 0x394472;
inline constexpr long kSomeTextPixels = 200;

inline long TextPixels(const cX11Window::Picture& screen, const cJXRect& area)
{
    const auto near = [](uint32_t a, uint32_t b, int shift)
    { return std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) <= 40; };
    long count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
        {
            const uint32_t rgb = screen.At(x, y);
            count += near(rgb, kTextRGB, 16) && near(rgb, kTextRGB, 8) && near(rgb, kTextRGB, 0);
        }
    return count;
}

inline std::string TriggerCheat()
{
    char line[48];
    std::snprintf(line, sizeof line, "Adv /Trigger:%08X", unsigned(GameDataFolder::kNeverAdviceGUID));
    return line;
}

// Where the game centres the dialog in the window.
inline cJXRect DialogArea(const cX11Window::Picture& screen)
{
    const cJXRect layout = GameDataFolder::AdvicePopupArea();
    const int left = (screen.width - layout.Width()) / 2, top = (screen.height - layout.Height()) / 2;
    return {left, top, left + layout.Width(), top + layout.Height()};
}

inline std::pair<int, int> ButtonCentre(const cX11Window::Picture& screen)
{
    const cJXRect dialog = DialogArea(screen), button = GameDataFolder::AdvicePopupButtonArea();
    return {dialog.left + (button.left + button.right) / 2, dialog.top + (button.top + button.bottom) / 2};
}

inline void Click(cX11Window& window, std::pair<int, int> at)
{
    window.Move(at.first, at.second, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    window.Button(Button1, true, at.first, at.second);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    window.Button(Button1, false, at.first, at.second);
}

// The day once it differs from the one given, or that day after the timeout.
inline long DayOnceChanged(const sGame& game, long day, std::chrono::steady_clock::duration timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    long now = game.count(kCountDays);
    while (now == day && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        now = game.count(kCountDays);
    }
    return now;
}

// Ctrl+X opens the box; the cheat typed and Return close it.
inline void TypeTheTriggerCheat(const sGame& game)
{
    CheatBoxOnScreen::TypeACheat(game.window, TriggerCheat(), game.save);
}

// The running city, at the middle speed, gets the advice's pop-up.
inline void PopUpAnAdviceWithTheCheatBox(const sGame& game)
{
    const cX11Window::Picture before = game.window.Grab();
    const cJXRect dialog = DialogArea(before);
    ASSERT_NO_FATAL_FAILURE(TypeTheTriggerCheat(game));
    const auto shown = [&](const cX11Window::Picture& screen)
    { return ChangedShare(before, screen, dialog) >= kShownShare; };
    const cX11Window::Picture popped = GrabUntil(game.window, shown, std::chrono::seconds(10));
    game.save(popped, "advice-popup");
    ::testing::Test::RecordProperty("advice_popup_changed_share",
                                    std::to_string(ChangedShare(before, popped, dialog)));
    ASSERT_TRUE(shown(popped)) << "the forced advice pops up no dialog";
    ::testing::Test::RecordProperty("advice_popup_text_pixels", std::to_string(TextPixels(popped, dialog)));
    EXPECT_GE(TextPixels(popped, dialog), kSomeTextPixels) << "the advice's dialog shows no title";
    const long day = game.count(kCountDays);
    EXPECT_EQ(DayOnceChanged(game, day, kHeldFor), day) << "the days go on while the advice shows";
    Click(game.window, ButtonCentre(popped));
    const auto closed = [&](const cX11Window::Picture& screen)
    { return ChangedShare(popped, screen, dialog) >= kShownShare; };
    const cX11Window::Picture after = GrabUntil(game.window, closed, std::chrono::seconds(5));
    game.save(after, "advice-popup-closed");
    EXPECT_TRUE(closed(after)) << "the advice's button leaves its dialog open";
    EXPECT_GT(DayOnceChanged(game, day, kDayTimeout), day) << "the days stand still after the advice closed";
}
} // namespace AdvicePopupOnScreen
