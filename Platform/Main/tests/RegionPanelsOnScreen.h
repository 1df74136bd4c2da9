#pragma once
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Region/GameDataRegionPanels.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

// The region screen's panels as a player uses them: the main panel along
// the bottom, the map's panel above it with the names, the map modes and
// their legend, and the region panel's new-region dialog.
namespace RegionPanelsOnScreen
{
// The colour the region view writes the cities' names and mayors in.
constexpr uint32_t kLabelRGB = 0xDEE8E3;

// Only the letters' cores, within a little of the colour: their edges blend
// with the ground, and the screen's drawing shifts them slightly.
inline bool IsLabel(uint32_t pixel)
{
    constexpr int kNear = 10;
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((kLabelRGB >> shift) & 0xFF)) > kNear)
            return false;
    return true;
}

// On the map, not under the panels, whose check boxes are near white too.
inline long LabelPixels(const cX11Window::Picture& screen)
{
    long labels = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            labels += !RegionOnScreen::UnderThePanels(screen, x, y) && IsLabel(screen.At(x, y)) ? 1 : 0;
    return labels;
}

// The share of the area's pixels of the colour.
inline double ShareOf(const cX11Window::Picture& screen, const cJXRect& area, uint32_t rgb)
{
    long found = 0, all = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x, ++all)
            found += (screen.At(x, y) & 0xFFFFFF) == rgb;
    return all > 0 ? double(found) / double(all) : 0.0;
}

inline cJXRect Button(const cX11Window::Picture& screen, uint32 id)
{
    return GameDataFolder::RegionPanelButtonArea(id, screen.width, screen.height);
}

// The main panel's face shows where the starter data puts it.
inline bool ShowsTheMainPanel(const cX11Window::Picture& screen)
{
    cJXRect area = GameDataFolder::RegionMainPanelArea(screen.width, screen.height);
    area.bottom = std::min(area.bottom, screen.height);
    return ShareOf(screen, area, GameDataFolder::kRegionPanelRGB) > 0.3;
}

// The map's panel stands on the main panel, around its buttons.
inline bool ShowsTheMapPanel(const cX11Window::Picture& screen)
{
    const cJXRect main = GameDataFolder::RegionMainPanelArea(screen.width, screen.height);
    return ShareOf(screen, {main.left, main.top - 40, main.right, main.top},
                   GameDataFolder::kRegionPanelRGB) > 0.3;
}

// A map mode's legend in the bottom right corner.
inline bool ShowsALegend(const cX11Window::Picture& screen)
{
    return ShareOf(screen, {screen.width - 200, screen.height - 90, screen.width, screen.height},
                   GameDataFolder::kRegionLegendRGB) > 0.2;
}

// Clicks the button and waits for what it should show; the picture then.
template <class tShows>
cX11Window::Picture ClickUntil(cX11Window& window, const cX11Window::Picture& screen, uint32 button,
                               tShows shows)
{
    QuitDialog::Click(window, Button(screen, button));
    return GrabUntil(window, shows, std::chrono::seconds(8));
}

using tSave = std::function<void(const cX11Window::Picture&, const std::string&)>;

// The names button writes the founded city's name over its tile, or takes
// it away, and pressed again leaves them as they were.
inline cX11Window::Picture ToggleTheNames(cX11Window& window, const cX11Window::Picture& map,
                                          const tSave& save)
{
    constexpr long kNamed = 40;
    const long before = LabelPixels(map);
    const auto changed = [before](const cX11Window::Picture& screen)
    {
        const long now = LabelPixels(screen);
        return before >= kNamed ? now < before / 4 : now >= kNamed;
    };
    const cX11Window::Picture toggled =
        ClickUntil(window, map, GameDataFolder::kRegionLabelsButtonID, changed);
    save(toggled, "region-names-toggled");
    const long after = LabelPixels(toggled);
    EXPECT_GE(std::max(before, after), kNamed) << "the founded city's name never shows on the region";
    EXPECT_LT(std::min(before, after), std::max(before, after) / 4)
        << "the names button does not change them";
    const auto back = [before](const cX11Window::Picture& screen)
    { return (LabelPixels(screen) >= kNamed) == (before >= kNamed); };
    const cX11Window::Picture restored =
        ClickUntil(window, toggled, GameDataFolder::kRegionLabelsButtonID, back);
    EXPECT_TRUE(back(restored)) << "the names button does not bring the names back";
    return restored;
}

