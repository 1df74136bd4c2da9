#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDataWindows.h"

#include <algorithm>
#include <cstdlib>

// The city's data windows as the screen shows them: the lines of graph 1 in
// their colours inside the plot, the news strip's letters, the clock.
namespace DataWindowsOnScreen
{
inline constexpr uint32 kGraphsButton = 0x15200002;
// A line's pixels: its colour where it crosses a pixel's middle, blends of
// it with the plot's fill elsewhere; near enough to count as the line.
inline constexpr int kLineTolerance = 40;
inline constexpr long kSomeLine = 12;
// A line of news has some dozens of dark letter pixels.
inline constexpr long kSomeLetters = 30;

inline long PixelsIn(const cX11Window::Picture& screen, const cJXRect& area, auto is)
{
    long count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
            count += is(screen.At(x, y) & 0xFFFFFF) ? 1 : 0;
    return count;
}

inline bool NearColour(uint32_t pixel, uint32_t rgb)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > kLineTolerance)
            return false;
    return true;
}

inline long LinePixels(const cX11Window::Picture& screen, int line)
{
    const uint32_t rgb = GameDataFolder::kGraphLineRGB[line];
    return PixelsIn(screen, GameDataFolder::GraphsPlotArea(),
                    [rgb](uint32_t p) { return NearColour(p, rgb); });
}

inline int LinesDrawn(const cX11Window::Picture& screen)
{
    int drawn = 0;
    for (int line = 0; line < 3; ++line)
        drawn += LinePixels(screen, line) >= kSomeLine ? 1 : 0;
    return drawn;
}

// The strip's lines, left of its News button.
inline cJXRect NewsLines()
{
    const cJXRect strip = GameDataFolder::TickerStripArea();
    return {strip.left + 4, strip.top + 2, strip.right - 60, strip.bottom - 2};
}

inline bool ShowsNews(const cX11Window::Picture& screen)
{
    const auto dark = [](uint32_t p)
    { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x90; };
    return PixelsIn(screen, NewsLines(), dark) >= kSomeLetters;
}

// The clock stands where its layout puts it: most of that area changes
// when it opens over the paused city, and little when it is only brought
// forward (its minutes may turn).
inline constexpr double kClockOpened = 0.5;
inline constexpr double kClockKept = 0.2;

inline double ClockChange(const cX11Window::Picture& before, const cX11Window::Picture& after)
{
    return ChangedShare(before, after, GameDataFolder::ClockArea());
}
} // namespace DataWindowsOnScreen
