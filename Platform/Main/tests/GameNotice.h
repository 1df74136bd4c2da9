#pragma once
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdint>

// The game's notice: a title band, a title, a line of text and OK, in a
// dialog centred across the window a third of the way down. Its OK button
// takes Return.
namespace GameNotice
{
// Inside the dialog's frame, the title band: one bright colour over some
// thousands of pixels, which the textured, lit city under it never is.
inline constexpr cJXRect kTitleBand{10, 8, 350, 26};
inline constexpr double kBandShare = 0.95;
inline constexpr int kBrightBand = 3 * 128;

inline cJXRect OnScreen(const cX11Window::Picture& screen)
{
    return DialogOnScreen(screen, GameDataFolder::kDialogWidth, GameDataFolder::kLeaveDialogHeight);
}

inline bool Shows(const cX11Window::Picture& screen)
{
    if (screen.width <= 0)
        return false;
    const cJXRect dialog = OnScreen(screen);
    const int left = dialog.left + kTitleBand.left, top = dialog.top + kTitleBand.top;
    const uint32_t band = screen.At(left, top);
    if (int(band >> 16 & 0xFF) + int(band >> 8 & 0xFF) + int(band & 0xFF) < kBrightBand)
        return false;
    long same = 0;
    for (int y = top; y < dialog.top + kTitleBand.bottom; ++y)
        for (int x = left; x < dialog.left + kTitleBand.right; ++x)
            same += screen.At(x, y) == band;
    return double(same) >= kBandShare * kTitleBand.Width() * kTitleBand.Height();
}

// Return, as a player answers the notice in the window that has the keys.
inline void Answer(cX11Window& window)
{
    window.PressKey(XK_Return);
}

// Answered, the notice goes within a few seconds: whether it went.
inline bool AnswerAndSeeItGo(cX11Window& window)
{
    Answer(window);
    const cX11Window::Picture closed = GrabUntil(
        window, [](const cX11Window::Picture& screen) { return !Shows(screen); }, std::chrono::seconds(5));
    return !Shows(closed);
}
} // namespace GameNotice
