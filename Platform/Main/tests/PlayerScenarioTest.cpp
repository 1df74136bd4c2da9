#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenGroundLook.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/GameDataBuildings.h"
#include "Platform/StarterData/GameDataCivic.h"
#include "Platform/StarterData/GameDataZoneMarkings.h"
#include "VQM000App/City/cIVQMZoneManager.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace
{
constexpr double kGroundShare = 0.4;
// A textured, lit ground varies by more than rounding from pixel to pixel.
constexpr double kTextureDeviation = 4.0;
// Pixels from where a drag starts to where it is held: just past the city
// scroll tool's dead zone, for its slowest scroll.
constexpr int kSlowDrag = 30;
constexpr int kFastDrag = 160;
// The starter height map's lake at the farthest zoom covers some thousands
// of pixels.
constexpr long kSomeWater = 1000;
constexpr auto kListenerTimeout = std::chrono::seconds(20);
// The base textures on the new city's cells: the empty lots' markings.
constexpr const char* kCountEmptyLotMarkings = "GetOccupantCount LotBaseTexture \"CellRect:0 0 255 255\"";
constexpr const char* kCountNetworkPieces = "GetOccupantCount Network \"CellRect:0 0 255 255\"";
constexpr const char* kCountBuildings = "GetOccupantCount Building \"CellRect:0 0 255 255\"";
// Most of a zoned block's pixels take on its zone's colour.
constexpr double kZonedShare = 0.5;
// The station and its lot change some of the pixels around the click.
constexpr double kPlacedShare = 0.05;
// The town beside a new road: the road runs this many cells south of the
// view's target, clear of the zoned block and the fire station, with shops
// on its near side and homes on its far side, each this many cells deep
// and twice as wide.
constexpr int kTownRoadSouth = 10;
constexpr int kTownZoneDepth = 4;
constexpr int kTownZoneHalfWidth = 8;
// A young city's months pass in seconds at full speed; a few of them grow
// the town.
constexpr auto kTownGrowthTimeout = std::chrono::seconds(120);
// A grown building close up is some thousands of pixels of its colour.
constexpr size_t kGrownPixels = 1000;

int ColourDistance(uint32_t a, uint32_t b)
{
    int distance = 0;
    for (int shift : {16, 8, 0})
        distance += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
    return distance;
}

// The share of the area's pixels that came nearer the colour (0xRRGGBB)
// between two grabs, by more than rounding.
double ShareTurnedTowards(const cX11Window::Picture& before, const cX11Window::Picture& after,
                          const cJXRect& area, uint32_t rgb)
{
    long turned = 0, all = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), after.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), after.width); ++x)
        {
            ++all;
            const int nearer = ColourDistance(before.At(x, y), rgb) - ColourDistance(after.At(x, y), rgb);
            turned += nearer > kScreenColourTolerance ? 1 : 0;
        }
    return all > 0 ? double(turned) / double(all) : 0.0;
}

// The first value the game's debug command listener answered (its status
// follows), -1 for none.
long FirstAnsweredNumber(const std::string& answer)
{
    try
    {
        return std::stol(answer);
    }
    catch (const std::exception&)
    {
        return -1;
    }
}

// The last value the game's debug command listener answered: the status
// after any values; -1 for none.
long LastAnsweredNumber(const std::string& answer)
{
    std::istringstream values(answer);
    long last = -1;
    for (long value = 0; values >> value;)
        last = value;
    return last;
}

// The middle of the screen, which the new city covers at the farthest zoom
// when the view is on it.
sGroundLook LookAtGround(const cX11Window::Picture& screen)
{
    return GroundLookOf(screen, CentreGroundArea(screen));
}

long GroundPixels(const cX11Window::Picture& screen)
{
    return GroundSpotOf(screen).pixels;
}

std::pair<int, int> MiddleOfTheGround(const cX11Window::Picture& screen)
{
    const sGroundSpot spot = GroundSpotOf(screen);
    return {spot.x, spot.y};
}

// Some lit ground shows when the middle of what is green is green itself.
bool ShowsSomeGround(const cX11Window::Picture& screen)
{
    const auto [x, y] = MiddleOfTheGround(screen);
    return screen.width > 0 && IsLitGrass(screen.At(x, y));
}

// Water shows its gradient's blue first, lit.
bool IsLitWater(uint32_t rgb)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    return b > r && b > g && PixelBrightness(rgb) > sGroundLook::kLitBrightness;
}

long WaterPixels(const cX11Window::Picture& screen)
{
    return std::count_if(screen.pixels.begin(), screen.pixels.end(), IsLitWater);
}

bool ShowsTheCity(const cX11Window::Picture& screen)
{
    return screen.width > 0 && LookAtGround(screen).greenShare >= kGroundShare;
}

