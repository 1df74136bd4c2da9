#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"

#include <algorithm>

// The budget's code-built dialogs as the screen shows them: they centre
// themselves, so they are found by the starter pictures' own shades, and
// their controls stand where the dialogs put them below their tops.
namespace BudgetDialogsOnScreen
{
// A dialog's frame covers some thousands of pixels; a row button, which
// shows one state's slice of its picture, some dozens.
inline constexpr long kSomeFrame = 5000;
inline constexpr long kSomeRowButton = 40;
// The buildings dialog's first funding slider, its amount, and its Keep
// button above its bottom.
inline constexpr cJXRect kBuildingsSlider{200, 0, 290, 14};
inline constexpr cJXRect kBuildingsAmount{520, 0, 605, 18};
inline constexpr int kKeepLeft = 14, kKeepWidth = 180, kKeepAboveBottom = 40, kKeepHeight = 30;

// The smallest rectangle that holds every pixel of the colour; empty for
// none.
inline cJXRect AreaOfColour(const cX11Window::Picture& screen, uint32_t rgb)
{
    cJXRect found{screen.width, screen.height, 0, 0};
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if ((screen.At(x, y) & 0xFFFFFF) == rgb)
                found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                         std::max(found.bottom, y + 1)};
    return found.left < found.right ? found : cJXRect{};
}

inline long PixelsOfColour(const cX11Window::Picture& screen, uint32_t rgb)
{
    long count = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            count += (screen.At(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
    return count;
}

inline bool ShowsDepartments(const cX11Window::Picture& screen)
{
    return PixelsOfColour(screen, GameDataFolder::kBudgetFrameLightRGB) > kSomeFrame;
}

inline bool ShowsBuildings(const cX11Window::Picture& screen)
{
    return PixelsOfColour(screen, GameDataFolder::kBudgetBuildingsLightRGB) > kSomeFrame;
}

inline bool ShowsARowButton(const cX11Window::Picture& screen)
{
    return PixelsOfColour(screen, GameDataFolder::kBudgetRowButtonRGB) > kSomeRowButton;
}

// The buildings dialog's rows come in pairs on a picture 36 pixels high.
inline constexpr int kBuildingRowHeight = 18;

// A control of the buildings dialog's row, counted from 0, in the view; the
// dialog is where its frame's shade is.
inline cJXRect InBuildingRow(const cX11Window::Picture& screen, const cJXRect& control, int row)
{
    const cJXRect dialog = AreaOfColour(screen, GameDataFolder::kBudgetBuildingsLightRGB);
    const int top = dialog.top + GameDataFolder::BudgetBuildingsFirstRowTop() + row * kBuildingRowHeight;
    return {dialog.left + control.left, top + control.top, dialog.left + control.right, top + control.bottom};
}

inline cJXRect InFirstBuildingRow(const cX11Window::Picture& screen, const cJXRect& control)
{
    return InBuildingRow(screen, control, 0);
}

inline cJXRect BuildingsKeepButton(const cX11Window::Picture& screen)
{
    const cJXRect dialog = AreaOfColour(screen, GameDataFolder::kBudgetBuildingsLightRGB);
    const int top = dialog.bottom - kKeepAboveBottom;
    return {dialog.left + kKeepLeft, top, dialog.left + kKeepLeft + kKeepWidth, top + kKeepHeight};
}
} // namespace BudgetDialogsOnScreen
