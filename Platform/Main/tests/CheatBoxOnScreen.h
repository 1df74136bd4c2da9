#pragma once
#include "HBFrame/Jaxell/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

// The player's way to a cheat: Ctrl+X opens the cheat box over the view, the
// cheat is typed and Return runs it and closes the box.
namespace CheatBoxOnScreen
{
// The box opens in the top left corner, over the view.
inline constexpr cJXRect kCheatBoxArea{8, 8, 248, 28};
// A box that opens changes most of its area.
inline constexpr double kShownShare = 0.5;

using tSave = std::function<void(const cX11Window::Picture&, const std::string&)>;

inline void TypeACheat(cX11Window& window, const std::string& cheat, const tSave& save)
{
    const cX11Window::Picture before = window.Grab();
    window.PressKey(XK_x, ControlMask);
    const auto opened = [&](const cX11Window::Picture& screen)
    { return ChangedShare(before, screen, kCheatBoxArea) >= kShownShare; };
    const cX11Window::Picture box = GrabUntil(window, opened, std::chrono::seconds(5));
    save(box, "cheat-box");
    ASSERT_TRUE(opened(box)) << "Ctrl+X opens no cheat box";
    window.TypeText(cheat);
    window.PressKey(XK_Return);
}
} // namespace CheatBoxOnScreen