// Two looks at the view find it at rest: the same ground, give or take what
// the water's animation changes at the lake's edge, or none in either.
bool AtRest(const sGroundSpot& before, const sGroundSpot& after)
{
    if (before.pixels == 0 && after.pixels == 0)
        return true;
    return std::abs(after.pixels - before.pixels) <= after.pixels / 200 &&
           std::abs(after.x - before.x) <= 2 && std::abs(after.y - before.y) <= 2;
}

// The built game on the generated data, played through its window as a
// player would: each step one thing a player does or looks at.
class PlayerScenario : public GameOnANewCityTest
{
protected:
    // The screen once it shows the city's ground, or after the timeout.
    cX11Window::Picture WaitForTheCity(std::chrono::seconds timeout)
    {
        return GrabUntil(mWindow, ShowsTheCity, timeout);
    }

    void SeeLitTexturedGrass(const char* step)
    {
        const cX11Window::Picture screen = WaitForTheCity(std::chrono::seconds(15));
        Save(screen, step);
        const sGroundLook look = LookAtGround(screen);
        RecordProperty(std::string(step) + "_green_share", std::to_string(look.greenShare));
        RecordProperty(std::string(step) + "_brightness_deviation", std::to_string(look.brightnessDeviation));
        EXPECT_GE(look.greenShare, kGroundShare) << step;
        EXPECT_GT(look.brightnessDeviation, kTextureDeviation)
            << step << ": the ground shows one flat colour";
    }

    void SeeWaterInTheCity(const char* step)
    {
        const cX11Window::Picture screen = GrabUntil(
            mWindow, [](const cX11Window::Picture& shown) { return WaterPixels(shown) > kSomeWater; },
            std::chrono::seconds(10));
        Save(screen, step);
        RecordProperty(std::string(step) + "_water_pixels", std::to_string(WaterPixels(screen)));
        EXPECT_GT(WaterPixels(screen), kSomeWater) << step << ": no lake shows";
    }

    // The right button held at the middle and the pointer moved by (dx, dy)
    // for a while: the view scrolls that way as long as it is held.
    void DragWithTheRightButton(int dx, int dy, std::chrono::milliseconds held)
    {
        const auto [x, y] = Middle();
        mWindow.Move(x, y, 0);
        mWindow.Button(Button3, true, x, y);
        mWindow.Move(x + dx, y + dy, Button3);
        std::this_thread::sleep_for(held);
        mWindow.Button(Button3, false, x + dx, y + dy);
    }