// A map mode shows its legend; the plain map takes it away.
inline cX11Window::Picture ChangeTheMapMode(cX11Window& window, const cX11Window::Picture& map,
                                            const tSave& save)
{
    const cX11Window::Picture legend =
        ClickUntil(window, map, GameDataFolder::kRegionMapModeButtonIDs[1], ShowsALegend);
    save(legend, "region-map-mode");
    EXPECT_TRUE(ShowsALegend(legend)) << "the map mode shows no legend";
    const auto plain = [](const cX11Window::Picture& screen) { return !ShowsALegend(screen); };
    const cX11Window::Picture back =
        ClickUntil(window, legend, GameDataFolder::kRegionMapModeButtonIDs[0], plain);
    EXPECT_TRUE(plain(back)) << "the plain map keeps the legend";
    return back;
}

// The region panel's New region button opens its dialog centred across the
// screen, and Cancel closes it.
inline void OpenAndCancelANewRegion(cX11Window& window, const cX11Window::Picture& screen, const tSave& save)
{
    using namespace GameDataFolder;
    // The region panel takes the map's place: the same face, other buttons.
    const cJXRect main = RegionMainPanelArea(screen.width, screen.height);
    const cJXRect buttons{main.left, main.top - 40, main.right, main.top};
    const auto swapped = [&](const cX11Window::Picture& now)
    { return ShowsTheMapPanel(now) && ChangedShare(screen, now, buttons) > 0.03; };
    const cX11Window::Picture panel = ClickUntil(window, screen, kRegionPanelButtonIDs[0], swapped);
    ASSERT_TRUE(swapped(panel)) << "the region panel does not show";
    const cJXRect dialog = DialogOnScreen(panel, kRegionDialogWidth, kRegionDialogHeight);
    const auto opened = [&](const cX11Window::Picture& now)
    { return ChangedShare(panel, now, dialog) > 0.5; };
    const cX11Window::Picture asked = ClickUntil(window, panel, kNewRegionButtonID, opened);
    save(asked, "region-new-region-dialog");
    ASSERT_TRUE(opened(asked)) << "New region opens no dialog";
    const cJXRect cancel = RegionDialogCancelArea(kRegionDialogHeight);
    QuitDialog::Click(window, {dialog.left + cancel.left, dialog.top + cancel.top, dialog.left + cancel.right,
                               dialog.top + cancel.bottom});
    const auto closed = [&](const cX11Window::Picture& now)
    { return ChangedShare(panel, now, dialog) < 0.2; };
    EXPECT_TRUE(closed(GrabUntil(window, closed, std::chrono::seconds(8))))
        << "Cancel does not close the dialog";
}

// From the region the founded city came back to: the main panel shows, the
// map's panel opens above it, and its buttons change the picture.
inline void UseTheRegionPanels(cX11Window& window, const tSave& save)
{
    const cX11Window::Picture region = GrabUntil(window, ShowsTheMainPanel, std::chrono::seconds(10));
    save(region, "region-panels");
    ASSERT_TRUE(ShowsTheMainPanel(region)) << "the region's main panel does not show";
    const cX11Window::Picture map =
        ClickUntil(window, region, GameDataFolder::kRegionPanelButtonIDs[1], ShowsTheMapPanel);
    save(map, "region-map-panel");
    ASSERT_TRUE(ShowsTheMapPanel(map)) << "the map's panel does not show";
    const cX11Window::Picture named = ToggleTheNames(window, map, save);
    const cX11Window::Picture plain = ChangeTheMapMode(window, named, save);
    OpenAndCancelANewRegion(window, plain, save);
}
} // namespace RegionPanelsOnScreen
