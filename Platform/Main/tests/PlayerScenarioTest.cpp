#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenGroundLook.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/GameDataDialogs.h"
#include "Platform/StarterData/GameDataPanelLayouts.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
// A dialog or menu that opens changes most of its area; a line of text
// some of its line's.
constexpr double kDialogShare = 0.5;
constexpr double kMessageShare = 0.02;
constexpr double kTypedShare = 0.01;
constexpr const char* kCityName = "Lakeside";
constexpr const char* kMayorName = "Ada Park";
// The control panel's mayor tab.
constexpr uint32 kMayorTab = 0xC988BC79;
// The quit dialog's answers by index.
constexpr size_t kDontSave = QuitDialog::kDontSave;
// The view puts its control panel at its bottom edge, 11 pixels of it
// below, 5 pixels in from the left, or a third of the width in on a view
// more than three times as wide as high.
constexpr int kViewPanelInset = 5;
constexpr int kViewPanelBelow = 11;

std::pair<int, int> CentreOf(const cJXRect& area)
{
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// An area given inside a window, on the screen.
cJXRect Within(const cJXRect& window, const cJXRect& area)
{
    return {window.left + area.left, window.top + area.top, window.left + area.right,
            window.top + area.bottom};
}

cJXRect OnControlPanel(const cX11Window::Picture& screen, const cJXRect& area)
{
    const int left = screen.width > 3 * screen.height ? screen.width / 3 + kViewPanelInset : kViewPanelInset;
    const int top = screen.height + kViewPanelBelow - GameDataFolder::kControlPanelHeight;
    return Within({left, top, left + GameDataFolder::kControlPanelWidth, screen.height}, area);
}

size_t IndexOf(std::span<const GameDataFolder::sPanelButton> buttons, uint32 id)
{
    const auto found = std::ranges::find(buttons, id, &GameDataFolder::sPanelButton::id);
    EXPECT_NE(found, buttons.end()) << std::hex << id;
    return size_t(found - buttons.begin());
}

cJXRect TabArea(uint32 id)
{
    return GameDataFolder::ControlPanelTabArea(IndexOf(GameDataFolder::ControlPanelTabs(), id));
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

    void ClickAt(int x, int y)
    {
        mWindow.Move(x, y, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        mWindow.Button(Button1, true, x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        mWindow.Button(Button1, false, x, y);
    }

    void ClickIn(const cJXRect& area)
    {
        const auto [x, y] = CentreOf(area);
        ClickAt(x, y);
    }

    // The screen once that share of the area looks changed from before, or
    // after the timeout.
    cX11Window::Picture GrabOnceChanged(const cX11Window::Picture& before, const cJXRect& area, double share,
                                        std::chrono::seconds timeout = std::chrono::seconds(10))
    {
        return GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& shown) { return ChangedShare(before, shown, area) >= share; },
            timeout);
    }

    // A step's screen kept, and the share of the area it changed recorded
    // under the step's name.
    double RecordChange(const cX11Window::Picture& before, const cX11Window::Picture& after,
                        const cJXRect& area, const std::string& step)
    {
        Save(after, step);
        const double share = ChangedShare(before, after, area);
        RecordProperty(step + "_changed_share", std::to_string(share));
        return share;
    }

    long Count(const char* command) { return FirstAnsweredNumber(SendToListener(command, kListenerTimeout)); }

    // The tool's key before the city is established: the message line says
    // why nothing happens.
    void PressAToolKeyTooEarly()
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect line = OnControlPanel(before, GameDataFolder::PlayerMessageLineArea());
        mWindow.PressKey(XK_r);
        const cX11Window::Picture told = GrabOnceChanged(before, line, kMessageShare);
        EXPECT_GE(RecordChange(before, told, line, "refused-tool"), kMessageShare)
            << "the message line does not say why the zone tool did not start";
        EXPECT_EQ(Count(kCountEmptyLotMarkings), 0) << "the key zoned a city not yet established";
    }

    // The mayor tab opens the founding dialog; the names typed and OK found
    // the city.
    void EstablishTheCityThroughTheMayorTab()
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect dialog =
            DialogOnScreen(before, GameDataFolder::kDialogWidth, GameDataFolder::kEstablishDialogHeight);
        ClickIn(OnControlPanel(before, TabArea(kMayorTab)));
        const cX11Window::Picture asked = GrabOnceChanged(before, dialog, kDialogShare);
        ASSERT_GE(RecordChange(before, asked, dialog, "establish-dialog"), kDialogShare)
            << "the mayor tab opens no dialog";
        // The city's name is selected for typing over.
        mWindow.TypeText(kCityName);
        ClickIn(Within(dialog, GameDataFolder::MayorNameFieldArea()));
        mWindow.TypeText(kMayorName);
        const cJXRect fields{dialog.left, dialog.top + GameDataFolder::CityNameFieldArea().top, dialog.right,
                             dialog.top + GameDataFolder::MayorNameFieldArea().bottom};
        const cX11Window::Picture typed =
            GrabOnceChanged(asked, fields, kTypedShare, std::chrono::seconds(5));
        EXPECT_GE(RecordChange(asked, typed, fields, "names-typed"), kTypedShare)
            << "the typed names do not show";
        ClickIn(Within(dialog, GameDataFolder::EstablishOKButtonArea()));
        const cX11Window::Picture closed = GrabOnceChanged(asked, dialog, kDialogShare);
        EXPECT_GE(RecordChange(asked, closed, dialog, "established"), kDialogShare)
            << "the dialog stays open";
        EXPECT_EQ(SendToListener("GetCityEstablished", kListenerTimeout), "1 0\n");
        EXPECT_NE(SendToListener("GetCityName", kListenerTimeout).find(kCityName), std::string::npos);
        EXPECT_NE(SendToListener("GetMayorName", kListenerTimeout).find(kMayorName), std::string::npos);
    }

    // The window's close request, and the quit dialog's button (by index)
    // pressed if it asks; whether it asked, and the game's exit status.
    std::pair<bool, int> CloseTheWindow(size_t answer, const std::string& step)
    {
        const bool askedFirst = QuitDialog::CloseAndAnswer(mWindow, *mGame, answer);
        RecordProperty(step + "_asked", askedFirst ? "yes" : "no");
        EXPECT_TRUE(mGame->ReadUntil("", kGameEndTimeout)) << mGame->Output();
        const int status = mGame->Wait();
        for (const char* report : {"Sanitizer", "runtime error:"})
            EXPECT_EQ(mGame->Output().find(report), std::string::npos) << report << "\n" << mGame->Output();
        return {askedFirst, status};
    }

    std::pair<int, int> Middle()
    {
        const cX11Window::Picture screen = mWindow.Grab();
        return {screen.width / 2, screen.height / 2};
    }
};
} // namespace

TEST_F(PlayerScenario, LooksAroundTheNewCity)
{
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity());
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
    RecordProperty("zoomed_in_ground_pixels", std::to_string(GroundPixels(zoomedIn)));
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

    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-new-city").second, 0) << mGame->Output();
}

// Played with the mouse and the keys alone; the debug listener only asks
// what the city holds. A tool's key before the city is established says why
// nothing happens; the Mayor tab's dialog founds it with the names typed.
TEST_F(PlayerScenario, FoundsTheCityThroughTheMayorsDialog)
{
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity(DebugListenerSwitches()));
    ASSERT_TRUE(ShowsTheCity(WaitForTheCity(std::chrono::seconds(15)))) << "the new city does not show";
    PressAToolKeyTooEarly();
    ASSERT_NO_FATAL_FAILURE(EstablishTheCityThroughTheMayorTab());
    const auto [asked, status] = CloseTheWindow(kDontSave, "quit-dialog");
    EXPECT_TRUE(asked) << "the game quit without asking";
    EXPECT_EQ(status, 0) << mGame->Output();
}