    // The screen once the view has come to rest after a drag: the ground's
    // middle and extent the same in two grabs a little apart (a loaded
    // machine draws the last frames of a scroll late).
    cX11Window::Picture SettledGrab()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        cX11Window::Picture last = mWindow.Grab();
        sGroundSpot lastSpot = GroundSpotOf(last);
        while (std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            cX11Window::Picture next = mWindow.Grab();
            const sGroundSpot nextSpot = GroundSpotOf(next);
            const bool still = AtRest(lastSpot, nextSpot);
            last = std::move(next);
            lastSpot = nextSpot;
            if (still)
                break;
        }
        return last;
    }

    // Short drags towards (dx, dy), each let go to look, until some of the
    // city's ground is back on the screen; false when it did not come back in
    // time.
    bool DragBackUntilTheCityShows(int dx, int dy, std::chrono::seconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline)
        {
            DragWithTheRightButton(dx, dy, std::chrono::milliseconds(250));
            if (ShowsSomeGround(SettledGrab()))
                return true;
        }
        return false;
    }

    // Short drags towards the lit ground until its middle is near the
    // screen's; false when none shows or it is not there in time.
    bool DragTheCityIntoTheMiddle(std::chrono::seconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const cX11Window::Picture screen = SettledGrab();
            const sGroundSpot ground = GroundSpotOf(screen);
            if (ground.pixels == 0)
                return false;
            const int dx = ground.x - screen.width / 2, dy = ground.y - screen.height / 2;
            if (std::abs(dx) < screen.width / 10 && std::abs(dy) < screen.height / 10)
                return true;
            // Past the scroll tool's dead zone by more the farther the ground
            // lies, so that a slow machine's few frames still bring it closer.
            const double length = std::hypot(double(dx), double(dy));
            const double pull = std::clamp(length / 3.0, double(kSlowDrag), double(kFastDrag));
            DragWithTheRightButton(int(std::lround(pull * dx / length)), int(std::lround(pull * dy / length)),
                                   std::chrono::milliseconds(150));
        }
        return false;
    }

    void TurnTheWheel(bool away, int notches)
    {
        const auto [x, y] = Middle();
        for (int notch = 0; notch < notches; ++notch)
        {
            mWindow.Wheel(away, x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    long EmptyLotMarkings()
    {
        return FirstAnsweredNumber(SendToListener(kCountEmptyLotMarkings, kListenerTimeout));
    }

    long EmptyLotMarkingsOnceMoreThan(long count, std::chrono::seconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        long markings = EmptyLotMarkings();
        while (markings <= count && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            markings = EmptyLotMarkings();
        }
        return markings;
    }

    void ZoneByKeyAndDrag()
    {
        // A city founded from the command line is not established until told.
        EXPECT_EQ(SendToListener("SetCityEstablished 1", kListenerTimeout), "0\n") << mGame->Output();
        const long markingsBefore = EmptyLotMarkings();
        const long piecesBefore = FirstAnsweredNumber(SendToListener(kCountNetworkPieces, kListenerTimeout));
        const cX11Window::Picture untouched = SettledGrab();
        const auto [x, y] = Middle();
        const int half = untouched.height / 10;
        mWindow.PressKey(XK_z);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        DragAcross(mWindow, Button1, x - half, y - half, x + half, y + half);
        // The block's inside, clear of the outline's edges and the pointer.
        const cJXRect inside{x - half / 2, y - half / 2, x + half / 2, y + half / 2};
        const uint32_t rgb = GameDataFolder::kZoneDragColours[cIVQMZoneManager::kLowDensityResidential] >> 8;
        // Zoning on release makes the block's empty lots; once they are
        // there, the screen shows them.
        EXPECT_GT(EmptyLotMarkingsOnceMoreThan(markingsBefore, std::chrono::seconds(10)), markingsBefore)
            << "no empty lot marks the zone";
        EXPECT_GT(FirstAnsweredNumber(SendToListener(kCountNetworkPieces, kListenerTimeout)), piecesBefore)
            << "no street runs between the zone's lots";
        const cX11Window::Picture zoned = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& shown)
            { return ShareTurnedTowards(untouched, shown, inside, rgb) >= kZonedShare; },
            std::chrono::seconds(10));
        Save(untouched, "before-zoning");
        Save(zoned, "zoned");
        RecordProperty("zoned_share", std::to_string(ShareTurnedTowards(untouched, zoned, inside, rgb)));
        EXPECT_GE(ShareTurnedTowards(untouched, zoned, inside, rgb), kZonedShare)
            << "the zoned block does not show its colour";
    }

    // The menus will start the lot tool for a civic building; the listener
    // stands in for them. A click beside the zoned block places the folder's
    // fire station, which shows where the pointer was.
    void PlaceTheFireStationBesideTheBlock()
    {
        const long before = FirstAnsweredNumber(SendToListener(kCountBuildings, kListenerTimeout));
        const std::string tool = "PlaceLotTool " + std::to_string(GameDataFolder::kCivicFireStationLotID);
        EXPECT_EQ(SendToListener(tool, kListenerTimeout), "0\n") << mGame->Output();
        const auto [x, y] = Middle();
        const cX11Window::Picture untouched = SettledGrab();
        const int half = untouched.height / 10, spotX = x - 3 * half;
        mWindow.Move(spotX, y, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        mWindow.Button(Button1, true, spotX, y);
        mWindow.Button(Button1, false, spotX, y);
        EXPECT_EQ(SendToListener("Cancel", kListenerTimeout), "0\n") << mGame->Output();
        EXPECT_EQ(FirstAnsweredNumber(SendToListener(kCountBuildings, kListenerTimeout)), before + 1);
        const cJXRect around{spotX - half, y - half, spotX + half, y + half};
        const cX11Window::Picture placed = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& shown)
            { return ChangedShare(untouched, shown, around) >= kPlacedShare; },
            std::chrono::seconds(10));
        Save(placed, "fire-station");
        EXPECT_GE(ChangedShare(untouched, placed, around), kPlacedShare)
            << "the placed fire station does not show";
    }

    // The listener stands in for the road and zone tools, which the steps
    // above and other tests drive by hand: a road south of the zoned block,
    // shops on its near side and homes on its far side. At full speed the
    // town grows, and with the view over the road its homes and shops show.
    void WatchATownGrowBesideANewRoad()
    {
        std::istringstream target(SendToListener("GetViewTarget cell", kListenerTimeout));
        int x = 0, z = 0;
        ASSERT_TRUE(target >> x >> z) << mGame->Output();
        const int road = z + kTownRoadSouth, west = x - kTownZoneHalfWidth, east = x + kTownZoneHalfWidth;
        const auto cells = [&](int north, int south)
        {
            return std::to_string(west) + " " + std::to_string(north) + " " + std::to_string(east) + " " +
                   std::to_string(south);
        };
        const long before = FirstAnsweredNumber(SendToListener(kCountBuildings, kListenerTimeout));
        EXPECT_EQ(SendToListener("PlaceNetwork Road " + cells(road, road), kListenerTimeout), "0\n")
            << "the road along row " << road << " from column " << west;
        EXPECT_EQ(LastAnsweredNumber(
                      SendToListener("PlaceZone " + std::to_string(cIVQMZoneManager::kLowDensityResidential) +
                                         " " + cells(road + 1, road + kTownZoneDepth),
                                     kListenerTimeout)),
                  0)
            << "the homes' zone";
        EXPECT_EQ(LastAnsweredNumber(
                      SendToListener("PlaceZone " + std::to_string(cIVQMZoneManager::kLowDensityCommercial) +
                                         " " + cells(road - kTownZoneDepth, road - 1),
                                     kListenerTimeout)),
                  0)
            << "the shops' zone";
        EXPECT_EQ(SendToListener("SetViewTarget cell " + std::to_string(x) + " " + std::to_string(road),
                                 kListenerTimeout),
                  "0\n");
        EXPECT_EQ(SendToListener("SimSpeedFast", kListenerTimeout), "0\n");
        const cX11Window::Picture grown = GrabUntil(
            mWindow,
            [](const cX11Window::Picture& shown)
            {
                return ScreenModelColours::PixelsOfColour(shown, GameDataFolder::kHouseBGRA) > kGrownPixels &&
                       ScreenModelColours::PixelsOfColour(shown, GameDataFolder::kShopBGRA) > kGrownPixels;
            },
            kTownGrowthTimeout);
        Save(grown, "grown-town");
        EXPECT_GT(FirstAnsweredNumber(SendToListener(kCountBuildings, kListenerTimeout)), before + 1)
            << "homes and shops rose";
        EXPECT_GT(ScreenModelColours::PixelsOfColour(grown, GameDataFolder::kHouseBGRA), kGrownPixels)
            << "the homes show";
        EXPECT_GT(ScreenModelColours::PixelsOfColour(grown, GameDataFolder::kShopBGRA), kGrownPixels)
            << "the shops show";
    }

    std::pair<int, int> Middle()
    {
        const cX11Window::Picture screen = mWindow.Grab();
        return {screen.width / 2, screen.height / 2};
    }
};
} // namespace

