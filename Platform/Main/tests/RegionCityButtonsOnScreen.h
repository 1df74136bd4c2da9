#pragma once
#include "Platform/Main/tests/FoundingOnScreen.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/RegionPanelsOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Region/GameDataRegion.h"
#include "Platform/StarterData/Region/GameDataRegionPanels.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <utility>

// The regions panel's second row as a player uses it, on a region with one
// founded city: the city's tile picked and its city deleted after the
// question, an empty tile picked and the import dialog opened and
// cancelled, and the whole region's height-map chooser opened and left with
// Escape.
namespace RegionCityButtonsOnScreen
{
using RegionPanelsOnScreen::tSave;

// The region's labels: the founded city's name and mayor over its tile.
inline std::pair<int, int> MiddleOfTheLabels(const cX11Window::Picture& screen)
{
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (RegionPanelsOnScreen::IsLabel(screen.At(x, y)))
                sumX += x, sumY += y, ++count;
    return count == 0 ? std::pair{-1, -1} : std::pair{int(sumX / count), int(sumY / count)};
}

// A founded city's signpost holds its figures and gauge, many rows; an
// empty tile's only its founding cost.
inline bool ShowsACitysSignpost(const cX11Window::Picture& screen)
{
    constexpr long kCitysSignpost = 15000;
    return RegionOnScreen::Count(screen, RegionOnScreen::IsSignpost) > kCitysSignpost;
}

// The regions panel, the tallest, shows its face in its top rows, which
// no other panel reaches.
inline bool ShowsTheRegionsPanel(const cX11Window::Picture& screen)
{
    const cJXRect panels = GameDataFolder::RegionPanelsArea(screen.width, screen.height);
    return RegionPanelsOnScreen::ShareOf(screen, {panels.left, panels.top, panels.right, panels.top + 30},
                                         GameDataFolder::kRegionPanelRGB) > 0.2;
}

inline bool HidesTheRegionsPanel(const cX11Window::Picture& screen)
{
    return !ShowsTheRegionsPanel(screen);
}

// A click on the point; the screen once it shows what is looked for, or
// after a wait longer than a double click's, so that the next click starts
// no double click.
inline cX11Window::Picture ClickAt(cX11Window& window, int x, int y,
                                   bool (*shows)(const cX11Window::Picture&))
{
    window.Move(x, y, 0);
    QuitDialog::Click(window, {x, y, x + 1, y + 1});
    return GrabUntil(window, shows, std::chrono::milliseconds(1500));
}

// The founded city's name stands at the middle of its tile; the points
// around it are the next to try, should a click land on a neighbour. Each
// is clicked in turn until the city's signpost shows.
inline cX11Window::Picture PickTheFoundedCity(cX11Window& window, const cX11Window::Picture& region)
{
    constexpr std::pair<int, int> kSteps[] = {{0, 0}, {0, -12}, {-12, 0}, {12, 0}, {0, 12}};
    const auto [x, y] = MiddleOfTheLabels(region);
    cX11Window::Picture shown = region;
    for (const auto& [dx, dy] : kSteps)
        if (x >= 0 && ShowsACitysSignpost(shown = ClickAt(window, x + dx, y + dy, ShowsACitysSignpost)))
            break;
    return shown;
}

// The Regions button brings the regions panel above the main panel unless
// it shows already, when the button would hide it.
inline cX11Window::Picture OpenTheRegionsPanel(cX11Window& window, const cX11Window::Picture& picked)
{
    if (ShowsTheRegionsPanel(picked))
        return picked;
    const cX11Window::Picture panel = RegionPanelsOnScreen::ClickUntil(
        window, picked, GameDataFolder::kRegionPanelButtonIDs[0], ShowsTheRegionsPanel);
    EXPECT_TRUE(ShowsTheRegionsPanel(panel)) << "the regions panel does not show";
    return panel;
}

// Clicks the button and waits until most of the dialog's area changed.
inline cX11Window::Picture OpenADialog(cX11Window& window, const cX11Window::Picture& screen, uint32 button,
                                       const cJXRect& dialog)
{
    return RegionPanelsOnScreen::ClickUntil(window, screen, button,
                                            [&](const cX11Window::Picture& now)
                                            { return ChangedShare(screen, now, dialog) > 0.5; });
}

inline cJXRect InDialog(const cJXRect& dialog, const cJXRect& button)
{
    return {dialog.left + button.left, dialog.top + button.top, dialog.left + button.right,
            dialog.top + button.bottom};
}

// Delete city on the founded city's tile asks, and OK takes the city off
// the region: its file and its name go.
inline void DeleteTheFoundedCity(cX11Window& window, const std::filesystem::path& home, const tSave& save)
{
    using namespace GameDataFolder;
    const cX11Window::Picture region =
        GrabUntil(window, RegionOnScreen::ShowsTheRegion, std::chrono::seconds(10));
    const cX11Window::Picture picked = PickTheFoundedCity(window, region);
    ASSERT_TRUE(ShowsACitysSignpost(picked)) << "no click around the founded city's name shows its signpost";
    const cX11Window::Picture panel = OpenTheRegionsPanel(window, picked);
    save(panel, "region-city-picked");
    const cJXRect dialog = DialogOnScreen(panel, kRegionDialogWidth, kRegionDialogHeight);
    const cX11Window::Picture asked = OpenADialog(window, panel, kDeleteCityButtonID, dialog);
    save(asked, "region-delete-city-dialog");
    ASSERT_GT(ChangedShare(panel, asked, dialog), 0.5) << "Delete city asks nothing";
    QuitDialog::Click(window, InDialog(dialog, RegionDialogOKArea(kRegionDialogHeight)));
    const auto gone = [](const cX11Window::Picture& screen)
    { return RegionPanelsOnScreen::LabelPixels(screen) < 10; };
    const cX11Window::Picture after = GrabUntil(window, gone, std::chrono::seconds(10));
    save(after, "region-city-deleted");
    EXPECT_TRUE(gone(after)) << "the deleted city's name still shows";
    EXPECT_TRUE(FoundingOnScreen::CityFilesOfTheRegion(home, kStarterRegionName).empty())
        << "the deleted city's file stays in the region's folder";
}

// Import city on an empty tile opens the dialog of the cities to import
// straight away, and Cancel closes it.
inline void OpenAndCancelAnImport(cX11Window& window, const tSave& save)
{
    using namespace GameDataFolder;
    const cX11Window::Picture region =
        GrabUntil(window, RegionOnScreen::ShowsTheRegion, std::chrono::seconds(10));
    const auto [x, y] = RegionOnScreen::ATileOf(region);
    ASSERT_GE(x, 0) << "no tile to pick";
    const cX11Window::Picture picked = ClickAt(window, x, y, RegionOnScreen::ShowsASignpost);
    ASSERT_TRUE(RegionOnScreen::ShowsASignpost(picked))
        << "the tile at " << x << ", " << y << " shows no signpost";
    const cX11Window::Picture panel = OpenTheRegionsPanel(window, picked);
    const cJXRect dialog = DialogOnScreen(panel, kRegionDialogWidth, kImportDialogHeight);
    const cX11Window::Picture asked = OpenADialog(window, panel, kImportCityButtonID, dialog);
    save(asked, "region-import-dialog");
    ASSERT_GT(ChangedShare(panel, asked, dialog), 0.5) << "Import city opens no dialog";
    QuitDialog::Click(window, InDialog(dialog, RegionDialogCancelArea(kImportDialogHeight)));
    const auto closed = [&](const cX11Window::Picture& now)
    { return ChangedShare(panel, now, dialog) < 0.2; };
    EXPECT_TRUE(closed(GrabUntil(window, closed, std::chrono::seconds(8))))
        << "Cancel leaves the import dialog";
}

// From height map opens the chooser of the height map to make the region
// from, centred over the region; Escape leaves it.
inline void OpenAndLeaveTheHeightMapChooser(cX11Window& window, const tSave& save)
{
    const cX11Window::Picture panel = window.Grab();
    // The middle of the chooser, wherever its edges fall.
    const cJXRect middle{panel.width / 2 - 120, panel.height / 2 - 80, panel.width / 2 + 120,
                         panel.height / 2 + 80};
    const cX11Window::Picture chooser =
        OpenADialog(window, panel, GameDataFolder::kMakeRegionButtonID, middle);
    save(chooser, "region-height-map-chooser");
    ASSERT_GT(ChangedShare(panel, chooser, middle), 0.5) << "From height map opens no chooser";
    window.PressKey(XK_Escape);
    const auto closed = [&](const cX11Window::Picture& now)
    { return ChangedShare(panel, now, middle) < 0.2; };
    EXPECT_TRUE(closed(GrabUntil(window, closed, std::chrono::seconds(8)))) << "Escape leaves the chooser";
}

inline void UseTheCityButtons(cX11Window& window, const std::filesystem::path& home, const tSave& save)
{
    // Open, the regions panel could cover the tiles to pick.
    if (const cX11Window::Picture now = window.Grab(); ShowsTheRegionsPanel(now))
        RegionPanelsOnScreen::ClickUntil(window, now, GameDataFolder::kRegionPanelButtonIDs[0],
                                         HidesTheRegionsPanel);
    ASSERT_NO_FATAL_FAILURE(DeleteTheFoundedCity(window, home, save));
    ASSERT_NO_FATAL_FAILURE(OpenAndCancelAnImport(window, save));
    OpenAndLeaveTheHeightMapChooser(window, save);
}
} // namespace RegionCityButtonsOnScreen
