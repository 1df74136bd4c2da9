#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataTutorialScripts.h"
#include "Platform/StarterData/Advisors/GameDataTutorialWindow.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

// A tutorial city teaches the game: the starter tutorial's city opens with
// the tutorial's panel at the top right and an arrow at the Mayor tab, the
// only tab that works; the tab leads to the zoning task, homes zoned over
// its cells to the last page, and that page's Next ends the lesson: the
// panel goes, the tabs work again and the preferences keep the tutorial as
// finished.
namespace TutorialOnScreen
{
// What the step needs of the running game: the screen, the debug listener
// (it only asks), the player's home folder and a place for screenshots.
struct sGame
{
    cX11Window& window;
    std::function<std::string(const std::string&)> ask;
    std::filesystem::path home;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr uint32 kOptionsTab = 0x8988BC94;
// A page or a tab's panel that changes shows in this share of its area.
inline constexpr double kChangedShare = 0.05;
// A page's line of text: a small share of the page.
inline constexpr double kPageChangedShare = 0.01;
inline constexpr auto kShownTimeout = std::chrono::seconds(10);

inline cJXRect PanelOnScreen(const cX11Window::Picture& screen)
{
    const cJXRect panel = GameDataFolder::TutorialPanelArea();
    return {screen.width - panel.Width(), 0, screen.width, panel.Height()};
}

inline long PixelsOf(const cX11Window::Picture& screen, const cJXRect& area, uint32_t rgb)
{
    long count = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
            count += screen.At(x, y) == rgb;
    return count;
}

inline bool ShowsThePanel(const cX11Window::Picture& screen)
{
    return PixelsOf(screen, PanelOnScreen(screen), GameDataFolder::kTutorialPanelRGB) >
           PanelOnScreen(screen).Width() * PanelOnScreen(screen).Height() / 10;
}

inline cJXRect Around(const cJXRect& area, int margin)
{
    return {area.left - margin, area.top - margin, area.right + margin, area.bottom + margin};
}

// Where a tab's column of menu buttons opens, at the view's top left.
inline cJXRect TabColumn()
{
    return {0, 0, 200, 400};
}

// The cell under a screen point, in cell units, as the debug listener picks
// it.
inline bool CellAt(const sGame& game, int x, int y, double& cellX, double& cellZ)
{
    std::istringstream answer(game.ask("GetCellAtPoint " + std::to_string(x) + " " + std::to_string(y)));
    return bool(answer >> cellX >> cellZ);
}

// The screen point over the middle of a cell: the view's picks at three
// points near the middle of the screen give the local map from the screen
// to the cells, which is turned round for the cell.
inline bool PointOfCell(const sGame& game, const cX11Window::Picture& screen, double cellX, double cellZ,
                        int& x, int& y)
{
    constexpr int kReach = 60;
    const int midX = screen.width / 2, midY = screen.height / 2;
    double x0 = 0, z0 = 0, xa = 0, za = 0, xb = 0, zb = 0;
    if (!CellAt(game, midX, midY, x0, z0) || !CellAt(game, midX + kReach, midY, xa, za) ||
        !CellAt(game, midX, midY + kReach, xb, zb))
        return false;
    // cell - cell0 = [a b] (screen - mid) / reach
    const double ax = (xa - x0) / kReach, az = (za - z0) / kReach, bx = (xb - x0) / kReach,
                 bz = (zb - z0) / kReach;
    const double determinant = ax * bz - bx * az;
    if (std::abs(determinant) < 1e-9)
        return false;
    const double dx = cellX + 0.5 - x0, dz = cellZ + 0.5 - z0;
    x = midX + int(std::lround((bz * dx - bx * dz) / determinant));
    y = midY + int(std::lround((ax * dz - az * dx) / determinant));
    double foundX = 0, foundZ = 0;
    return CellAt(game, x, y, foundX, foundZ) && int(std::floor(foundX)) == int(cellX) &&
           int(std::floor(foundZ)) == int(cellZ);
}

inline cX11Window::Picture ClickAndWatch(const sGame& game, const cJXRect& click, const cJXRect& watched,
                                         const std::string& step, double share = kChangedShare)
{
    const cX11Window::Picture before = game.window.Grab();
    TipOfTheDayOnScreen::ClickIn(game.window, click);
    const cX11Window::Picture after = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(before, screen, watched) >= share; },
        kShownTimeout);
    game.save(after, step);
    ::testing::Test::RecordProperty(step + "_changed_share",
                                    std::to_string(ChangedShare(before, after, watched)));
    return after;
}

