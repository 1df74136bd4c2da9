#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/LoanDialogOnScreen.h"
#include "Platform/Main/tests/PauseBorderOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataMissionDialogs.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>

// A mission as the player meets it: its dialog in the middle of the screen
// (the offer with its buttons, the outcome with its one), the mission's
// status panel at the top left whose countdown runs while the car is
// driven, and the driving panel at the bottom centre in place of the
// control panel.
namespace MissionDialogsOnScreen
{
using sGame = LoanDialogOnScreen::sGame;

inline constexpr auto kDialogTimeout = std::chrono::seconds(10);
// The mission's clock starts once the drive's start has counted down.
inline constexpr auto kCountdownTimeout = std::chrono::seconds(8);
// The title bar of the dialogs, the driving panel and the status panel.
inline constexpr uint32_t kPanelBarRGB = 0x7C90FF;
inline constexpr int kDrivingPanelWidth = 300;
inline constexpr int kDrivingPanelHeight = 80;
// The driving panel's title bar alone is some thousands of pixels.
inline constexpr long kSomeBarPixels = 2000;
// The status panel at the window's top right, a margin in.
inline constexpr int kStatusPanelWidth = 220;
inline constexpr int kStatusPanelHeight = 84;
inline constexpr int kStatusPanelMargin = 8;
inline constexpr long kSomeStatusBarPixels = 1000;
inline constexpr int kTitleBarHeight = 30;
inline constexpr long kSomeDialogBarPixels = 4000;

inline cJXRect StatusPanelArea(const cX11Window::Picture& screen)
{
    const int right = screen.width - kStatusPanelMargin;
    return {right - kStatusPanelWidth, kStatusPanelMargin, right, kStatusPanelMargin + kStatusPanelHeight};
}

// Where the manager centres the dialog in the window.
inline cJXRect DialogArea(const cX11Window::Picture& screen)
{
    const cJXRect layout = GameDataFolder::MissionDialogArea();
    const int left = (screen.width - layout.Width()) / 2, top = (screen.height - layout.Height()) / 2;
    return {left, top, left + layout.Width(), top + layout.Height()};
}

inline long BarPixels(const cX11Window::Picture& screen, const cJXRect& area)
{
    long count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
            count += screen.At(x, y) == kPanelBarRGB ? 1 : 0;
    return count;
}

// The dialog's title bar across its top; the town has none of its blue.
inline bool ShowsADialog(const cX11Window::Picture& screen)
{
    const cJXRect dialog = DialogArea(screen);
    return BarPixels(screen, {dialog.left, dialog.top, dialog.right, dialog.top + kTitleBarHeight}) >
           kSomeDialogBarPixels;
}

inline bool ShowsNoDialog(const cX11Window::Picture& screen)
{
    return !ShowsADialog(screen);
}

inline cJXRect DrivingPanelArea(const cX11Window::Picture& screen)
{
    const int left = (screen.width - kDrivingPanelWidth) / 2;
    return {left, screen.height - kDrivingPanelHeight, left + kDrivingPanelWidth, screen.height};
}

inline bool ShowsTheDrivingPanel(const cX11Window::Picture& screen)
{
    return BarPixels(screen, DrivingPanelArea(screen)) > kSomeBarPixels;
}

// The dialog once it shows, saved under the step's name.
inline cX11Window::Picture WaitForTheDialog(const sGame& game, const std::string& step)
{
    const cX11Window::Picture shown = GrabUntil(game.window, ShowsADialog, kDialogTimeout);
    game.save(shown, step);
    return shown;
}

// A click on the dialog's button; the dialog goes.
inline void PressTheButton(const sGame& game, uint32 layout, uint32 button, const std::string& step)
{
    const cX11Window::Picture screen = game.window.Grab();
    const cJXRect dialog = DialogArea(screen), area = GameDataFolder::MissionDialogButtonArea(layout, button);
    ASSERT_GT(area.Width(), 0) << "the dialog has no button " << button;
    AdvicePopupOnScreen::Click(
        game.window, {dialog.left + (area.left + area.right) / 2, dialog.top + (area.top + area.bottom) / 2});
    const cX11Window::Picture gone = GrabUntil(game.window, ShowsNoDialog, std::chrono::seconds(5));
    game.save(gone, step);
    EXPECT_TRUE(ShowsNoDialog(gone)) << "button " << button << " left the dialog up";
}

// The countdown in the mission's status panel changes its digits from one
// second to the next once the drive's start has counted down.
inline void SeeTheCountdownRun(const sGame& game)
{
    const cX11Window::Picture first = game.window.Grab();
    const cJXRect panel = StatusPanelArea(first);
    const auto counts = [&](const cX11Window::Picture& screen)
    { return ChangedShare(first, screen, panel) > 0.0; };
    const cX11Window::Picture later = GrabUntil(game.window, counts, kCountdownTimeout);
    game.save(later, "mission-countdown");
    EXPECT_GT(BarPixels(later, panel), kSomeStatusBarPixels) << "no mission status panel shows";
    EXPECT_TRUE(counts(later)) << "the mission status panel counts nothing down";
}

// The outcome's button ends the mission and the drive: the driving panel
// goes and the control panel comes back. The drive ran the town, which the
// player pauses again with its key.
inline void EndTheDrive(const sGame& game, const std::string& step)
{
    ASSERT_NO_FATAL_FAILURE(PressTheButton(game, GameDataFolder::kMissionOutcomeLayout,
                                           GameDataFolder::kMissionCloseButton, step));
    const auto panelGone = [](const cX11Window::Picture& screen) { return !ShowsTheDrivingPanel(screen); };
    const cX11Window::Picture ended = GrabUntil(game.window, panelGone, std::chrono::seconds(5));
    game.save(ended, step + "-drive");
    EXPECT_TRUE(panelGone(ended)) << "the driving panel stays after the mission";
    game.window.PressKey(XK_0);
    GrabUntil(game.window, PauseBorderOnScreen::Framed, std::chrono::seconds(5));
}
} // namespace MissionDialogsOnScreen
