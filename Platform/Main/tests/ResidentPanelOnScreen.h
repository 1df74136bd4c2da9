#pragma once
#include "HBFrame/Jaxell/cJXRect.h"
#include "Platform/Main/tests/PickResidentOnScreen.h"
#include "Platform/Main/tests/QueryDialogOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/GameDataPanelButtons.h"
#include "Platform/StarterData/GameDataPanelLayouts.h"
#include "Platform/StarterData/GameDataResidentPanel.h"

#include <X11/X.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

// The People tab opens the residents' panel: five slots, each with its
// portrait and an Add button while it is empty. Slot 0's Add button asks
// for the character of a new resident.
namespace ResidentPanelOnScreen
{
// What the step needs of the running game: the screen, the debug listener
// (it only asks) and a place for screenshots.
struct sGame
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr uint32 kPeopleTab = 0x4988BC6A;
inline constexpr uint32 kResidentPanelWindow = 0xCA1F1D9C;
// The panel's slots show over most of their area once it opens.
inline constexpr double kShownShare = 0.3;
inline constexpr auto kShownTimeout = std::chrono::seconds(10);

inline const GameDataFolder::sButtonColumn* ResidentColumn()
{
    for (const GameDataFolder::sButtonColumn& column : GameDataFolder::ButtonColumns())
        if (column.windowID == kResidentPanelWindow)
            return &column;
    ADD_FAILURE() << "the starter data has no residents' panel";
    return nullptr;
}

// A slot's part of the panel on the screen: the panels sit at the view's top
// left, the slots below the panel's own buttons.
inline cJXRect OnPanel(const std::function<cJXRect(int32 top)>& area)
{
    const GameDataFolder::sButtonColumn* column = ResidentColumn();
    if (!column)
        return {};
    const cJXRect panel{GameDataFolder::kPanelInset, GameDataFolder::kPanelTop, 0, 0};
    return StarterPanelOnScreen::Within(panel, area(GameDataFolder::ColumnHeight(*column)));
}

inline cJXRect AddButton(int32 slot)
{
    return OnPanel([slot](int32 top) { return GameDataFolder::ResidentSlotButtonArea(slot, top); });
}

inline cJXRect Portrait(int32 slot)
{
    return OnPanel([slot](int32 top) { return GameDataFolder::ResidentPortraitArea(slot, top); });
}

// The share of a slot's portrait in the colour of an empty slot's face.
inline double EmptyFaceShare(const cX11Window::Picture& screen, int32 slot)
{
    const cJXRect portrait = Portrait(slot);
    return double(QueryDialogOnScreen::PixelsOfColour(screen, portrait,
                                                      GameDataFolder::kResidentDefaultPortraitRGB)) /
           double(QueryDialogOnScreen::AreaOf(portrait));
}

inline cJXRect Slots()
{
    const cJXRect first = OnPanel([](int32 top) { return GameDataFolder::ResidentPortraitArea(0, top); });
    const cJXRect last = OnPanel([](int32 top) { return GameDataFolder::ResidentSlotButtonArea(4, top); });
    return {first.left, first.top, last.right, last.bottom};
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
}

// The People tab shows the five empty slots with their faces; slot 0's Add
// button is
// pressed, and the panel stays with its slots once the question of a
// character is over.
inline void MeetAResident(const sGame& game)
{
    const cX11Window::Picture before = game.window.Grab();
    Click(game.window, StarterPanelOnScreen::Tab(before, kPeopleTab));
    const cJXRect slots = Slots();
    const cX11Window::Picture shown = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(before, screen, slots) >= kShownShare; },
        kShownTimeout);
    game.save(shown, "resident-panel");
    ASSERT_GE(ChangedShare(before, shown, slots), kShownShare) << "the People tab shows no residents' slots";
    for (int32 slot = 0; slot < 5; ++slot)
        EXPECT_GT(EmptyFaceShare(shown, slot), 0.5) << "slot " << slot << " shows no empty slot's face";
    Click(game.window, AddButton(0));
    PickResidentOnScreen::MoveInTheFirstCharacter(game.window, shown, "Ada Quill");
    const cX11Window::Picture added = game.window.Grab();
    game.save(added, "resident-add");
    EXPECT_LT(ChangedShare(shown, added, slots), kShownShare) << "the residents' slots went away";
}
} // namespace ResidentPanelOnScreen