// The panel at the top right, the arrow beside the Mayor tab, and the other
// tabs locked.
inline void SeeTheFirstTask(const sGame& game)
{
    const cX11Window::Picture opened = GrabUntil(game.window, ShowsThePanel, std::chrono::seconds(20));
    game.save(opened, "tutorial-panel");
    ASSERT_TRUE(ShowsThePanel(opened)) << "no tutorial panel at the top right";
    const cJXRect beside = Around(StarterPanelOnScreen::Tab(opened, GameDataFolder::kTutorialMayorTab), 60);
    const auto pointed = [&](const cX11Window::Picture& screen)
    { return PixelsOf(screen, beside, GameDataFolder::kTutorialArrowRGB) > 50; };
    const cX11Window::Picture arrow = GrabUntil(game.window, pointed, kShownTimeout);
    game.save(arrow, "tutorial-arrow");
    EXPECT_TRUE(pointed(arrow)) << "no arrow beside the Mayor tab";
    const cX11Window::Picture locked = ClickAndWatch(game, StarterPanelOnScreen::Tab(arrow, kOptionsTab),
                                                     TabColumn(), "tutorial-locked-tab");
    EXPECT_LT(ChangedShare(arrow, locked, TabColumn()), kChangedShare) << "the Options tab opened";
}

// Homes zoned by their key from the task's first cell to its last: the
// drag stays on the task's cells.
inline void ZoneTheTasksCells(const sGame& game, const cX11Window::Picture& task)
{
    const VQMRect<int>& cells = GameDataFolder::kTutorialZoneCells;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    ASSERT_TRUE(PointOfCell(game, task, cells.x1, cells.z1, fromX, fromY))
        << "the task's first cell is not seen";
    ASSERT_TRUE(PointOfCell(game, task, cells.x2, cells.z2, toX, toY)) << "the task's last cell is not seen";
    // A click on the task's cells gives the city the keys; the key takes the
    // zone tool.
    TipOfTheDayOnScreen::ClickIn(game.window, {fromX, fromY, fromX + 1, fromY + 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.window.PressKey(XK_r);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    DragAcross(game.window, Button1, fromX, fromY, toX, toY);
}

// The finished tutorial is in the preferences' first finished slot.
inline bool FinishedInThePreferences(const std::filesystem::path& home)
{
    const std::filesystem::path file = home / "Documents" / "Quellmark 4" / "Quellmark 4.cfg";
    VQMPreferences preferences;
    if (!VQMReadPreferencesFile(cJXString(file.c_str()), preferences))
        return false;
    const auto& slots = preferences.mTutorial.mFinishedTutorials;
    return std::find(std::begin(slots), std::end(slots), int32(GameDataFolder::kStarterTutorial)) !=
           std::end(slots);
}

// The tutorial's page within its panel on the screen.
inline cJXRect PageOnScreen(const cX11Window::Picture& screen)
{
    return StarterPanelOnScreen::Within(PanelOnScreen(screen), GameDataFolder::TutorialPageArea());
}

// The Mayor tab, pressed while the first page shows, leads to the zoning
// task; pressing it is the player's part: in a city not yet founded it also
// asks for the city's name, which pressTheTab answers. The zoning task's
// screen.
inline cX11Window::Picture GoOnWithTheMayorTab(const sGame& game, const std::function<void()>& pressTheTab)
{
    const cX11Window::Picture first = game.window.Grab();
    const cJXRect page = PageOnScreen(first);
    pressTheTab();
    const cX11Window::Picture zoning = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ChangedShare(first, screen, page) >= kPageChangedShare; },
        kShownTimeout);
    game.save(zoning, "tutorial-zoning-task");
    EXPECT_GE(ChangedShare(first, zoning, page), kPageChangedShare) << "the Mayor tab leaves the first page";
    return zoning;
}

// The homes zoned over the task's cells lead to the last page, whose Next
// ends the lesson: the panel goes, the tabs work again and the preferences
// keep the tutorial as finished.
inline void FinishTheLesson(const sGame& game, const cX11Window::Picture& zoning)
{
    const cJXRect panel = PanelOnScreen(zoning);
    ASSERT_NO_FATAL_FAILURE(ZoneTheTasksCells(game, zoning));
    const cJXRect next = StarterPanelOnScreen::Within(panel, GameDataFolder::TutorialSpareButtonArea());
    const auto linked = [&](const cX11Window::Picture& screen)
    { return ChangedShare(zoning, screen, next) >= 0.3; };
    const cX11Window::Picture last = GrabUntil(game.window, linked, kShownTimeout);
    game.save(last, "tutorial-last-page");
    ASSERT_TRUE(linked(last)) << "the zoning shows no last page with its Next button";

    const cX11Window::Picture ended = ClickAndWatch(game, next, panel, "tutorial-ended");
    EXPECT_FALSE(ShowsThePanel(ended)) << "the panel stays after the last Next";
    const cX11Window::Picture options = ClickAndWatch(game, StarterPanelOnScreen::Tab(ended, kOptionsTab),
                                                      TabColumn(), "tutorial-options-tab");
    EXPECT_GE(ChangedShare(ended, options, TabColumn()), kChangedShare) << "the Options tab stays locked";
    EXPECT_TRUE(FinishedInThePreferences(game.home)) << "the preferences keep no finished tutorial";
}

} // namespace TutorialOnScreen
