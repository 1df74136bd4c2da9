#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"

#include <cstdint>

// The marks of the check boxes and radio buttons on the screen: a tick's
// or a dot's middle is ink on the box's white.
namespace TickOnScreen
{
inline constexpr uint32_t kInk = 0xC0;
// A check button's picture is a box 16 pixels a side at its left, in the
// middle of its height.
inline constexpr int kBoxSide = 16;

// Dark: ink, or grey ink while the box may not be changed.
inline bool IsInk(uint32_t rgb)
{
    return (rgb & 0xFF) < kInk;
}

// Most of the area is ink.
inline bool IsTicked(const cX11Window::Picture& screen, const cJXRect& tick)
{
    long dark = 0;
    for (int y = tick.top; y < tick.bottom; ++y)
        for (int x = tick.left; x < tick.right; ++x)
            dark += IsInk(screen.At(x, y)) ? 1 : 0;
    return dark * 2 > long(tick.Width()) * tick.Height();
}
// The middle of the box of a check button on the screen, where its tick or
// dot shows.
inline cJXRect MarkOf(const cJXRect& button)
{
    const int top = button.top + (button.Height() - kBoxSide) / 2;
    return {button.left + 6, top + 6, button.left + 10, top + 10};
}
// A radio button shows its ring: across the box's middle row, ink at its
// two edges and none just inside them, whether it shows its dot or not.
inline bool ShowsARing(const cX11Window::Picture& screen, const cJXRect& button)
{
    const int y = button.top + (button.Height() - kBoxSide) / 2 + kBoxSide / 2;
    for (const int edge : {0, 1, kBoxSide - 2, kBoxSide - 1})
        if (!IsInk(screen.At(button.left + edge, y)))
            return false;
    return !IsInk(screen.At(button.left + 3, y)) && !IsInk(screen.At(button.left + kBoxSide - 4, y));
}
} // namespace TickOnScreen
