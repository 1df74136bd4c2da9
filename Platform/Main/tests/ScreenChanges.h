#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

// What a player's drag over the game's window leaves on the screen: the
// drag itself, made as a hand makes it, and how much of an area looks
// different afterwards.

// Rounding and the water's animation change single channels by a little.
constexpr int kScreenColourTolerance = 24;

inline bool ColourDiffers(uint32_t before, uint32_t after)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int(before >> shift & 0xFF) - int(after >> shift & 0xFF)) > kScreenColourTolerance)
            return true;
    return false;
}

// The share of the area's pixels (right and bottom edges excluded) whose
// colour changed between two grabs.
inline double ChangedShare(const cX11Window::Picture& before, const cX11Window::Picture& after,
                           const cJXRect& area)
{
    const int bottom = std::min({int(area.bottom), before.height, after.height});
    const int right = std::min({int(area.right), before.width, after.width});
    long changed = 0, all = 0;
    for (int y = std::max(int(area.top), 0); y < bottom; ++y)
        for (int x = std::max(int(area.left), 0); x < right; ++x)
        {
            ++all;
            changed += ColourDiffers(before.At(x, y), after.At(x, y)) ? 1 : 0;
        }
    return all > 0 ? double(changed) / double(all) : 0.0;
}

// The area's pixels darker than the value in every channel: the letters of
// a dark text on a light ground.
inline long DarkPixelsIn(const cX11Window::Picture& screen, const cJXRect& area, int below)
{
    long dark = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
        {
            const uint32_t rgb = screen.At(x, y);
            dark += int(rgb >> 16 & 0xFF) < below && int(rgb >> 8 & 0xFF) < below && int(rgb & 0xFF) < below;
        }
    return dark;
}

// The button pressed at one point, moved in short steps to another and let
// go there: a tool following the drag sees it pass every cell between.
inline void DragAcross(cX11Window& window, unsigned button, int fromX, int fromY, int toX, int toY)
{
    constexpr int kSteps = 12;
    constexpr auto kPause = std::chrono::milliseconds(60);
    window.Move(fromX, fromY, 0);
    std::this_thread::sleep_for(kPause);
    window.Button(button, true, fromX, fromY);
    for (int step = 1; step <= kSteps; ++step)
    {
        std::this_thread::sleep_for(kPause);
        window.Move(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps, button);
    }
    std::this_thread::sleep_for(kPause);
    window.Button(button, false, toX, toY);
}
