#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataQueryDialog.h"

#include <algorithm>

// The fire station's query dialog as the screen shows it: where its layout
// puts it and its controls, and the colours of its fill and its meter.
namespace QueryDialogOnScreen
{
// The window ID the query tool gives every query dialog, as the debug
// listener's window commands take it.
inline constexpr const char* kIsOpen = "HBWinIsWindowPresent 268435461 0";

inline size_t PixelsOfColour(const cX11Window::Picture& screen, const cJXRect& area, uint32_t rgb)
{
    size_t count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
            count += screen.At(x, y) == rgb ? 1 : 0;
    return count;
}

inline size_t AreaOf(const cJXRect& area)
{
    return size_t(std::max(area.right - area.left, 0)) * size_t(std::max(area.bottom - area.top, 0));
}

// The dialog's texts show their fill colour over a good share of it.
inline bool Shows(const cX11Window::Picture& screen)
{
    const cJXRect dialog = GameDataFolder::QueryDialogArea();
    return PixelsOfColour(screen, dialog, GameDataFolder::kQueryDialogRGB) > AreaOf(dialog) / 6;
}

// The meter's bands cover its area: the filled one over the working share,
// the empty one over the rest.
inline double MeterBandShare(const cX11Window::Picture& screen)
{
    const cJXRect meter = GameDataFolder::QueryMeterArea();
    const cJXRect dialog = GameDataFolder::QueryDialogArea();
    const cJXRect shown{dialog.left + meter.left, dialog.top + meter.top, dialog.left + meter.right,
                        dialog.top + meter.bottom};
    const size_t bands = PixelsOfColour(screen, shown, GameDataFolder::kQueryMeterFilledRGB) +
                         PixelsOfColour(screen, shown, GameDataFolder::kQueryMeterEmptyRGB);
    return double(bands) / double(AreaOf(shown));
}
} // namespace QueryDialogOnScreen