TEST_F(PlayerScenario, FoundsACityLooksAroundComesBackAndQuits)
{
    // The listener stands in for the establishing dialog, which the game
    // lacks so far, and answers what the city holds.
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity(DebugListenerSwitches()));
    SeeLitTexturedGrass("new-city");
    SeeWaterInTheCity("the-lake");

    // Far to the right at the farthest zoom: the view stops beside the city,
    // which stays on the screen.
    DragWithTheRightButton(200, 0, std::chrono::seconds(3));
    const cX11Window::Picture besideTheCity = SettledGrab();
    Save(besideTheCity, "beside-the-city");
    EXPECT_TRUE(ShowsSomeGround(besideTheCity)) << "the city went out of sight";
    EXPECT_LT(MiddleOfTheGround(besideTheCity).first, besideTheCity.width * 2 / 5) << "the drag scrolled";
    EXPECT_TRUE(DragTheCityIntoTheMiddle(std::chrono::seconds(45)));

    // Two steps closer the city covers sixteen times the pixels, past the screen's edges.
    const long farGround = GroundPixels(SettledGrab());
    TurnTheWheel(true, 2);
    const cX11Window::Picture zoomedIn = GrabUntil(
        mWindow, [&](const cX11Window::Picture& screen) { return GroundPixels(screen) > 4 * farGround; },
        std::chrono::seconds(5));
    Save(zoomedIn, "zoomed-in");
    EXPECT_GT(GroundPixels(zoomedIn), 4 * farGround) << "the wheel zoomed in";
    // Close up, past the city's right edge the screen shows what lies beside it.
    DragWithTheRightButton(200, 0, std::chrono::seconds(4));
    // A loaded machine draws the scroll's last frames late.
    const cX11Window::Picture offTheEdge = GrabUntil(
        mWindow, [](const cX11Window::Picture& screen) { return !ShowsTheCity(screen); },
        std::chrono::seconds(5));
    Save(offTheEdge, "off-the-edge");
    EXPECT_FALSE(ShowsTheCity(offTheEdge)) << "the drag scrolled";

    EXPECT_TRUE(DragBackUntilTheCityShows(-kSlowDrag, 0, std::chrono::seconds(10)))
        << "the city is out of reach";
    TurnTheWheel(false, 2);
    EXPECT_TRUE(DragTheCityIntoTheMiddle(std::chrono::seconds(45)));
    SeeLitTexturedGrass("back-on-the-city");

    // Closer again, the zone tool's key and a drag over the ground: the
    // dragged block shows the zone's colour, and its empty lots and the
    // streets between them are there.
    TurnTheWheel(true, 2);
    ZoneByKeyAndDrag();
    PlaceTheFireStationBesideTheBlock();
    // A road with homes and shops beside it grows a town.
    WatchATownGrowBesideANewRoad();

    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
}
