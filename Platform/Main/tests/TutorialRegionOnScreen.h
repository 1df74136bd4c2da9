#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/FoundingOnScreen.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/RegionPanelsOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/TutorialOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Region/GameDataRegionPanels.h"
#include "Platform/StarterData/Region/GameDataTutorialRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

// The way a player finds the tutorial: the region screen's Regions panel
// has the Load region dialog, which lists the tutorial's region after the
// starter region; chosen, the region shows the tutorial's tile with its
// arrow bouncing over it, and a double click on the tile opens the lesson.
namespace TutorialRegionOnScreen
{
inline constexpr auto kShownTimeout = std::chrono::seconds(10);

// The arrow's gold, which the region's clouds lighten as they pass: much
// red and green, little blue.
inline bool IsArrow(uint32_t pixel)
{
    const int red = int(pixel >> 16 & 0xFF), green = int(pixel >> 8 & 0xFF), blue = int(pixel & 0xFF);
    return red >= 200 && green >= 150 && green <= 235 && red - blue >= 120;
}

// The box round the arrow's pixels.
inline cJXRect ArrowBounds(const cX11Window::Picture& screen)
{
    cJXRect bounds{screen.width, screen.height, -1, -1};
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (IsArrow(screen.At(x, y)))
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                          std::max(bounds.bottom, y + 1)};
    return bounds;
}

inline bool ShowsTheArrow(const cX11Window::Picture& screen)
{
    const cJXRect bounds = ArrowBounds(screen);
    return bounds.Width() >= 10 && bounds.Height() >= 10;
}

inline void ClickIn(cX11Window& window, const cJXRect& area)
{
    QuitDialog::Click(window, area);
}

inline void OpenTheTutorialFromTheRegion(const TutorialOnScreen::sGame& game)
{
    using namespace GameDataFolder;
    const cX11Window::Picture region =
        GrabUntil(game.window, RegionOnScreen::ShowsTheRegion, std::chrono::seconds(20));
    game.save(region, "tutorial-region-start");
    ASSERT_TRUE(RegionOnScreen::ShowsTheRegion(region)) << "the region does not show";
    EXPECT_FALSE(ShowsTheArrow(region)) << "the starter region shows a tutorial's arrow";
    const cX11Window::Picture panel = RegionPanelsOnScreen::ClickUntil(
        game.window, region, kRegionPanelButtonIDs[0],
        [&](const cX11Window::Picture& now)
        { return ChangedShare(region, now, RegionPanelsOnScreen::Button(now, kLoadRegionButtonID)) > 0.3; });
    const cJXRect dialog = DialogOnScreen(panel, kRegionDialogWidth, kLoadRegionDialogHeight);
    const cX11Window::Picture asked = RegionPanelsOnScreen::ClickUntil(
        game.window, panel, kLoadRegionButtonID,
        [&](const cX11Window::Picture& now) { return ChangedShare(panel, now, dialog) > 0.5; });
    game.save(asked, "tutorial-load-region");
    ASSERT_GT(ChangedShare(panel, asked, dialog), 0.5) << "Load region opens no dialog";
    // The list's second line, the tutorial's region after the starter one.
    const cJXRect list = StarterPanelOnScreen::Within(dialog, LoadRegionListArea());
    ClickIn(game.window, {list.left + 8, list.top + 22, list.left + 120, list.top + 36});
    ClickIn(game.window, StarterPanelOnScreen::Within(dialog, RegionDialogOKArea(kLoadRegionDialogHeight)));
    const cX11Window::Picture island = GrabUntil(game.window, ShowsTheArrow, std::chrono::seconds(20));
    game.save(island, "tutorial-region");
    ASSERT_TRUE(ShowsTheArrow(island)) << "the tutorial's region shows no arrow over its tutorial's tile";
    // The arrow lets the pointer through; its window stands on the tile's
    // middle, just below the arrow. A click selects the tile and shows its
    // signpost; a double click where the signpost leaves the tile free
    // plays it.
    const cJXRect arrow = ArrowBounds(island);
    const int x = (arrow.left + arrow.right) / 2, y = arrow.bottom + 4;
    ClickIn(game.window, {x, y, x + 1, y + 1});
    const cX11Window::Picture selected =
        GrabUntil(game.window, RegionOnScreen::ShowsASignpost, kShownTimeout);
    game.save(selected, "tutorial-tile-selected");
    const auto [playX, playY] = FoundingOnScreen::BelowTheSignpost(selected, x, y);
    FoundingOnScreen::ClickTwice(game.window, playX, playY);
}
} // namespace TutorialRegionOnScreen
