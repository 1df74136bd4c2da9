#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataTipOfTheDay.h"

#include <X11/X.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The tip of the day that stands over a city once it comes up, where its
// layout puts it in the main window, which fills the game's window.
namespace TipOfTheDayOnScreen
{
// The page's background fills most of its area when the tip shows.
inline constexpr double kShownShare = 0.5;

inline cJXRect Inside(const cJXRect& area)
{
    const cJXRect window = GameDataFolder::TipOfTheDayArea();
    return {window.left + area.left, window.top + area.top, window.left + area.right,
            window.top + area.bottom};
}

inline cJXRect Page()
{
    return Inside(GameDataFolder::TipOfTheDayPageArea());
}

inline bool IsPage(uint32_t rgb)
{
    return !ColourDiffers(rgb, GameDataFolder::kTipPageRGB);
}

inline double PageShare(const cX11Window::Picture& screen)
{
    const cJXRect page = Page();
    long matching = 0, all = 0;
    for (int y = int(page.top); y < int(page.bottom) && y < screen.height; ++y)
        for (int x = int(page.left); x < int(page.right) && x < screen.width; ++x)
            ++all, matching += IsPage(screen.At(x, y)) ? 1 : 0;
    return all > 0 ? double(matching) / double(all) : 0.0;
}

inline bool Shows(const cX11Window::Picture& screen)
{
    return PageShare(screen) >= kShownShare;
}

inline bool IsText(uint32_t rgb)
{
    return !ColourDiffers(rgb, GameDataFolder::kTipTextRGB);
}

// The bands of rows of the page that hold some pixels of the text colour,
// top and bottom (exclusive), from the top: a heading, then a line.
inline std::vector<std::pair<int, int>> TextBands(const cX11Window::Picture& screen)
{
    constexpr int kSomeTextPixels = 3;
    const cJXRect page = Page();
    std::vector<std::pair<int, int>> bands;
    for (int y = int(page.top); y < int(page.bottom) && y < screen.height; ++y)
    {
        int text = 0;
        for (int x = int(page.left); x < int(page.right) && x < screen.width; ++x)
            text += IsText(screen.At(x, y)) ? 1 : 0;
        if (text < kSomeTextPixels)
            continue;
        if (!bands.empty() && bands.back().second == y)
            bands.back().second = y + 1;
        else
            bands.emplace_back(y, y + 1);
    }
    return bands;
}

// The rows of the page crossed by a run of other pixels than the page's as
// wide as the second tip's picture: its box, or the picture itself.
inline int PictureRows(const cX11Window::Picture& screen)
{
    const cJXRect page = Page();
    int rows = 0;
    for (int y = int(page.top); y < int(page.bottom) && y < screen.height; ++y)
    {
        int run = 0, widest = 0;
        for (int x = int(page.left); x < int(page.right) && x < screen.width; ++x)
        {
            run = IsPage(screen.At(x, y)) ? 0 : run + 1;
            widest = std::max(widest, run);
        }
        rows += std::abs(widest - GameDataFolder::kTipPictureWidth) <= 1 ? 1 : 0;
    }
    return rows;
}

// A press and release in the middle of the area, as a player clicks.
inline void ClickIn(cX11Window& window, const cJXRect& area)
{
    const int x = int(area.left + area.right) / 2, y = int(area.top + area.bottom) / 2;
    window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    window.Button(Button1, true, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    window.Button(Button1, false, x, y);
}
} // namespace TipOfTheDayOnScreen
