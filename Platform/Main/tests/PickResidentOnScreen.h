#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Residents/GameDataResidentDialogs.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// The dialog in which the player picks a new resident's character: it
// opens over the town once an empty slot's Add button was pressed.
namespace PickResidentOnScreen
{
// The dialog covers its area with its own face once it shows.
inline constexpr double kShownShare = 0.5;
inline constexpr auto kShownTimeout = std::chrono::seconds(10);
inline constexpr int kNameErasures = 40;

inline cJXRect OnDialog(const cJXRect& area)
{
    return StarterPanelOnScreen::Within(GameDataFolder::PickResidentDialogArea(), area);
}

inline void Click(cX11Window& window, const cJXRect& area)
{
    const int x = (area.left + area.right) / 2;
    const int y = (area.top + area.bottom) / 2;
    window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    window.Button(Button1, true, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    window.Button(Button1, false, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

// Waits for the dialog, picks the first head, gives it the name and moves
// it in; the dialog is gone afterwards. before is the screen before the
// dialog was asked for.
inline void MoveInTheFirstCharacter(cX11Window& window, const cX11Window::Picture& before,
                                    const std::string& name)
{
    const cJXRect dialog = GameDataFolder::PickResidentDialogArea();
    const cX11Window::Picture shown = GrabUntil(
        window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(before, screen, dialog) >= kShownShare; },
        kShownTimeout);
    ASSERT_GE(ChangedShare(before, shown, dialog), kShownShare) << "the pick-resident dialog did not open";
    Click(window, OnDialog(GameDataFolder::PickResidentHeadButtonArea(0)));
    Click(window, OnDialog(GameDataFolder::PickResidentNameArea()));
    window.PressKey(XK_End);
    for (int erased = 0; erased < kNameErasures; ++erased)
        window.PressKey(XK_BackSpace);
    window.TypeText(name);
    Click(window, OnDialog(GameDataFolder::PickResidentMoveInArea()));
    const cX11Window::Picture closed = GrabUntil(
        window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(shown, screen, dialog) >= kShownShare; },
        kShownTimeout);
    EXPECT_GE(ChangedShare(shown, closed, dialog), kShownShare) << "the pick-resident dialog stayed open";
}
} // namespace PickResidentOnScreen
