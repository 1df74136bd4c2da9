// The built game on the generated data folder, its tools started as a
// developer's script starts them, through the debug command listener, and
// dragged over the city.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenGroundLook.h"
#include "Platform/Main/tests/X11Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace
{
constexpr auto kCommandTimeout = std::chrono::seconds(20);
// A few dragged cells' marks cover a few of the pixels around the drag.
constexpr double kMarkShare = 0.01;
// A built road covers the line the pointer was dragged along.
constexpr double kRoadShare = 0.5;
constexpr auto kCrewTime = std::chrono::seconds(40);

// The share of the points on the line from one point to another, ends left
// out, whose colour changed between two grabs.
double ChangedShareAlong(const cX11Window::Picture& before, const cX11Window::Picture& after, int fromX,
                         int fromY, int toX, int toY)
{
    constexpr int kPoints = 20;
    int changed = 0;
    for (int i = 1; i < kPoints; ++i)
    {
        const int x = fromX + (toX - fromX) * i / kPoints, y = fromY + (toY - fromY) * i / kPoints;
        changed += ColourDiffers(before.At(x, y), after.At(x, y)) ? 1 : 0;
    }
    return double(changed) / double(kPoints - 1);
}

class ToolsInTheGame : public GameOnANewCityTest
{
protected:
    void SetUp() override
    {
        GameOnANewCityTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity(DebugListenerSwitches()));
        const cX11Window::Picture screen = GrabUntil(mWindow, ShowsTheNewCity, std::chrono::seconds(15));
        ASSERT_TRUE(ShowsTheNewCity(screen)) << "the new city does not show";
    }

    static bool ShowsTheNewCity(const cX11Window::Picture& screen)
    {
        constexpr double kGroundShare = 0.4;
        return screen.width > 0 && GroundLookOf(screen, CentreGroundArea(screen)).greenShare >= kGroundShare;
    }

    // The screen once that share of the area looks changed from before, or
    // after a while.
    cX11Window::Picture GrabOnceChanged(const cX11Window::Picture& before, const cJXRect& area, double share)
    {
        return GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& shown) { return ChangedShare(before, shown, area) >= share; },
            std::chrono::seconds(10));
    }
};
} // namespace

TEST_F(ToolsInTheGame, TheRoadToolStartedByItsCommandMarksTheCellsDraggedOver)
{
    // A city founded from the command line is not established until told.
    EXPECT_EQ(SendToListener("SetCityEstablished 1", kCommandTimeout), "0\n") << mGame->Output();
    const cX11Window::Picture untouched = mWindow.Grab();
    const sGroundSpot ground = GroundSpotOf(untouched);
    ASSERT_GT(ground.pixels, 0);
    const int span = int(std::sqrt(double(ground.pixels)));

    EXPECT_EQ(SendToListener("RoadTool", kCommandTimeout), "0\n") << mGame->Output();
    // The tool follows the drag from cell to cell, which it finds by picking
    // the ground under the pointer, and marks the cells on the ground. The
    // drag runs along one of the city's axes, which the starting view shows
    // running four pixels across for one down.
    const int endX = ground.x + span / 10, endY = ground.y + span / 40;
    DragAcross(mWindow, Button1, ground.x, ground.y, endX, endY);
    const int margin = span / 24;
    const cJXRect alongTheDrag{ground.x - margin, ground.y - margin, endX + margin, endY + margin};
    const cX11Window::Picture marked = GrabOnceChanged(untouched, alongTheDrag, kMarkShare);
    Save(marked, "road-tool-drag");
    RecordProperty("marked_share", std::to_string(ChangedShare(untouched, marked, alongTheDrag)));
    EXPECT_GE(ChangedShare(untouched, marked, alongTheDrag), kMarkShare) << "nothing marks the dragged cells";

    // The crew builds the road placed on release, and the built pieces show.
    const auto roadShare = [&](const cX11Window::Picture& shown)
    { return ChangedShareAlong(untouched, shown, ground.x, ground.y, endX, endY); };
    const cX11Window::Picture built = GrabUntil(
        mWindow, [&](const cX11Window::Picture& shown) { return roadShare(shown) >= kRoadShare; }, kCrewTime);
    Save(built, "road-tool-built");
    RecordProperty("road_share", std::to_string(roadShare(built)));
    EXPECT_GE(roadShare(built), kRoadShare) << "the built road does not show";

    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
}
