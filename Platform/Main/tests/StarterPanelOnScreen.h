#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

// Where the city view shows the starter data's control panel, panels and
// menus on the screen, from the layouts the data writes: what a player's
// eye finds by the captions.
namespace StarterPanelOnScreen
{
// The view puts its control panel at its bottom edge, 11 pixels of it
// below, 5 pixels in from the left, or a third of the width in on a view
// more than three times as wide as high.
inline constexpr int kViewPanelInset = 5;
inline constexpr int kViewPanelBelow = 11;

// An area given inside a window, on the screen.
inline cJXRect Within(const cJXRect& window, const cJXRect& area)
{
    return {window.left + area.left, window.top + area.top, window.left + area.right,
            window.top + area.bottom};
}

inline cJXRect OnControlPanel(const cX11Window::Picture& screen, const cJXRect& area)
{
    const int left = screen.width > 3 * screen.height ? screen.width / 3 + kViewPanelInset : kViewPanelInset;
    const int top = screen.height + kViewPanelBelow - GameDataFolder::kControlPanelHeight;
    return Within({left, top, left + GameDataFolder::kControlPanelWidth, screen.height}, area);
}

// The control panel's top edge on the screen.
inline int ControlPanelTop(const cX11Window::Picture& screen)
{
    return OnControlPanel(screen, {0, 0, 0, 0}).top;
}

inline size_t IndexOf(std::span<const GameDataFolder::sPanelButton> buttons, uint32 id)
{
    const auto found = std::ranges::find(buttons, id, &GameDataFolder::sPanelButton::id);
    EXPECT_NE(found, buttons.end()) << "no button " << std::hex << id;
    return size_t(found - buttons.begin());
}

inline cJXRect Tab(const cX11Window::Picture& screen, uint32 id)
{
    return OnControlPanel(
        screen, GameDataFolder::ControlPanelTabArea(IndexOf(GameDataFolder::ControlPanelTabs(), id)));
}

inline cJXRect SmallButton(const cX11Window::Picture& screen, uint32 id)
{
    return OnControlPanel(
        screen, GameDataFolder::ControlPanelToolArea(IndexOf(GameDataFolder::ControlPanelTools(), id)));
}

// The panel or menu whose column holds the button; null, with a failure,
// when none does.
inline const GameDataFolder::sButtonColumn* ColumnWith(uint32 id, bool menu)
{
    for (const GameDataFolder::sButtonColumn& column : GameDataFolder::ButtonColumns())
        if (column.menu == menu &&
            std::ranges::find(column.buttons, id, &GameDataFolder::sPanelButton::id) != column.buttons.end())
            return &column;
    ADD_FAILURE() << "no " << (menu ? "menu" : "panel") << " holds the button " << std::hex << id;
    return nullptr;
}

// A panel's button: the panels sit at the view's top left.
inline cJXRect PanelButton(uint32 id)
{
    const GameDataFolder::sButtonColumn* column = ColumnWith(id, false);
    if (!column)
        return {};
    const cJXRect panel{GameDataFolder::kPanelInset, GameDataFolder::kPanelTop, 0, 0};
    return Within(panel, GameDataFolder::ColumnButtonArea(IndexOf(column->buttons, id)));
}

// A menu's button: the menu opens with its top left corner right of the
// top left corner of the button that opened it.
inline cJXRect MenuButton(const cJXRect& opener, uint32 id)
{
    const GameDataFolder::sButtonColumn* column = ColumnWith(id, true);
    if (!column)
        return {};
    const cJXRect menu{opener.left + GameDataFolder::kMenuBesideButton, opener.top, 0, 0};
    return Within(menu, GameDataFolder::ColumnButtonArea(IndexOf(column->buttons, id)));
}
} // namespace StarterPanelOnScreen
