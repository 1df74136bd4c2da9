#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/SamePixels.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/Main/tests/AdvicePopupOnScreen.h"
#include "Platform/Main/tests/AdvisorsOnScreen.h"
#include "Platform/Main/tests/AmbienceHeard.h"
#include "Platform/Main/tests/AudioOptionsOnScreen.h"
#include "Platform/Main/tests/BankruptcyOnScreen.h"
#include "Platform/Main/tests/BudgetDialogsOnScreen.h"
#include "Platform/Main/tests/BudgetFiguresOnScreen.h"
#include "Platform/Main/tests/BuildingQueryOnScreen.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/CoverageMissionOnScreen.h"
#include "Platform/Main/tests/DataWindowsOnScreen.h"
#include "Platform/Main/tests/DemolitionFlashOnScreen.h"
#include "Platform/Main/tests/DiskAudioFile.h"
#include "Platform/Main/tests/DispatchOnScreen.h"
#include "Platform/Main/tests/EffectCheatOnScreen.h"
#include "Platform/Main/tests/EngineOnDiskAudio.h"
#include "Platform/Main/tests/ExhaustBoxesOnScreen.h"
#include "Platform/Main/tests/ExhaustPuffsOnScreen.h"
#include "Platform/Main/tests/FireOnScreen.h"
#include "Platform/Main/tests/FoundingOnScreen.h"
#include "Platform/Main/tests/GameNotice.h"
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"
#include "Platform/Main/tests/LandToolsOnScreen.h"
#include "Platform/Main/tests/ListenerCounts.h"
#include "Platform/Main/tests/LoanDialogOnScreen.h"
#include "Platform/Main/tests/LotEditorOnScreen.h"
#include "Platform/Main/tests/LotMenusOnScreen.h"
#include "Platform/Main/tests/MenusOnScreen.h"
#include "Platform/Main/tests/MissionIndicatorOnScreen.h"
#include "Platform/Main/tests/NewsWindowOnScreen.h"
#include "Platform/Main/tests/PanelButtonsOnScreen.h"
#include "Platform/Main/tests/PanelSweepOnScreen.h"
#include "Platform/Main/tests/PauseBorderOnScreen.h"
#include "Platform/Main/tests/PixelColourMemo.h"
#include "Platform/Main/tests/PoweredTownOnScreen.h"
#include "Platform/Main/tests/PreferencesOnScreen.h"
#include "Platform/Main/tests/QuakeOnScreen.h"
#include "Platform/Main/tests/QueryDialogOnScreen.h"
#include "Platform/Main/tests/RadioSongsHeard.h"
#include "Platform/Main/tests/RegionCityButtonsOnScreen.h"
#include "Platform/Main/tests/RegionLandOnScreen.h"
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/RegionPanelsOnScreen.h"
#include "Platform/Main/tests/RegionQuitOnScreen.h"
#include "Platform/Main/tests/ResidentImportOnScreen.h"
#include "Platform/Main/tests/ResidentPanelOnScreen.h"
#include "Platform/Main/tests/ResidentsByScript.h"
#include "Platform/Main/tests/ResourceCatalogOnScreen.h"
#include "Platform/Main/tests/SavedMissionCounts.h"
#include "Platform/Main/tests/SavedResidents.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenGroundLook.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptDebuggerOnScreen.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/SignOnScreen.h"
#include "Platform/Main/tests/SnapshotOnScreen.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/StreetResidentOnScreen.h"
#include "Platform/Main/tests/StylesOnScreen.h"
#include "Platform/Main/tests/TextOccurrences.h"
#include "Platform/Main/tests/TipOfTheDayOnScreen.h"
#include "Platform/Main/tests/TorchAndFireHeard.h"
#include "Platform/Main/tests/ToxicSpillOnScreen.h"
#include "Platform/Main/tests/TutorialOnScreen.h"
#include "Platform/Main/tests/TutorialRegionOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Advisors/GameDataCoverageMission.h"
#include "Platform/StarterData/Advisors/GameDataSituations.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"
#include "Platform/StarterData/Interface/GameDataDataViews.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataScreens.h"
#include "Platform/StarterData/Region/GameDataRegion.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "Platform/Tools/cPreferenceStore.h"
#include "VQMLib/Saving/VQMSaveGame.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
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
// The lot tool's footprint lightens the ground of the lot under the pointer.
constexpr double kFootprintShare = 0.2;
// The footprint's rim and its lightened inside are pale: light in red and
// green, with more blue than the grass, the lots and the window's frame.
constexpr int kPaleRedGreen = 170;
constexpr int kPaleBlue = 110;
// The view moved by a click on the mini map changes a good part of the
// ground it shows.
constexpr double kMovedShare = 0.2;
constexpr const char* kCityName = "Lakeside";
constexpr const char* kMayorName = "Ada Park";
// The control panel's mayor tab and fast speed button, the mayor panel's
// transport and zone buttons, and the roads and commercial zones of their
// menus.
constexpr uint32 kMayorTab = 0xC988BC79;
constexpr uint32 kFastSpeedButton = 0x8998BBDF;
constexpr uint32 kTransportButton = 0x6991EE42;
constexpr uint32 kRoadsButton = 0x2B730C5B;
constexpr uint32 kZonesButton = 0xE991EE2F;
constexpr uint32 kCommercialButton = 0xA998AF42;
// The Vehicles menu's button of the cars the town earned.
constexpr uint32 kEarnedCarsButton = 0xEBFAC717;
// The quit dialog's answers by index.
constexpr size_t kDontSave = QuitDialog::kDontSave;
constexpr const char* kCountNetworkPieces = "GetOccupantCount Network \"CellRect:0 0 255 255\"";
constexpr const char* kCountBuildings = "GetOccupantCount Building \"CellRect:0 0 255 255\"";
constexpr const char* kCountConstructionSites = "GetOccupantCount Construction \"CellRect:0 0 255 255\"";
// Labels on the ground are props; the mayor panel's signs menu holds the
// label tool.
constexpr const char* kCountProps = "GetOccupantCount Prop \"CellRect:0 0 255 255\"";
constexpr uint32 kSignsButton = 0xAB9537B7;
// The mayor panel's budget button; the budget's amounts are written in a
// dark blue-grey on the sheet's light one, and a figure of a few digits is
// some dozens of such pixels.
constexpr uint32 kBudgetButton = 0x41;
constexpr int kDarkChannel = 160;
constexpr long kSomeFigurePixels = 30;
// The expanded sheet's police and fire row; the simulation's day count.
constexpr uint32 kPoliceAndFireRow = 6;
constexpr const char* kCountDays = "GetSimulationDate number";
// The civic panel's fire menu holds the fire station.
constexpr uint32 kCivicButton = 0x0991EE39;
constexpr uint32 kFireMenuButton = 56;
constexpr uint32 kLabelButton = 0xCB95412C;
// The wait for an advisor's advice becoming current, by its name; it
// answers 1 while waiting and 0 once an advice became current.
constexpr const char* kWaitForAdvice = "WaitForMessage2 0x8A09FA64 advice";
constexpr const char* kWaitForAdviceAgain = "WaitForMessage2 0x8A09FA64 advice-again";
// The wait for a demand's new value: the census posts each demand it
// recomputed.
constexpr const char* kWaitForDemandAgain = "WaitForMessage2 0x426840A0 demand-again";
// The wait for an advice's command: the starter advice that asks the game
// for the town's history gives one when it becomes current.
constexpr const char* kWaitForAdviceCommand = "WaitForMessage2 0x8A09FA6C advice-command";
// The wait for the view's tool to change to the torch, the view's tool, and
// the fires burning in the town.
constexpr const char* kWaitForTheTorch = "WaitForMessage2 0x09C8B8EA torch";
constexpr const char* kWaitForTheTorchAgain = "WaitForMessage2 0x09C8B8EA torch-again";
constexpr const char* kWaitForTheEarthquake = "WaitForMessage2 0x09C8B8EA earthquake";
// The disasters menu's entries from its top: the earthquake's comes fourth.
constexpr int kEarthquakeEntry =
    int(GameDataFolder::kEarthquakeItem - GameDataFolder::kDisasterFirstInstance);
constexpr const char* kCurrentTool = "GetViewInputControl";
constexpr long kTorchTool = 0xE9C24AC4;
constexpr const char* kCountFires = "GetOccupantCount Fire \"CellRect:0 0 255 255\"";
constexpr auto kAdviceTimeout = std::chrono::seconds(60);
// The frames the loading screen presented: a city opened at start loads
// before the main loop, when no screenshot can be taken.
// What the effects managers write when they start and end, and when they
// know no effect of a name asked for.
constexpr const char* kEffectsStart = "The effects start";
constexpr const char* kEffectsEnd = "The effects end";
constexpr const char* kEffectUnknown = "No effect of this name is known";
constexpr const char* kEffectUnbound = "No effect is bound to this key";
constexpr const char* kEffectsUnparsed = "The effect files did not parse";
// What the city's effects manager writes when a zoom rebuilds the running
// effects for another level of detail, the level following it.
constexpr const char* kEffectsFollowTheZoom = "The effects follow the zoom: level of detail ";
constexpr const char* kCountProgressFrames = "GetFrameCount progress";
constexpr const char* kLabelText = "Elm";
// Around a label's point: a short word on the ground close up.
constexpr int kLabelHalfWidth = 40;
constexpr int kLabelHalfHeight = 20;
// A placed road or zone, or a bulldozed home, changes some of the pixels
// around it; a pressed button some of its own.
constexpr double kPlacedShare = 0.05;
constexpr double kPressedShare = 0.05;
// Right of a hovered catalog item, a call-out with a name and a line of
// description covers some of this reach.
constexpr int kCalloutReach = 240;
constexpr double kCalloutShare = 0.05;
// A catalog frame's strip is this many changed pixels high at least; its
// items follow each other an icon and five pixels apart.
constexpr int kSomeStrip = 40;
constexpr int kCatalogRowStep = GameDataFolder::kCatalogIconSide + 5;
// Close up, a few grown homes or shops are some thousands of pixels of
// their colour; the blue of commercial zones passes for the homes' in some
// hundreds.
constexpr size_t kGrownPixels = 3000;
// A car seen on the road, close up.
constexpr size_t kSomeCarPixels = 20;
// Pixels below a car's middle, close up: some metres, past where the query
// tool picks the car itself, inside its camera effect's reach.
constexpr int kBesideTheCar = 10;
// A loaded machine takes the click in late, after the car has driven on out
// of its camera effect's reach now and then; a click the view did not take
// costs a few frames, so some more cars are tried.
constexpr int kCarsTried = 10;
// Cars are watched for over some days of the running town, for half a minute
// at least, and no longer than the longest.
constexpr long kDaysWatchedForACar = 30;
constexpr auto kShortestWatchForACar = std::chrono::seconds(30);
constexpr auto kLongestWatchForACar = std::chrono::seconds(90);
constexpr auto kCarMovesOn = std::chrono::milliseconds(250);
constexpr long kFramesForACarToMove = 2;
// The click is taken in and the car's camera effect ticked within a round
// of the animation's bands.
constexpr long kFramesForTheClick = 10;
constexpr auto kFollowedCarLeavesItsCell = std::chrono::seconds(6);
// The mission's day comes and one of its cars drives into view.
constexpr auto kMissionIndicatorTimeout = std::chrono::seconds(20);
// Screen pixels across the view's middle over which the ground shown is
// measured; one notch of the wheel doubles or halves the cells they span.
constexpr int kMeasuredAcross = 200;
constexpr int kZoomNotches = 4;
constexpr auto kZoomTimeout = std::chrono::seconds(3);
constexpr const char* kViewTargetQuery = "GetViewTarget";
constexpr const char* kViewTargetCell = "GetViewTarget cell";
// The city planner's figures advice comes once this many buildings stand,
// at the planner's next day.
constexpr long kFiguresAdviceBuildings = 3;
// A young town's first shops stand some weeks after their sites went up;
// the town is given two months for one.
constexpr int kDaysForAShop = 60;
// Close up, a shop rises some tens of pixels above its lot, and a cell
// spans as many.
constexpr int kShopRise = 40;
constexpr int kCellOnScreen = 30;
// At top speed a young town's first homes and shops stand in some 15
// seconds.
constexpr auto kTownGrowthTimeout = std::chrono::seconds(30);
constexpr auto kCountTimeout = std::chrono::seconds(10);
// The Mayor panel's button that opens the advisors.
constexpr uint32 kAdvisorsButton = 0x49EDF9B7;
constexpr uint32 kAdvisorCloseButtonArea = 110;
// An advice list's first row: its title's line; opened, two lines of
// figures below it are some hundreds of dark pixels.
constexpr int kAdviceTitleHeight = 22;
constexpr long kAdviceTextPixels = 200;

// Pixels of the rectangle that show the colour, lit or not.
long PixelsOfColourIn(const cX11Window::Picture& screen, const cJXRect& area, uint32_t texture)
{
    long count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
            count += ScreenModelColours::ShowsLitColour(screen.At(x, y), texture) ? 1 : 0;
    return count;
}

std::pair<int, int> CentreOf(const cJXRect& area)
{
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// Whether a line of the start-up's lists of what it skipped names the part.
bool AbsentPartsNamed(const std::string& output, const std::string& part)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find(", skipped: ") != std::string::npos && line.find(part) != std::string::npos)
            return true;
    return false;
}

using StarterPanelOnScreen::OnControlPanel;
using StarterPanelOnScreen::Within;

// The middle of the first item of the catalog that opened right of the
// menu's button: the frame's strip is the rightmost block that changed
// there, the items below its top cap; (-1, -1) while none shows.
std::pair<int, int> FirstCatalogItem(const cX11Window::Picture& before, const cX11Window::Picture& after,
                                     const cJXRect& menuButton)
{
    const int bottom = std::min(StarterPanelOnScreen::ControlPanelTop(after), after.height);
    const int from = std::max(int(menuButton.right) + 1, 0);
    const int to = std::min(from + 2 * GameDataFolder::kMenuStripWidth + 40, after.width);
    int right = -1, top = bottom;
    for (int x = from; x < to; ++x)
    {
        int changed = 0, first = bottom;
        for (int y = 0; y < bottom; ++y)
            if (ColourDiffers(before.At(x, y), after.At(x, y)))
                ++changed, first = std::min(first, y);
        if (changed < kSomeStrip)
            continue;
        right = x;
        top = std::min(top, first);
    }
    if (right < 0)
        return {-1, -1};
    return {right - GameDataFolder::kMenuStripWidth / 2,
            top + GameDataFolder::kMenuCapHeight + GameDataFolder::kCatalogIconSide / 2};
}

// The pixel of the models' colours in the area, above the control panel,
// nearest the middle of all of them there; (-1, -1) for none. The panels'
// icons and the signs' boards pass for some of the models' colours, so an
// area that leaves them out finds the models alone.
std::pair<int, int> MiddleOfColoursIn(const cX11Window::Picture& screen, const cJXRect& area,
                                      const std::vector<uint32_t>& textures)
{
    std::vector<std::pair<int, int>> shown;
    cPixelColourMemo<bool> memo;
    const auto showsAny = [&textures](uint32_t rgb)
    { return ScreenModelColours::ShowsAnyLitColour(rgb, textures); };
    const int bottom = std::min(int(area.bottom), StarterPanelOnScreen::ControlPanelTop(screen));
    for (int y = std::max(int(area.top), 0); y < bottom; ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
            if (memo.Of(screen.At(x, y), showsAny))
                shown.emplace_back(x, y);
    if (shown.empty())
        return {-1, -1};
    long sumX = 0, sumY = 0;
    for (const auto& [x, y] : shown)
        sumX += x, sumY += y;
    const long midX = sumX / long(shown.size()), midY = sumY / long(shown.size());
    return *std::ranges::min_element(
        shown, {},
        [&](const std::pair<int, int>& point)
        { return std::labs(point.first - midX) + std::labs(point.second - midY); });
}

// Over the whole screen above the control panel.
std::pair<int, int> MiddleOfColours(const cX11Window::Picture& screen, const std::vector<uint32_t>& textures)
{
    return MiddleOfColoursIn(screen, {0, 0, screen.width, screen.height}, textures);
}

// The pixel of the model's colour nearest the middle of the screen that
// was not of it in the earlier picture: the leading edge of a model on the
// move, never one standing at the end of its trip; (-1, -1) for none. It
// passes over the lit faces of other models that come close to the colour
// away from it.
std::pair<int, int> NearestTheMiddleOnTheMove(const cX11Window::Picture& before,
                                              const cX11Window::Picture& now, uint32_t texture)
{
    // Quick, as the car moves on while it looks.
    cPixelColourMemo<bool> memo;
    const auto test = [texture](uint32_t rgb) { return ScreenModelColours::ShowsLitColour(rgb, texture); };
    const auto shows = [&](const cX11Window::Picture& screen, int x, int y)
    { return memo.Of(screen.At(x, y), test); };
    std::pair<int, int> nearest{-1, -1};
    long best = std::numeric_limits<long>::max();
    const int aboveThePanel = StarterPanelOnScreen::ControlPanelTop(now);
    for (int y = 0; y < aboveThePanel; ++y)
        for (int x = 0; x < now.width; ++x)
        {
            const long distance = std::labs(x - now.width / 2) + std::labs(y - now.height / 2);
            if (distance < best && shows(now, x, y) && !shows(before, x, y))
                nearest = {x, y}, best = distance;
        }
    return nearest;
}

bool ShowsHomesAndShops(const cX11Window::Picture& screen)
{
    return ScreenModelColours::ShowsHomesAndShops(screen, kGrownPixels);
}

// The colours of everything that grows on the zones of the R and C keys.
const std::vector<uint32_t>& HomeColours()
{
    static const std::vector<uint32_t> colours =
        ScreenModelColours::ColoursGrownOn(ScreenModelColours::kLowDensityResidentialZone);
    return colours;
}

const std::vector<uint32_t>& ShopColours()
{
    static const std::vector<uint32_t> colours =
        ScreenModelColours::ColoursGrownOn(ScreenModelColours::kLowDensityCommercialZone);
    return colours;
}

bool ShowsShops(const cX11Window::Picture& screen)
{
    return ScreenModelColours::PixelsOfColours(screen, ShopColours()) > kGrownPixels;
}

// The middle of an area of lit grass a label's size, clear of the label
// dialog and above the control panel, found on a coarse grid; (-1, -1) for
// none.
std::pair<int, int> OpenGround(const cX11Window::Picture& screen)
{
    const cJXRect dialog = GameDataFolder::LabelDialogArea();
    const int bottom = StarterPanelOnScreen::ControlPanelTop(screen) - kLabelHalfHeight;
    const auto grassAround = [&](int x, int y)
    {
        for (int dy = -kLabelHalfHeight; dy <= kLabelHalfHeight; dy += 4)
            for (int dx = -kLabelHalfWidth; dx <= kLabelHalfWidth; dx += 4)
                if (!IsLitGrass(screen.At(x + dx, y + dy)))
                    return false;
        return true;
    };
    for (int y = kLabelHalfHeight; y < bottom; y += 16)
        for (int x = kLabelHalfWidth; x < screen.width - kLabelHalfWidth; x += 16)
        {
            const bool underTheDialog =
                x + kLabelHalfWidth >= dialog.left && x - kLabelHalfWidth < dialog.right &&
                y + kLabelHalfHeight >= dialog.top && y - kLabelHalfHeight < dialog.bottom;
            if (!underTheDialog && grassAround(x, y))
                return {x, y};
        }
    return {-1, -1};
}

// A drag's screen area grown by a margin on each side.
cJXRect Around(const cJXRect& drag, int margin)
{
    return {std::min(drag.left, drag.right) - margin, std::min(drag.top, drag.bottom) - margin,
            std::max(drag.left, drag.right) + margin, std::max(drag.top, drag.bottom) + margin};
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
// The saved city's four region-view pictures, each decoded from its record:
// null where a record is missing or does not decode.
std::vector<cJXAutoRefCount<cIHBBuffer>> SavedThumbnails(const std::filesystem::path& saved,
                                                         const std::filesystem::path& scratch)
{
    std::vector<cJXAutoRefCount<cIHBBuffer>> pictures(4);
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(saved.c_str()), false, true);
    if (!segment)
        return pictures;
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    for (uint32 index = 0; index < 4; ++index)
    {
        std::vector<uint8> bytes;
        if (!VQMReadBinaryRecord(segment, {0x8A2482B9, 0x4A2482BB, 2 * index}, bytes, 4999999))
            continue;
        std::ofstream(scratch, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        cIHBBuffer* picture = nullptr;
        if (factory->LoadFromFile(cJXString(scratch.c_str()), &picture, cHBBufferColorType::kColorType8888))
            *reinterpret_cast<cIHBBuffer**>(pictures[index].AsPPVoidParam()) = picture;
    }
    VQMCloseSaveGame(segment);
    return pictures;
}

bool IsStockPictureColour(uint32 rgb)
{
    return rgb == GameDataFolder::kLoadingThumbnailLeftRGB ||
           rgb == GameDataFolder::kLoadingThumbnailRightRGB;
}

// Not the stock picture (its ground's one colour) and not empty.
bool IsDrawnThumbnail(cIHBBuffer* picture)
{
    if (!picture)
        return false;
    for (uint32 y = 0; y < picture->Height(); ++y)
        for (uint32 x = 0; x < picture->Width(); ++x)
        {
            const uint32 rgb = picture->GetPixel(x, y) & 0xFFFFFF;
            if (rgb != 0 && !IsStockPictureColour(rgb))
                return true;
        }
    return false;
}

// The debug listener's answer to "GetFrameCount progress": the loading
// screens' frames, then the colour at the middle of the latest one.
std::pair<long, uint32> ProgressFramesAndMiddle(const std::string& answer)
{
    std::istringstream words(answer);
    long frames = -1;
    uint32 middle = 0;
    words >> frames >> middle;
    return {frames, middle};
}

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
    // Where the game's audio goes, in the tests that listen to it.
    std::optional<cDiskAudioFile> mAudio;

    // The player's HTTP cache folder in the user data folder under the
    // game's home.
    std::filesystem::path HTTPCacheFolder() const
    {
        return mFolder / "home" / "Documents" / "Quellmark 4" / "HTTPCache";
    }

    // What an earlier run left in the HTTP cache folder, readable by all as
    // a copied folder would be: a cookie that lasts another year, and a
    // cached page with its index entry that lasts as long.
    void KeepACookieAndACachedPage()
    {
        const std::filesystem::path folder = HTTPCacheFolder();
        std::filesystem::create_directories(folder);
        const std::time_t now = std::time(nullptr), inAYear = now + 365 * 86400;
        char expires[64];
        std::strftime(expires, sizeof expires, "%a, %d %b %Y %H:%M:%S GMT", std::gmtime(&inAYear));
        mKeptCookies = std::string("[CookieData]\nCookieData00000 = visitor=7; expires=") + expires +
                       "; domain=.beta.gamma; path=/\n";
        mKeptIndex =
            "[Cache Entries]\nCacheEntry00000 = http://pages.beta.gamma/news.html,1000.htm.cache,6,0,"
            "31536000," +
            std::to_string(now - 60) + "," + std::to_string(now - 60) + "," + std::to_string(inAYear) + "\n";
        WriteForAll(folder / "CookieData.ini", mKeptCookies);
        WriteForAll(folder / "FileCache.ini", mKeptIndex);
        WriteForAll(folder / "1000.htm.cache", "<p>hi\n");
    }

    // After a quit both files hold what they held, now for the player
    // alone, and the cached page is still there.
    void SeeTheCookieAndThePageKept()
    {
        const std::filesystem::path folder = HTTPCacheFolder();
        for (const auto& [name, kept] :
             {std::pair{"CookieData.ini", mKeptCookies}, {"FileCache.ini", mKeptIndex}})
        {
            std::ifstream in(folder / name, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept) << name;
            std::error_code error;
            EXPECT_EQ(std::filesystem::status(folder / name, error).permissions() &
                          std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << name;
        }
        EXPECT_TRUE(std::filesystem::exists(folder / "1000.htm.cache")) << "the cached page";
    }

    static void WriteForAll(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    }

    std::string mKeptCookies;
    std::string mKeptIndex;
    // A point of the tile the founding step played.
    std::pair<int, int> mFoundedAt{-1, -1};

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

    // Reads the game's output until the text has been written count times;
    // false when the time runs out first.
    bool ReadUntilWritten(const std::string& text, size_t count, std::chrono::seconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // No line holds the text twice over, so each read waits its whole
        // slice and takes in whatever the game wrote meanwhile.
        const std::string never = text + text;
        while (Occurrences(mGame->Output(), text) < count)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            mGame->ReadUntil(never, std::chrono::milliseconds(100));
        }
        return true;
    }

    // The levels of detail the effects were rebuilt for on the zooms, in order.
    static std::vector<int> EffectLevelsOfDetail(const std::string& output)
    {
        std::vector<int> levels;
        const std::string note = kEffectsFollowTheZoom;
        for (size_t at = output.find(note); at != std::string::npos; at = output.find(note, at + 1))
            levels.push_back(std::atoi(output.c_str() + at + note.size()));
        return levels;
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

    // The debug listener's answer to a line, for the helpers that ask.
    ListenerCounts::tAsk Ask()
    {
        return [this](const std::string& line) { return SendToListener(line, kListenerTimeout); };
    }

    // How the view shows the ground around a point of the screen.
    cGroundCellsOnScreen GroundCellsAround(int x, int y) { return cGroundCellsOnScreen(Ask(), x, y); }

    // The cells of ground across the middle of the view: the fewer, the
    // closer the view; NaN where the middle shows no ground.
    double CellsAcrossTheMiddle()
    {
        const auto [x, y] = Middle();
        const cGroundCellsOnScreen cells = GroundCellsAround(x, y);
        const auto [leftX, leftZ] = cells.CellAt(x - kMeasuredAcross / 2, y);
        const auto [rightX, rightZ] = cells.CellAt(x + kMeasuredAcross / 2, y);
        return std::hypot(rightX - leftX, rightZ - leftZ);
    }

    // The wheel turned towards the player a notch at a time until the view
    // shows about as much ground as it did with cellsAcross, each notch
    // waited for by what the view answers rather than by time.
    void ZoomOutToShowAsMuchAs(double cellsAcross)
    {
        // The wheel turns what lies under the pointer.
        const auto [x, y] = Middle();
        mWindow.Move(x, y, 0);
        double shown = CellsAcrossTheMiddle();
        for (int notch = 0; notch < kZoomNotches && shown < cellsAcross * 0.75; ++notch)
        {
            TurnTheWheel(false, 1);
            const auto deadline = std::chrono::steady_clock::now() + kZoomTimeout;
            double wider = CellsAcrossTheMiddle();
            while (!(wider > shown * 1.5) && std::chrono::steady_clock::now() < deadline)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                wider = CellsAcrossTheMiddle();
            }
            shown = wider;
        }
        RecordProperty("cells_across_the_middle", std::to_string(shown));
        SettledGrab();
    }

    // The screen's bounds of the cells a cell around the one under the point:
    // a small lot's ground when the lot tool holds it there.
    cJXRect LotAround(int x, int y)
    {
        const cGroundCellsOnScreen cells = GroundCellsAround(x, y);
        const auto [cellX, cellZ] = cells.CellAt(x, y);
        cJXRect area{x, y, x + 1, y + 1};
        if (!cells.IsValid() || std::isnan(cellX))
            return area;
        for (const int dx : {-1, 1})
            for (const int dz : {-1, 1})
            {
                const auto [cornerX, cornerY] = cells.PointOf(int(cellX) + dx, int(cellZ) + dz);
                if (cornerX < 0)
                    continue;
                area = {std::min(int(area.left), cornerX), std::min(int(area.top), cornerY),
                        std::max(int(area.right), cornerX), std::max(int(area.bottom), cornerY)};
            }
        return area;
    }

    static long PalePixels(const cX11Window::Picture& screen, const cJXRect& area)
    {
        return AdvisorsOnScreen::PixelsWhere(screen, area,
                                             [](uint32_t pixel)
                                             {
                                                 return (pixel >> 16 & 0xFF) > kPaleRedGreen &&
                                                        (pixel >> 8 & 0xFF) > kPaleRedGreen &&
                                                        (pixel & 0xFF) > kPaleBlue;
                                             });
    }

    // With the tool put away its footprint leaves the ground: the pale pixels
    // of the lot's area are down to a few of those it showed.
    void SeeTheFootprintGone(const cJXRect& lot, const cX11Window::Picture& footprint)
    {
        const long lit = PalePixels(footprint, lot);
        RecordProperty("footprint_pale_pixels", std::to_string(lit));
        ASSERT_GT(lit, 0) << "the footprint shows nothing pale";
        const auto faded = [&](const cX11Window::Picture& screen)
        { return PalePixels(screen, lot) * 4 < lit; };
        const cX11Window::Picture cancelled = GrabUntil(mWindow, faded, std::chrono::seconds(5));
        Save(cancelled, "lot-footprint-gone");
        RecordProperty("footprint_gone_pale_pixels", std::to_string(PalePixels(cancelled, lot)));
        EXPECT_TRUE(faded(cancelled)) << "the footprint stays on the ground after the tool is put away";
    }

    // Whether the wait answers 0 before the timeout.
    bool WaitAnswersZero(const char* wait, std::chrono::seconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (Count(wait) != 0)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return true;
    }

    // The zone tool's key before the city is established reaches the view:
    // the message line says why nothing happens.
    void SeeAToolKeyRefused(const std::string& step)
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect line = OnControlPanel(before, GameDataFolder::PlayerMessageLineArea());
        mWindow.PressKey(XK_r);
        const cX11Window::Picture told = GrabOnceChanged(before, line, kMessageShare);
        EXPECT_GE(RecordChange(before, told, line, step), kMessageShare)
            << "the message line does not say why the zone tool did not start";
    }

    void PressAToolKeyTooEarly()
    {
        SeeAToolKeyRefused("refused-tool");
        EXPECT_EQ(Count(kCountEmptyLotMarkings), 0) << "the key zoned a city not yet established";
    }

    // The mayor tab opens the founding dialog; the names typed and OK found
    // the city.
    void EstablishTheCityThroughTheMayorTab()
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect dialog =
            DialogOnScreen(before, GameDataFolder::kDialogWidth, GameDataFolder::kEstablishDialogHeight);
        ClickIn(StarterPanelOnScreen::Tab(before, kMayorTab));
        const cX11Window::Picture asked = GrabOnceChanged(before, dialog, kDialogShare);
        ASSERT_GE(RecordChange(before, asked, dialog, "establish-dialog"), kDialogShare)
            << "the mayor tab opens no dialog";
        // The city's name is selected for typing over. The mayor's field
        // holds the name the last city was founded with, none or this one:
        // the player rubs it out before typing.
        mWindow.TypeText(kCityName);
        ClickIn(Within(dialog, GameDataFolder::MayorNameFieldArea()));
        mWindow.PressKey(XK_End);
        for (size_t letter = 0; letter < std::string_view(kMayorName).size(); ++letter)
            mWindow.PressKey(XK_BackSpace);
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
        for (const auto& [command, name] :
             {std::pair{"GetCityName", kCityName}, {"GetMayorName", kMayorName}})
            EXPECT_EQ(Occurrences(SendToListener(command, kListenerTimeout), name), 1u) << command;
    }

    static long DarkPixels(const cX11Window::Picture& screen, const cJXRect& area)
    {
        return DarkPixelsIn(screen, area, kDarkChannel);
    }

    // The mayor panel's budget button opens the budget's sheet where its
    // layout puts it, with the city's funds written in it.
    void ReadTheFundsOnTheBudgetSheet()
    {
        const cJXRect sheet = GameDataFolder::BudgetCompactArea();
        const cJXRect funds = GameDataFolder::BudgetCompactFundsArea();
        const cX11Window::Picture before = mWindow.Grab();
        ClickIn(StarterPanelOnScreen::PanelButton(kBudgetButton));
        const cX11Window::Picture shown = GrabOnceChanged(before, sheet, kDialogShare);
        ASSERT_GE(RecordChange(before, shown, sheet, "budget-sheet"), kDialogShare)
            << "the budget button opens no budget sheet";
        const cX11Window::Picture figure = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& screen) { return DarkPixels(screen, funds) >= kSomeFigurePixels; },
            std::chrono::seconds(5));
        RecordProperty("budget_funds_pixels", std::to_string(DarkPixels(figure, funds)));
        EXPECT_GE(DarkPixels(figure, funds), kSomeFigurePixels) << "the budget sheet shows no funds";
    }

    // The map panel: the mayor panel's map button shows the mini map, the
    // shaded city; a click on it moves the view; the land-value button
    // colours the mini map and the ground in the view's colour; rotating the
    // view turns the compass to its next face.
    void LookAtTheMapPanel()
    {
        using namespace GameDataFolder;
        const cJXRect panel = DataViewsArea();
        const cJXRect map = Within(panel, MiniMapArea());
        const cX11Window::Picture before = mWindow.Grab();
        ClickIn(StarterPanelOnScreen::PanelButton(kDataViewsButton));
        const cX11Window::Picture shown = GrabOnceChanged(before, map, kDialogShare);
        ASSERT_GE(RecordChange(before, shown, map, "map-panel"), kDialogShare)
            << "the map button shows no map";
        EXPECT_LT(PixelsIn(shown, map, [](uint32_t p) { return (p & 0xFFFFFF) == kMiniMapFillRGB; }),
                  map.Width() * map.Height() / 10)
            << "the mini map shows its fill, not the shaded city";
        // A click in the mini map's top left quarter moves the view there.
        const cJXRect ground{shown.width / 2 + 40, shown.height / 2 - 100, shown.width - 40,
                             shown.height / 2 + 60};
        ClickAt(map.left + map.Width() / 4, map.top + map.Height() / 4);
        const cX11Window::Picture moved = GrabOnceChanged(shown, ground, kMovedShare);
        EXPECT_GE(RecordChange(shown, moved, ground, "map-click"), kMovedShare)
            << "the click did not move the view";

        const cJXRect button =
            Within(Within(panel, SmallFrameArea()), DataViewButtonArea(kLandValueViewButton));
        const cX11Window::Picture plain = SettledGrab();
        ClickIn(button);
        const cX11Window::Picture coloured = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& screen)
            { return Magenta(screen, map) > map.Width() * map.Height() / 3; },
            std::chrono::seconds(10));
        RecordChange(plain, coloured, map, "land-value");
        EXPECT_GT(Magenta(coloured, map), map.Width() * map.Height() / 3) << "the mini map is not coloured";
        EXPECT_GT(Magenta(coloured, ground), 20 * Magenta(plain, ground) + 100)
            << "the ground is not coloured";
        SeeTheLegendTitle(panel);
        SeeTheViewOutline(map);

        const cJXRect compass = OnControlPanel(coloured, CompassArea());
        mWindow.PressKey(XK_comma);
        const cX11Window::Picture turned = GrabOnceChanged(coloured, compass, kDialogShare);
        EXPECT_GE(RecordChange(coloured, turned, compass, "compass-turned"), kDialogShare)
            << "the compass shows the same face";
        EXPECT_EQ(PixelsIn(turned, compass, [](uint32_t p) { return (p & 0xFFFFFF) == kCompassFaceRGB[0]; }),
                  0)
            << "the first face still shows";
    }

    // The larger map shows the legend, its title written over its box.
    void SeeTheLegendTitle(const cJXRect& panel)
    {
        using namespace GameDataFolder;
        const cJXRect title = Within(Within(panel, LegendArea()), LegendTitleArea());
        const auto written = [&](const cX11Window::Picture& screen)
        { return PixelsIn(screen, title, [](uint32_t p) { return (p & 0xFFFFFF) != kLegendTitleRGB; }); };
        const auto boxed = [&](const cX11Window::Picture& screen)
        { return PixelsIn(screen, title, [](uint32_t p) { return (p & 0xFFFFFF) == kLegendTitleRGB; }); };
        ClickIn(Within(Within(panel, SmallFrameArea()), DataViewButtonArea(kLargerMapButton)));
        const long area = long(title.Width()) * title.Height();
        const cX11Window::Picture shown = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& screen)
            { return boxed(screen) > area / 2 && written(screen) > 20; },
            std::chrono::seconds(5));
        Save(shown, "legend");
        RecordProperty("legend_title_pixels", std::to_string(written(shown)));
        EXPECT_GT(boxed(shown), area / 2) << "the legend's title box does not show";
        EXPECT_GT(written(shown), 20) << "the legend's title is not written";
        SeeTheLegendsFirstRow(shown, Within(panel, LegendArea()));
    }

    // The land value's row: its swatch in the view's colour, and its words
    // over the legend's own background rather than in a black box.
    void SeeTheLegendsFirstRow(const cX11Window::Picture& shown, const cJXRect& legend)
    {
        using namespace GameDataFolder;
        const cJXRect swatch = Within(legend, LegendSwatchArea());
        const cJXRect text = Within(legend, LegendTextArea());
        const long swatchArea = long(swatch.Width()) * swatch.Height();
        const long textArea = long(text.Width()) * text.Height();
        RecordProperty("legend_swatch_pixels", std::to_string(Magenta(shown, swatch)));
        EXPECT_GT(Magenta(shown, swatch), swatchArea * 3 / 4)
            << "the legend's swatch does not show its colour";
        const long dark = PixelsIn(shown, text, [](uint32_t p) { return (p & 0xC0C0C0) == 0; });
        RecordProperty("legend_text_dark_pixels", std::to_string(dark));
        EXPECT_GT(dark, 20) << "the legend's row is not written";
        EXPECT_LT(dark, textArea / 2) << "the legend's row stands in a black box";
    }

    // Close up the mini map outlines what the view shows in white, which
    // stands out of the land value's magenta by its green.
    void SeeTheViewOutline(const cJXRect& map)
    {
        const auto outlined = [&](const cX11Window::Picture& screen)
        {
            return PixelsIn(screen, map,
                            [](uint32_t p)
                            {
                                const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
                                return r > 0xC0 && g > 0x80 && b > 0xC0;
                            });
        };
        const long far = outlined(mWindow.Grab());
        const auto [x, y] = Middle();
        mWindow.Move(x, y, 0);
        TurnTheWheel(true, 3);
        const cX11Window::Picture close = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& screen) { return outlined(screen) > far + map.Width() / 2; },
            std::chrono::seconds(5));
        Save(close, "view-outline");
        RecordProperty("view_outline_pixels", std::to_string(outlined(close)));
        EXPECT_GT(outlined(close), far + map.Width() / 2) << "the mini map shows no outline of the view";
    }

    template <class tTest>
    static long PixelsIn(const cX11Window::Picture& screen, const cJXRect& area, tTest test)
    {
        long count = 0;
        for (int y = std::max(area.top, 0); y < std::min(int(area.bottom), screen.height); ++y)
            for (int x = std::max(area.left, 0); x < std::min(int(area.right), screen.width); ++x)
                count += test(screen.At(x, y)) ? 1 : 0;
        return count;
    }

    // Pixels far more red and blue than green: the land-value view's colour.
    static long Magenta(const cX11Window::Picture& screen, const cJXRect& area)
    {
        return PixelsIn(screen, area,
                        [](uint32_t p)
                        {
                            const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
                            return r > g + 60 && b > g + 60;
                        });
    }

    // Two notches of the wheel with the pointer in the middle: the city
    // close up.
    void ZoomInOnTheMiddle()
    {
        const auto [x, y] = Middle();
        mWindow.Move(x, y, 0);
        const long farGround = GroundPixels(SettledGrab());
        const size_t effectPasses = Occurrences(mGame->Output(), kEffectsFollowTheZoom);
        TurnTheWheel(true, 2);
        EXPECT_TRUE(ReadUntilWritten(kEffectsFollowTheZoom, effectPasses + 2, std::chrono::seconds(5)))
            << "the effects did not follow each notch: " << mGame->Output();
        const cX11Window::Picture close = GrabUntil(
            mWindow, [&](const cX11Window::Picture& screen) { return GroundPixels(screen) > 4 * farGround; },
            std::chrono::seconds(5));
        RecordProperty("zoomed_ground_pixels", std::to_string(GroundPixels(close)));
        ASSERT_GT(GroundPixels(close), 4 * farGround) << "the wheel zoomed in";
        ASSERT_TRUE(ShowsTheCity(SettledGrab())) << "the middle of the screen is off the city";
    }

    // The panel's button opens its menu, the menu's button its catalog, and
    // the catalog's item, the first unless another is named by its place in
    // the column, starts its tool.
    void ChooseFromTheMenus(uint32 panelButton, uint32 menuButton, const std::string& step, size_t item = 0)
    {
        const auto [x, y] = OpenTheCatalog(panelButton, menuButton, step);
        ASSERT_GT(x, 0) << "the menu's button opens no catalog with an item";
        ClickAt(x, y + int(item) * kCatalogRowStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    // The panel's button opens its menu and the menu's button its catalog,
    // whose first item shows its call-out under the pointer: the item's
    // point, (-1, -1) when none shows.
    std::pair<int, int> OpenTheCatalog(uint32 panelButton, uint32 menuButton, const std::string& step)
    {
        const cJXRect opener = StarterPanelOnScreen::PanelButton(panelButton);
        const cJXRect button = StarterPanelOnScreen::MenuButton(opener, menuButton);
        const cX11Window::Picture before = mWindow.Grab();
        ClickIn(opener);
        const cX11Window::Picture menu =
            GrabOnceChanged(before, button, kPressedShare, std::chrono::seconds(5));
        if (RecordChange(before, menu, button, step + "-menu") < kPressedShare)
            return ADD_FAILURE() << "the panel's button shows no menu with the button " << std::hex
                                 << menuButton,
                   std::pair{-1, -1};
        ClickIn(button);
        const cX11Window::Picture catalog = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& shown) { return FirstCatalogItem(menu, shown, button).first > 0; },
            std::chrono::seconds(5));
        Save(catalog, step + "-catalog");
        const auto [x, y] = FirstCatalogItem(menu, catalog, button);
        RecordProperty(step + "_catalog_item", std::to_string(x) + "," + std::to_string(y));
        if (x <= 0)
            return ADD_FAILURE() << "the menu's button " << std::hex << menuButton << " opens no catalog",
                   std::pair{-1, -1};
        return ExpectTheItemsCallout(catalog, x, y, step) ? std::pair{x, y} : std::pair{-1, -1};
    }

    // The pointer resting on a catalog item: its name and description show in
    // a call-out right of the column.
    bool ExpectTheItemsCallout(const cX11Window::Picture& catalog, int x, int y, const std::string& step)
    {
        const int left = x + GameDataFolder::kMenuStripWidth / 2 + 1;
        const cJXRect beside{left, std::max(y - kCalloutReach / 4, 0),
                             std::min(left + kCalloutReach, catalog.width), y + kCalloutReach / 4};
        mWindow.Move(x, y, 0);
        const cX11Window::Picture told =
            GrabOnceChanged(catalog, beside, kCalloutShare, std::chrono::seconds(5));
        const double share = RecordChange(catalog, told, beside, step + "-callout");
        EXPECT_GE(share, kCalloutShare) << "no call-out beside the catalog's first item";
        return share >= kCalloutShare;
    }

    // The count once it differs from before, or after the timeout.
    long CountOnceChanged(const char* command, long before)
    {
        const auto deadline = std::chrono::steady_clock::now() + kCountTimeout;
        long now = Count(command);
        while (now == before && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            now = Count(command);
        }
        return now;
    }

    // A drag with the tool that is on: how much the count grew, with the
    // screen around the drag recorded.
    long DragAndCount(const cJXRect& drag, const char* count, const std::string& step)
    {
        const long before = Count(count);
        const cX11Window::Picture untouched = mWindow.Grab();
        DragAcross(mWindow, Button1, drag.left, drag.top, drag.right, drag.bottom);
        const long after = CountOnceChanged(count, before);
        const cJXRect around = Around(drag, 10);
        const cX11Window::Picture done = GrabOnceChanged(untouched, around, kPlacedShare);
        EXPECT_GE(RecordChange(untouched, done, around, step), kPlacedShare)
            << step << ": the screen shows nothing new";
        RecordProperty(step + "_count", std::to_string(after - before));
        return after - before;
    }

    // The road across the middle of the screen, along one of the city's
    // axes, which the view shows running four pixels across for one down.
    static cJXRect RoadDrag(const cX11Window::Picture& screen)
    {
        const int across = screen.width / 6, down = across / 4;
        return {screen.width / 2 - across, screen.height / 2 - down, screen.width / 2 + across,
                screen.height / 2 + down};
    }

    // A block beside the road, on the side the depth points to: from a cell
    // off the road's start to the depth off its end.
    static cJXRect BlockBeside(const cJXRect& road, int depth)
    {
        constexpr int kOneCell = 16;
        const int inset = (road.right - road.left) / 8;
        const int off = depth > 0 ? kOneCell : -kOneCell;
        return {road.left + inset, road.top + inset / 4 + off, road.right - inset,
                road.bottom - inset / 4 + depth};
    }

    // The blocks beside the road are twice as deep as its drag is high.
    static int BlockDepth(const cJXRect& road) { return road.Height() * 2; }

    // The homes' block, on the side away from the shops.
    static cJXRect HomesBeside(const cJXRect& road) { return BlockBeside(road, BlockDepth(road)); }

    // The shops' block, across the road from the homes.
    static cJXRect ShopsBeside(const cJXRect& road) { return BlockBeside(road, -BlockDepth(road)); }

    // The zone tool clicks on the press and plops as the block is zoned:
    // neither was heard before (the radio and the city's ambience may
    // play), then the click's tone, then the plop's.
    void ExpectTheZoneToolsSounds(const cDiskAudioFile::tMark& beforeZoning)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::vector<float> before = mAudio->LeftSamples(0, beforeZoning.size);
        for (const double tone : {2205.0, 441.0})
            EXPECT_LT(cDiskAudioFile::FirstWindowWithTone(before, tone), 0)
                << tone << " Hz was heard before the zone tool's press";
        const std::vector<float> heard = mAudio->LeftSamples(beforeZoning.size, mAudio->Size());
        const long click = cDiskAudioFile::FirstWindowWithTone(heard, 2205.0);
        const long plop = cDiskAudioFile::FirstWindowWithTone(heard, 441.0);
        RecordProperty("zone_click_sample", std::to_string(click));
        RecordProperty("zone_plop_sample", std::to_string(plop));
        EXPECT_GE(click, 0) << "the press did not click";
        EXPECT_GE(plop, 0) << "the zoning did not plop";
        EXPECT_LE(click, plop) << "the plop was heard before the click";
    }

    // While another window holds the keyboard's focus the game is in the
    // background and the zone tool's plop is not heard; with the focus back
    // the next plop is.
    void ExpectThePlopOnlyWithTheFocus()
    {
        const cJXRect homes = HomesBeside(RoadDrag(mWindow.Grab()));
        mWindow.GiveKeyboardFocusAway();
        EXPECT_FALSE(PlopsOnAZoneDrag(homes)) << "the plop was heard while the game had no focus";
        mWindow.TakeKeyboardFocus();
        EXPECT_TRUE(PlopsOnAZoneDrag(homes)) << "the plop was not heard with the focus back";
    }

    bool PlopsOnAZoneDrag(const cJXRect& block)
    {
        mWindow.PressKey(XK_r);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const cDiskAudioFile::tMark beforeDrag = mAudio->Mark();
        DragAcross(mWindow, Button1, block.left, block.top, block.right, block.bottom);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        mWindow.PressKey(XK_Escape);
        const std::vector<float> heard = mAudio->LeftSamples(beforeDrag.size, mAudio->Size());
        return cDiskAudioFile::FirstWindowWithTone(heard, 441.0) >= 0;
    }

    // The road from the transport menu, homes zoned by their key on one
    // side and shops from the zone menu on the other; the road and the
    // zones' streets and lots are there.
    void LayARoadAndZoneBesideIt()
    {
        const cJXRect road = RoadDrag(mWindow.Grab());
        ASSERT_NO_FATAL_FAILURE(ChooseFromTheMenus(kTransportButton, kRoadsButton, "road"));
        EXPECT_GT(DragAndCount(road, kCountNetworkPieces, "road"), 0) << "the road tool laid no road";
        mWindow.PressKey(XK_r);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const cDiskAudioFile::tMark beforeZoning = mAudio ? mAudio->Mark() : cDiskAudioFile::tMark{};
        EXPECT_GT(DragAndCount(HomesBeside(road), kCountEmptyLotMarkings, "homes-zoned"), 0)
            << "the residential key zoned nothing";
        if (mAudio)
            ExpectTheZoneToolsSounds(beforeZoning);
        ASSERT_NO_FATAL_FAILURE(ChooseFromTheMenus(kZonesButton, kCommercialButton, "shops"));
        const cJXRect shops = ShopsBeside(road);
        EXPECT_GT(DragAndCount(shops, kCountEmptyLotMarkings, "shops-zoned"), 0)
            << "the commercial zone of the menu zoned nothing";
        mWindow.PressKey(XK_Escape);
        ASSERT_NO_FATAL_FAILURE(PlaceACoalPlantPast(HomesBeside(road)));
    }

    // Nothing grows without power: the coal plant from the Utilities menu,
    // placed with a click just past the far end of the homes' block, whose
    // zoned land carries its power to the homes and across the road to the
    // shops. The view says which cells the block's corners show.
    void PlaceACoalPlantPast(const cJXRect& block)
    {
        using namespace PoweredTownOnScreen;
        const auto [middleX, middleY] = Middle();
        const cGroundCellsOnScreen cells = GroundCellsAround(middleX, middleY);
        const auto [nearX, nearZ] = cells.CellAt(block.left, block.top);
        const auto [farX, farZ] = cells.CellAt(block.right, block.bottom);
        ASSERT_TRUE(cells.IsValid() && !std::isnan(nearX) && !std::isnan(farX))
            << "the view shows no ground at the homes' block";
        const auto sign = [](double from, double to) { return to >= from ? 1 : -1; };
        const int stepX = sign(nearX, farX), stepZ = sign(nearZ, farZ);
        // The plant's middle cell: its three cells a side lie beside the
        // block's last column, off its far corner.
        const int plantX = int(std::floor(farX)) + 2 * stepX, plantZ = int(std::floor(farZ)) - stepZ;
        const auto [x, y] = cells.PointOf(plantX, plantZ);
        ASSERT_GE(x, 0) << "the view does not show the plant's cell";
        ASSERT_NO_FATAL_FAILURE(
            ChooseFromTheMenus(kUtilitiesButton, kPowerPlantsButton, "coal-plant", kCoalPlantItem));
        const long before = Count(kCountBuildings);
        ClickAt(x, y);
        EXPECT_GT(CountOnceChanged(kCountBuildings, before), before) << "the coal plant was not placed";
        Save(mWindow.Grab(), "coal-plant-placed");
        mWindow.PressKey(XK_Escape);
    }

    // At top speed, pressed with its key, the town grows: homes and shops
    // show beside the road.
    void WatchTheTownGrowAtTopSpeed()
    {
        const long before = Count(kCountBuildings);
        const cX11Window::Picture slow = mWindow.Grab();
        const cJXRect fast = StarterPanelOnScreen::SmallButton(slow, kFastSpeedButton);
        mWindow.PressKey(XK_3);
        const cX11Window::Picture pressed =
            GrabOnceChanged(slow, fast, kPressedShare, std::chrono::seconds(5));
        EXPECT_GE(RecordChange(slow, pressed, fast, "top-speed"), kPressedShare)
            << "the fast button shows no change";
        const cX11Window::Picture grown = GrabUntil(mWindow, ShowsHomesAndShops, kTownGrowthTimeout);
        Save(grown, "grown-town");
        const size_t homes = ScreenModelColours::PixelsOfColours(grown, HomeColours());
        const size_t shops = ScreenModelColours::PixelsOfColours(grown, ShopColours());
        const long buildings = Count(kCountBuildings) - before;
        RecordProperty("grown_home_pixels", std::to_string(homes));
        RecordProperty("grown_shop_pixels", std::to_string(shops));
        RecordProperty("grown_buildings", std::to_string(buildings));
        EXPECT_GT(homes, kGrownPixels) << "the homes show";
        EXPECT_GT(shops, kGrownPixels) << "the shops show";
        EXPECT_GE(buildings, 2) << "homes and shops rose";
        WaitForThePlannersFigures();
        // Paused, the town holds still for the bulldozer and the save.
        mWindow.PressKey(XK_0);
    }

    // The town keeps growing until the planner has its figures to tell, and
    // two days pass for the planner to look: paused any sooner, the
    // planner's list would stay empty however long the player reads it.
    void WaitForThePlannersFigures()
    {
        long standing = Count(kCountBuildings);
        const auto deadline = std::chrono::steady_clock::now() + kTownGrowthTimeout;
        while (standing < kFiguresAdviceBuildings && std::chrono::steady_clock::now() < deadline)
            standing = CountOnceChanged(kCountBuildings, standing);
        for (int day = 0; day < 2; ++day)
            CountOnceChanged(kCountDays, Count(kCountDays));
    }

    // The shops' block, zoned by a drag beside the road: its cells, as the
    // listener names a rectangle of them, and the box of the screen that
    // shows them, raised by a shop's height.
    struct sShopsBlock
    {
        std::string cells;
        cJXRect screen;
    };

    sShopsBlock TheShopsBlock()
    {
        const cJXRect road = RoadDrag(mWindow.Grab());
        const cJXRect drag = ShopsBeside(road);
        const auto [middleX, middleY] = Middle();
        const cGroundCellsOnScreen view = GroundCellsAround(middleX, middleY);
        const auto [startX, startZ] = view.CellAt(drag.left, drag.top);
        const auto [endX, endZ] = view.CellAt(drag.right, drag.bottom);
        if (!view.IsValid() || std::isnan(startX) || std::isnan(endX))
            return {};
        const int x1 = int(std::floor(std::min(startX, endX))), x2 = int(std::floor(std::max(startX, endX)));
        const int z1 = int(std::floor(std::min(startZ, endZ))), z2 = int(std::floor(std::max(startZ, endZ)));
        cJXRect shown{std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max(),
                      std::numeric_limits<int32>::min(), std::numeric_limits<int32>::min()};
        for (const auto& [x, z] :
             {std::pair{x1, z1}, std::pair{x2, z1}, std::pair{x1, z2}, std::pair{x2, z2}})
        {
            const auto [pointX, pointY] = view.PointOf(x, z);
            if (pointX < 0)
                return {};
            shown = {std::min(shown.left, pointX), std::min(shown.top, pointY), std::max(shown.right, pointX),
                     std::max(shown.bottom, pointY)};
        }
        shown.top -= kShopRise;
        const std::string cells = "\"CellRect:" + std::to_string(x1) + " " + std::to_string(z1) + " " +
                                  std::to_string(x2) + " " + std::to_string(z2) + "\"";
        return {cells, Around(shown, kCellOnScreen)};
    }

    // The buildings of the cells that stand finished: those no construction
    // site covers any more.
    long FinishedBuildingsIn(const std::string& cells)
    {
        return Count(("GetOccupantCount Building " + cells).c_str()) -
               Count(("GetOccupantCount Construction " + cells).c_str());
    }

    // Under its scaffold a shop shows little of itself, and a young town may
    // pause before any of its shops is finished: the town runs on at top
    // speed, a day at a time, until one of the block stands, and pauses
    // again.
    void LetAShopFinish(const std::string& cells)
    {
        if (FinishedBuildingsIn(cells) > 0)
            return;
        const long paused = Count(kCountDays);
        mWindow.PressKey(XK_3);
        for (int day = 0; day < kDaysForAShop && FinishedBuildingsIn(cells) <= 0; ++day)
            CountOnceChanged(kCountDays, Count(kCountDays));
        mWindow.PressKey(XK_0);
        RecordProperty("days_for_a_shop", std::to_string(Count(kCountDays) - paused));
        EXPECT_GT(FinishedBuildingsIn(cells), 0) << "no shop was finished in " << kDaysForAShop << " days";
    }

    // The bulldozer's key and a click on a shop of the shops' block, whose
    // colours nothing else there shows: one building fewer.
    void BulldozeAShop()
    {
        const sShopsBlock block = TheShopsBlock();
        ASSERT_FALSE(block.cells.empty()) << "the view does not show the shops' block";
        LetAShopFinish(block.cells);
        const auto showsAShop = [&block](const cX11Window::Picture& screen)
        { return MiddleOfColoursIn(screen, block.screen, ShopColours()).first >= 0; };
        const cX11Window::Picture before = GrabUntil(mWindow, showsAShop, std::chrono::seconds(5));
        const auto [x, y] = MiddleOfColoursIn(before, block.screen, ShopColours());
        ASSERT_GE(x, 0) << "no shop to bulldoze";
        const long buildings = Count(kCountBuildings);
        mWindow.PressKey(XK_b);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ClickAt(x, y);
        const long after = CountOnceChanged(kCountBuildings, buildings);
        mWindow.PressKey(XK_Escape);
        const cJXRect around{x - 30, y - 30, x + 30, y + 30};
        const cX11Window::Picture cleared = GrabOnceChanged(before, around, kMessageShare);
        // The empty lot or a new site shows where the shop stood.
        EXPECT_GE(RecordChange(before, cleared, around, "bulldozed"), kMessageShare)
            << "the shop still shows";
        RecordProperty("bulldozed_buildings", std::to_string(buildings - after));
        EXPECT_LT(after, buildings) << "the bulldozer took no building";
    }

    // The label tool from the signs menu and a click on open ground: the
    // label dialog asks for the text, the word typed shows in its field, and
    // OK lays the label there.
    void WriteALabelOnOpenGround()
    {
        const cJXRect opener = StarterPanelOnScreen::PanelButton(kSignsButton);
        const cJXRect button = StarterPanelOnScreen::MenuButton(opener, kLabelButton);
        const cX11Window::Picture before = mWindow.Grab();
        ClickIn(opener);
        const cX11Window::Picture menu =
            GrabOnceChanged(before, button, kPressedShare, std::chrono::seconds(5));
        ASSERT_GE(RecordChange(before, menu, button, "signs-menu"), kPressedShare)
            << "the signs button shows no menu with the label button";
        ClickIn(button);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const cX11Window::Picture ground = mWindow.Grab();
        const auto [x, y] = OpenGround(ground);
        RecordProperty("label_point", std::to_string(x) + "," + std::to_string(y));
        ASSERT_GE(x, 0) << "no open ground to write on";
        const long props = Count(kCountProps);
        const cJXRect dialog = GameDataFolder::LabelDialogArea();
        ClickAt(x, y);
        const cX11Window::Picture asked = GrabOnceChanged(ground, dialog, kDialogShare);
        ASSERT_GE(RecordChange(ground, asked, dialog, "label-dialog"), kDialogShare)
            << "a click on open ground with the label tool opens no dialog";
        // The field clicked, as a player does before typing.
        const cJXRect field = Within(dialog, GameDataFolder::LabelFieldArea());
        ClickIn(field);
        mWindow.TypeText(kLabelText);
        const cX11Window::Picture typed = GrabOnceChanged(asked, field, kTypedShare, std::chrono::seconds(5));
        EXPECT_GE(RecordChange(asked, typed, field, "label-typed"), kTypedShare)
            << "the typed text does not show in the field";
        ClickIn(Within(dialog, GameDataFolder::LabelOKButtonArea()));
        EXPECT_EQ(CountOnceChanged(kCountProps, props), props + 1) << "OK laid no label";
        const cJXRect around{x - kLabelHalfWidth, y - kLabelHalfHeight, x + kLabelHalfWidth,
                             y + kLabelHalfHeight};
        const cX11Window::Picture laid = GrabOnceChanged(ground, around, kMessageShare);
        EXPECT_GE(RecordChange(ground, laid, around, "label-laid"), kMessageShare)
            << "the label's text does not show where it was laid";
        mWindow.PressKey(XK_Escape);
    }

    // The fire station from the civic menu on open ground; the query key
    // and a click on it open its dialog with its meter; the funding
    // slider's thumb dragged to its left end changes the money beside it at
    // once; OK closes the dialog and Escape puts the tool away.
    void QueryAFireStation()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseFromTheMenus(kCivicButton, kFireMenuButton, "fire-station"));
        const cX11Window::Picture untouched = mWindow.Grab();
        const auto [x, y] = OpenGround(untouched);
        ASSERT_GE(x, 0) << "no open ground for the fire station";
        const cJXRect lot = LotAround(x, y);
        mWindow.Move(x, y, 0);
        const cX11Window::Picture footprint = GrabOnceChanged(untouched, lot, kFootprintShare);
        EXPECT_GE(RecordChange(untouched, footprint, lot, "lot-footprint"), kFootprintShare)
            << "no footprint on the ground under the pointer";
        const long buildings = Count(kCountBuildings);
        ClickAt(x, y);
        ASSERT_GT(CountOnceChanged(kCountBuildings, buildings), buildings)
            << "the fire station was not placed";
        mWindow.PressKey(XK_Escape);
        ASSERT_NO_FATAL_FAILURE(SeeTheFootprintGone(lot, footprint));
        mWindow.PressKey(XK_q);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const cX11Window::Picture view = mWindow.Grab();
        ClickAt(x, y);
        const cX11Window::Picture shown =
            GrabUntil(mWindow, QueryDialogOnScreen::Shows, std::chrono::seconds(15));
        Save(shown, "query-dialog");
        ASSERT_TRUE(QueryDialogOnScreen::Shows(shown)) << "a query click on the station opens no dialog";
        EXPECT_EQ(Count(QueryDialogOnScreen::kIsOpen), 0) << "the dialog's window is not there";
        const double bands = QueryDialogOnScreen::MeterBandShare(shown);
        RecordProperty("query_meter_band_share", std::to_string(bands));
        EXPECT_GT(bands, 0.8) << "the meter shows no bands";

        const cJXRect dialog = GameDataFolder::QueryDialogArea();
        const cJXRect slider = Within(dialog, GameDataFolder::QuerySliderArea());
        const cJXRect money = Within(dialog, GameDataFolder::QuerySliderMoneyArea());
        const auto [thumbX, thumbY] = CentreOf(slider);
        DragAcross(mWindow, Button1, thumbX, thumbY, slider.left, thumbY);
        const cX11Window::Picture moved = GrabOnceChanged(shown, money, kTypedShare, std::chrono::seconds(5));
        EXPECT_GE(RecordChange(shown, moved, money, "query-funding"), kTypedShare)
            << "the money beside the slider does not change";

        ClickIn(Within(dialog, GameDataFolder::QueryOKButtonArea()));
        const cX11Window::Picture closed = GrabUntil(
            mWindow, [](const cX11Window::Picture& screen) { return !QueryDialogOnScreen::Shows(screen); },
            std::chrono::seconds(10));
        Save(closed, "query-dialog-closed");
        EXPECT_FALSE(QueryDialogOnScreen::Shows(closed)) << "OK leaves the dialog open";
        EXPECT_LT(ChangedShare(view, closed, dialog), kDialogShare) << "the view does not come back";
        mWindow.PressKey(XK_Escape);
    }

    // The budget sheet from the mayor panel, expanded to its breakdown; the
    // police and fire row opens its departments' dialog, whose fire
    // department row button opens the stations'; the first station's
    // slider dragged and let go changes its amount, and the second's is
    // dragged too; Keep closes the stations' dialog and Escape the
    // departments'. Then the days go on again: no dialog left the
    // simulation paused.
    void FundTheFireStationThroughTheBudget()
    {
        using namespace BudgetDialogsOnScreen;
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect sheet = GameDataFolder::BudgetCompactArea();
        ClickIn(StarterPanelOnScreen::PanelButton(kBudgetButton));
        const cX11Window::Picture compact = GrabOnceChanged(before, sheet, kDialogShare);
        ASSERT_GE(RecordChange(before, compact, sheet, "budget-compact"), kDialogShare)
            << "the budget button opens no budget sheet";
        const cJXRect breakdown = GameDataFolder::BudgetExpandedArea();
        const cJXRect below{breakdown.left, sheet.bottom, breakdown.right, breakdown.bottom};
        ClickIn(GameDataFolder::BudgetExpandButtonArea());
        const cX11Window::Picture expanded = GrabOnceChanged(compact, below, kDialogShare);
        ASSERT_GE(RecordChange(compact, expanded, below, "budget-expanded"), kDialogShare)
            << "expand shows no breakdown";

        ClickIn(GameDataFolder::BudgetExpandedRowButtonArea(kPoliceAndFireRow));
        const cX11Window::Picture departments = GrabUntil(
            mWindow, [](const cX11Window::Picture& screen) { return ShowsARowButton(screen); },
            std::chrono::seconds(10));
        Save(departments, "budget-departments");
        ASSERT_TRUE(ShowsDepartments(departments)) << "the police and fire row opens no dialog";
        ASSERT_TRUE(ShowsARowButton(departments)) << "the fire department has no row button";

        ClickIn(AreaOfColour(departments, GameDataFolder::kBudgetRowButtonRGB));
        const cX11Window::Picture stations = GrabUntil(mWindow, ShowsBuildings, std::chrono::seconds(10));
        Save(stations, "budget-stations");
        ASSERT_TRUE(ShowsBuildings(stations)) << "the row button opens no station dialog";

        const cJXRect slider = InFirstBuildingRow(stations, kBuildingsSlider);
        const cJXRect amount = InFirstBuildingRow(stations, kBuildingsAmount);
        const int y = CentreOf(slider).second;
        DragAcross(mWindow, Button1, slider.left + 2, y, slider.right - slider.Width() / 4, y);
        const cX11Window::Picture funded =
            GrabOnceChanged(stations, amount, kTypedShare, std::chrono::seconds(5));
        EXPECT_GE(RecordChange(stations, funded, amount, "budget-station-funded"), kTypedShare)
            << "the station's amount does not follow its slider";
        // The roadside station, which sends the trucks, is funded too: the
        // query left the department's funding at nothing, and a station
        // built after it started from there.
        const cJXRect second = InBuildingRow(funded, kBuildingsSlider, 1);
        const int secondY = CentreOf(second).second;
        DragAcross(mWindow, Button1, second.left + 2, secondY, second.right - second.Width() / 4, secondY);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        ClickIn(BuildingsKeepButton(funded));
        const cX11Window::Picture kept = GrabUntil(
            mWindow, [](const cX11Window::Picture& screen) { return !ShowsBuildings(screen); },
            std::chrono::seconds(10));
        Save(kept, "budget-stations-kept");
        EXPECT_FALSE(ShowsBuildings(kept)) << "Keep leaves the station's dialog open";
        EXPECT_TRUE(ShowsDepartments(kept)) << "Keep closed the departments' dialog too";
        mWindow.PressKey(XK_Escape);
        const cX11Window::Picture closed = GrabUntil(
            mWindow, [](const cX11Window::Picture& screen) { return !ShowsDepartments(screen); },
            std::chrono::seconds(10));
        Save(closed, "budget-departments-closed");
        EXPECT_FALSE(ShowsDepartments(closed)) << "Escape leaves the departments' dialog open";
        ClickIn(GameDataFolder::BudgetExpandedCloseButtonArea());
        SeeTheDaysGoOn();
    }

    // The Land tab's disasters button opens the disasters menu in its frame
    // beside the button; its torch becomes the view's tool, which a press on
    // open ground holds burning with no fire, since nothing there burns;
    // Escape puts it away.
    void PickUpTheTorchFromTheDisastersMenu()
    {
        TakeTheTorchFromTheDisastersMenu(kWaitForTheTorch, "disasters");

        const cX11Window::Picture ground = mWindow.Grab();
        const auto [groundX, groundY] = LandToolsOnScreen::OpenGroundForAStroke(ground);
        ASSERT_GE(groundX, 0) << "no open ground for the torch";
        mWindow.Move(groundX, groundY, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Save(mWindow.Grab(), "torch-over-the-ground");
        mWindow.Button(Button1, true, groundX, groundY);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Save(mWindow.Grab(), "torch-held");
        mWindow.Button(Button1, false, groundX, groundY);
        EXPECT_EQ(Count(kCountFires), 0) << "the torch set fire to open ground";
        std::istringstream lines(mGame->Output());
        for (std::string line; std::getline(lines, line);)
            EXPECT_FALSE(line.find(kEffectUnknown) != std::string::npos &&
                         line.find("torch_") != std::string::npos)
                << "the torch's flame is not among the effects: " << line;

        PutTheTorchAway();
    }

    // The Land tab's disasters button opens the menu beside it, and its
    // torch becomes the view's tool; the wait names the tool's change.
    void TakeTheTorchFromTheDisastersMenu(const char* wait, const std::string& step)
    {
        ChooseFromTheDisastersMenu(0, wait, step);
        EXPECT_EQ(Count(kCurrentTool), kTorchTool) << "the view's tool is not the torch";
    }

    // The entry of the disasters menu, counted from its top, becomes the
    // view's tool; the wait names the tool's change.
    void ChooseFromTheDisastersMenu(int entry, const char* wait, const std::string& step)
    {
        LandToolsOnScreen::OpenTheLandTab(BudgetGame(), "land-tab-" + step);
        const cJXRect opener = StarterPanelOnScreen::PanelButton(GameDataFolder::kDisastersMenuButton);
        const cX11Window::Picture before = mWindow.Grab();
        ClickIn(opener);
        const cX11Window::Picture menu = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& shown)
            { return FirstCatalogItem(before, shown, opener).first > 0; },
            std::chrono::seconds(5));
        Save(menu, step + "-menu");
        const auto [x, y] = FirstCatalogItem(before, menu, opener);
        RecordProperty("disasters_menu_item", std::to_string(x) + "," + std::to_string(y));
        ASSERT_GT(x, 0) << "the disasters button opens no menu with an entry";

        EXPECT_EQ(Count(wait), 1) << "a tool changed before the " << step << " entry was picked";
        ClickAt(x, y + entry * kCatalogRowStep);
        EXPECT_TRUE(WaitAnswersZero(wait, std::chrono::seconds(5)))
            << "the " << step << " entry starts no tool";
    }

    // Escape puts the torch away and, with no tool left, closes the menu.
    void PutTheTorchAway()
    {
        mWindow.PressKey(XK_Escape);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Count(kCurrentTool) == kTorchTool && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_NE(Count(kCurrentTool), kTorchTool) << "Escape leaves the torch in hand";
        mWindow.PressKey(XK_Escape);
        ClickIn(StarterPanelOnScreen::Tab(mWindow.Grab(), LandToolsOnScreen::kMayorTab));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    // The town set going, the torch taken again and pressed on a house.
    void BurnAHouseDownWithTheTorch()
    {
        FireOnScreen::BurnAHouseDown(
            {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
             [this](int x, int y) { ClickAt(x, y); },
             [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); },
             [this] { TakeTheTorchFromTheDisastersMenu(kWaitForTheTorchAgain, "disasters-again"); },
             [this] { PutTheTorchAway(); }, mFolder});
    }

    // Toxic waste spilt beside the road from the disasters menu, which the
    // fire station's crew hoses away; then the city saves again.
    void SpillWasteForTheFirefightersToHose()
    {
        ToxicSpillOnScreen::SpillAndHoseTheWaste(
            {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
             [this](int x, int y) { ClickAt(x, y); },
             [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); },
             [this] { LandToolsOnScreen::OpenTheLandTab(BudgetGame(), "land-tab-toxic"); },
             RoadDrag(mWindow.Grab()), mFolder});
    }

    // The disasters menu's earthquake shakes the ground where the player
    // clicks.
    void ShakeTheGroundWithAnEarthquake()
    {
        QuakeOnScreen::ShakeTheGround(
            {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
             [this](int x, int y) { ClickAt(x, y); },
             [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); },
             [this] { ChooseFromTheDisastersMenu(kEarthquakeEntry, kWaitForTheEarthquake, "earthquake"); },
             [this] { return Count(kCurrentTool); }});
    }

    // The pause key frames the view along its edges; pressed again, the
    // frame goes and the days go on.
    void PauseAndGoOnWithTheKey()
    {
        mWindow.PressKey(XK_2);
        const long running = Count(kCountDays);
        EXPECT_GT(CountOnceChanged(kCountDays, running), running) << "the middle speed's key runs no days";
        mWindow.PressKey(XK_0);
        const cX11Window::Picture paused =
            GrabUntil(mWindow, PauseBorderOnScreen::Framed, std::chrono::seconds(5));
        Save(paused, "paused-by-key");
        RecordProperty("pause_key_frame_pixels", std::to_string(PauseBorderOnScreen::FramePixels(paused)));
        EXPECT_TRUE(PauseBorderOnScreen::Framed(paused))
            << "the pause key puts no frame along the view's edges";
        mWindow.PressKey(XK_0);
        const cX11Window::Picture going = GrabUntil(
            mWindow, [](const cX11Window::Picture& screen) { return !PauseBorderOnScreen::Framed(screen); },
            std::chrono::seconds(5));
        EXPECT_FALSE(PauseBorderOnScreen::Framed(going)) << "the pause key again leaves the frame";
        const long day = Count(kCountDays);
        EXPECT_GT(CountOnceChanged(kCountDays, day), day) << "the days stand still after the pause key again";
    }

    // What the budget's steps need of the game: the screen, the listener
    // (it asks scripts for the funds), the output and the screenshots.
    LoanDialogOnScreen::sGame BudgetGame()
    {
        return {mWindow,
                [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
                [this](const std::string& text) { return mGame->ReadUntil(text, std::chrono::seconds(10)); },
                [this]() -> const std::string& { return mGame->Output(); },
                mFolder,
                [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }};
    }

    // The People panel's Vehicles menu lists the car the town's buildings
    // earned. Its race won, its catalog item hands the car to the player for
    // a free drive, which Escape ends. The Mayor panel comes back afterwards.
    void StartTheEarnedCar()
    {
        ASSERT_NO_FATAL_FAILURE(DriveTheEarnedCar());
        // The first Escape may go to the catalog the click came from.
        const auto ended = [](const cX11Window::Picture& screen)
        { return !MissionDialogsOnScreen::ShowsTheDrivingPanel(screen); };
        cX11Window::Picture back = mWindow.Grab();
        for (int escape = 0; escape < 3 && !ended(back); ++escape)
        {
            mWindow.PressKey(XK_Escape);
            back = GrabUntil(mWindow, ended, std::chrono::milliseconds(1500));
        }
        Save(back, "earned-car-left");
        EXPECT_TRUE(ended(back)) << "Escape did not end the drive";
        mWindow.PressKey(XK_0);
        GrabUntil(mWindow, PauseBorderOnScreen::Framed, std::chrono::seconds(5));
        ClickIn(StarterPanelOnScreen::Tab(mWindow.Grab(), kMayorTab));
    }

    // The Vehicles menu's Cars button lists the earned car; a click on it
    // drives it.
    void DriveTheEarnedCar()
    {
        const cX11Window::Picture before = mWindow.Grab();
        ClickIn(StarterPanelOnScreen::Tab(before, StreetResidentOnScreen::kPeopleTab));
        const cJXRect vehicles = StarterPanelOnScreen::PanelButton(StreetResidentOnScreen::kVehiclesButton);
        GrabOnceChanged(before, vehicles, kPressedShare, std::chrono::seconds(5));
        const cJXRect cars = StarterPanelOnScreen::MenuButton(vehicles, kEarnedCarsButton);
        const cX11Window::Picture panel = mWindow.Grab();
        ClickIn(vehicles);
        const cX11Window::Picture menu = GrabOnceChanged(panel, cars, kPressedShare, std::chrono::seconds(5));
        ClickIn(cars);
        const cX11Window::Picture catalog = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& shown) { return FirstCatalogItem(menu, shown, cars).first > 0; },
            std::chrono::seconds(5));
        Save(catalog, "earned-cars-catalog");
        const auto [x, y] = FirstCatalogItem(menu, catalog, cars);
        ASSERT_GT(x, 0) << "the Vehicles menu's Cars button opens no catalog with the car";
        ClickAt(x, y);
        // While a mission is offered for the car, it is taken for a free drive.
        const auto drivenOrOffered = [](const cX11Window::Picture& screen)
        {
            return MissionDialogsOnScreen::ShowsTheDrivingPanel(screen) ||
                   MissionDialogsOnScreen::ShowsADialog(screen);
        };
        const cX11Window::Picture answered = GrabUntil(mWindow, drivenOrOffered, std::chrono::seconds(5));
        if (MissionDialogsOnScreen::ShowsADialog(answered))
        {
            ASSERT_NO_FATAL_FAILURE(MissionDialogsOnScreen::PressTheButton(
                BudgetGame(), GameDataFolder::kMissionOfferLayout, GameDataFolder::kMissionFreeDriveButton,
                "earned-car-free-drive"));
        }
        const cX11Window::Picture driving =
            GrabUntil(mWindow, MissionDialogsOnScreen::ShowsTheDrivingPanel, std::chrono::seconds(5));
        Save(driving, "earned-car-driven");
        ASSERT_TRUE(MissionDialogsOnScreen::ShowsTheDrivingPanel(driving)) << "the earned car is not driven";
    }

    // The middle speed from its key: the date moves on; paused again at
    // once, so that the town saved afterwards is the one built.
    void SeeTheDaysGoOn()
    {
        const long day = Count(kCountDays);
        mWindow.PressKey(XK_2);
        EXPECT_GT(CountOnceChanged(kCountDays, day), day) << "the days stand still: a pause was left behind";
        mWindow.PressKey(XK_0);
    }

    // At start-up the nation took the starter region from the game data into
    // the player's regions folder, and nothing says the nation or the game's
    // address handler is missing.
    void SeeTheStarterRegionInTheRegionsFolder()
    {
        const std::string& output = mGame->Output();
        for (size_t at = output.find("Not available"); at != std::string::npos;
             at = output.find("Not available", at + 1))
            for (const char* part : {"nation", "HTML link handler"})
                EXPECT_EQ(output.substr(at, output.find('\n', at) - at).find(part), std::string::npos)
                    << part << "\n"
                    << output;
        bool found = false;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder / "home", error))
            found = found || (entry.path().filename() == "region.ini" &&
                              entry.path().parent_path().filename() == GameDataFolder::kStarterRegionName &&
                              entry.path().parent_path().parent_path().filename() == "Regions");
        EXPECT_TRUE(found) << "the regions folder has no starter region";
    }

    // A founded city close up, with a road, homes and shops grown beside it
    // at top speed, and paused.
    void BuildATown(
        const std::function<void()>& beforeItGrows = [] {}, const std::vector<std::string>& switches = {})
    {
        std::vector<std::string> arguments = DebugListenerSwitches();
        arguments.insert(arguments.end(), switches.begin(), switches.end());
        ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity(arguments));
        ASSERT_TRUE(ShowsTheCity(WaitForTheCity(std::chrono::seconds(15)))) << "the new city does not show";
        // The advisors give no advice before the city is founded.
        EXPECT_EQ(Count(kWaitForAdvice), 1) << "an advice became current before the city was founded";
        EXPECT_EQ(Count(kWaitForAdviceCommand), 1) << "an advice gave a command before the city was founded";
        ASSERT_NO_FATAL_FAILURE(EstablishTheCityThroughTheMayorTab());
        ASSERT_NO_FATAL_FAILURE(ZoomInOnTheMiddle());
        ASSERT_NO_FATAL_FAILURE(LayARoadAndZoneBesideIt());
        ASSERT_NO_FATAL_FAILURE(beforeItGrows());
        WatchTheTownGrowAtTopSpeed();
        // From the founded town's second day on, its planner has advice.
        EXPECT_EQ(Count(kWaitForAdvice), 0) << "no advice became current while the town grew";
        EXPECT_EQ(Count(kWaitForAdviceCommand), 0) << "the advice on the town's history gave no command";
    }

    // The town runs again with the middle speed's key. The query tool's
    // shift-click beside a moving car makes the view follow it: the view's
    // target moves on with the car, which stays near the middle of the
    // screen, until a drag with the right button takes the view away. Paused
    // again with its key, and the view put back where it was.
    void FollowACarWithTheView()
    {
        std::string target = SendToListener(kViewTargetQuery, kListenerTimeout);
        target.erase(target.find_last_not_of(" \r\n") + 1);
        mWindow.PressKey(XK_2);
        FollowACarUntilDraggedAway();
        mWindow.PressKey(XK_0);
        EXPECT_TRUE(PauseBorderOnScreen::Framed(
            GrabUntil(mWindow, PauseBorderOnScreen::Framed, std::chrono::seconds(5))))
            << "the pause key puts no frame along the view's edges";
        // The later steps find the town where it was built, also when this
        // one failed half-way.
        SendToListener(std::string("SetViewTarget at ") + target, kListenerTimeout);
        SettledGrab();
    }

    void FollowACarUntilDraggedAway()
    {
        const auto showsACar = [](const cX11Window::Picture& screen)
        {
            return !PauseBorderOnScreen::Framed(screen) &&
                   ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kCarBGRA) > kSomeCarPixels;
        };
        // The cars come with the days: some days are watched for one.
        const auto over = WatchOfSomeDays();
        const cX11Window::Picture cars = GrabUntil(
            mWindow, [&](const cX11Window::Picture& screen) { return showsACar(screen) || over(); },
            kLongestWatchForACar);
        Save(cars, "cars-on-the-road");
        ASSERT_TRUE(showsACar(cars)) << "no car drives on the road";
        // A car may end its trip under the click, or drive on out of the
        // click's reach before a loaded machine takes the click in: another
        // is tried.
        bool followed = false;
        int attempts = 0;
        for (; attempts < kCarsTried && !followed; ++attempts)
        {
            mWindow.PressKey(XK_q);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const std::string viewed = SendToListener(kViewTargetQuery, kListenerTimeout);
            const std::pair<int, int> car = MovingCarNearestTheMiddle();
            if (car.first < 0)
                Save(mWindow.Grab(), "no-car-moves");
            ASSERT_GE(car.first, 0) << "no car moves in sight";
            followed = ShiftClickBeside(car, viewed) && ViewTargetLeavesItsCell(kFollowedCarLeavesItsCell);
        }
        RecordProperty("follow_attempts", attempts);
        RecordProperty("follow_attempts_succeeded", followed ? 1 : 0);
        ASSERT_TRUE(followed) << "the view stands still";
        const cX11Window::Picture following = mWindow.Grab();
        Save(following, "following-a-car");
        const cJXRect middle{following.width * 3 / 8, following.height * 3 / 8, following.width * 5 / 8,
                             following.height * 5 / 8};
        const size_t carInTheMiddle =
            ScreenModelColours::PixelsOfColoursIn(following, middle, {GameDataFolder::kCarBGRA});
        RecordProperty("followed_car_pixels", std::to_string(carInTheMiddle));
        EXPECT_GT(carInTheMiddle, 0u) << "no car near the middle of the screen";

        DragWithTheRightButton(kSlowDrag, 0, std::chrono::milliseconds(250));
        // A loaded machine scrolls on for a while after the button is let go.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto [dragged, later] = ViewTargetCellsASecondApart();
        EXPECT_EQ(dragged, later) << "the view still follows the car";
    }

    // Whether a watch begun now for what comes with the days is over: once
    // some days have passed and some seconds too, or at its longest.
    std::function<bool()> WatchOfSomeDays()
    {
        const long firstDay = Count(kCountDays);
        const auto start = std::chrono::steady_clock::now();
        return [this, firstDay, start]
        {
            const auto lasted = std::chrono::steady_clock::now() - start;
            return lasted >= kLongestWatchForACar ||
                   (lasted >= kShortestWatchForACar && Count(kCountDays) >= firstDay + kDaysWatchedForACar);
        };
    }

    // The pixel nearest the middle of a car on the move, (-1, -1) for none.
    // The cars drive as the days go on, fewer of them a second when the days
    // come slowly: the town is watched for some days until one moves in
    // sight, with room for days that hardly come.
    std::pair<int, int> MovingCarNearestTheMiddle()
    {
        const auto over = WatchOfSomeDays();
        std::pair<int, int> car{-1, -1};
        while (car.first < 0 && !over())
        {
            // Two grabs some frames apart: on a slow machine two grabs a
            // moment apart can show the same frame.
            const cX11Window::Picture before = mWindow.Grab();
            std::this_thread::sleep_for(kCarMovesOn);
            ListenerCounts::WaitForFrames(Ask(), kFramesForACarToMove);
            car = NearestTheMiddleOnTheMove(before, mWindow.Grab(), GameDataFolder::kCarBGRA);
        }
        return car;
    }

    // With the query tool, a shift-click a few metres beside the car, inside
    // its camera effect's reach; whether the view took the car, jumping from
    // where it was viewed to the car. A car that has arrived stands a
    // moment, fading, with its effects already stopped.
    bool ShiftClickBeside(std::pair<int, int> car, const std::string& viewed)
    {
        mWindow.HoldKey(XK_Shift_L, true);
        ClickAt(car.first, car.second + kBesideTheCar);
        mWindow.HoldKey(XK_Shift_L, false);
        ListenerCounts::WaitForFrames(Ask(), kFramesForTheClick);
        mWindow.PressKey(XK_Escape);
        return SendToListener(kViewTargetQuery, kListenerTimeout) != viewed;
    }

    // Whether the view target's cell changes within the time: a followed car
    // may wait at a crossing, or crawl on a loaded machine, for a second or
    // more before it leaves a cell.
    bool ViewTargetLeavesItsCell(std::chrono::steady_clock::duration time)
    {
        const std::string first = SendToListener(kViewTargetCell, kListenerTimeout);
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (SendToListener(kViewTargetCell, kListenerTimeout) != first)
                return true;
        }
        return false;
    }

    // The listener's answers for the view target's cell, a second apart.
    std::pair<std::string, std::string> ViewTargetCellsASecondApart()
    {
        const std::string first = SendToListener(kViewTargetCell, kListenerTimeout);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return {first, SendToListener(kViewTargetCell, kListenerTimeout)};
    }

    // The town stands paused: the view's edges carry the pause frame. The
    // Mayor panel's Advisors button shows the row of advisors; the planner's
    // button opens the planner's window with its advice list; Back returns
    // to the row, and the city planning advisor's button opens its window;
    // Close puts the advisors away.
    void SeeTheAdvisors()
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect leftEdge{0, before.height / 4, 8, before.height / 2};
        RecordProperty("pause_frame_pixels",
                       std::to_string(PixelsOfColourIn(before, leftEdge, GameDataFolder::kBorderRGB)));
        EXPECT_GT(PixelsOfColourIn(before, leftEdge, GameDataFolder::kBorderRGB), leftEdge.Height())
            << "no pause frame along the view's left edge";
        const cJXRect row = GameDataFolder::AllAdvisorsWindowArea();
        ClickIn(StarterPanelOnScreen::PanelButton(kAdvisorsButton));
        const cX11Window::Picture shown =
            GrabOnceChanged(before, row, kDialogShare, std::chrono::seconds(10));
        EXPECT_GE(RecordChange(before, shown, row, "advisors"), kDialogShare)
            << "the Advisors button shows no advisors";
        AdvisorsOnScreen::SeeEachAdvisorsPortrait(AdvisorsGame());
        AdvisorsOnScreen::HearEachDepartment(AdvisorsGame(), false);
        // One advisor's window lies over the row, its title the advisor's.
        const cJXRect window = GameDataFolder::SmallAdvisorWindowArea();
        const cJXRect title = AdvisorTitleArea(window);
        const cX11Window::Picture planner =
            OpenAnAdvisor(shown, Within(row, GameDataFolder::AdvisorButtonArea(1)), title, "planner-advice");
        ClickIn({window.left + 10, window.bottom - 34, window.left + 110, window.bottom - 10});
        const cX11Window::Picture again =
            GrabOnceChanged(planner, title, kMessageShare, std::chrono::seconds(5));
        EXPECT_GE(RecordChange(planner, again, title, "advisors-again"), kMessageShare)
            << "Back leaves the planner's window open";
        const cX11Window::Picture listed = OpenAnAdvisor(
            again, Within(row, GameDataFolder::AdvisorButtonArea(GameDataFolder::kCityPlanningPanelIndex)),
            title, "advisor-figures");
        const cX11Window::Picture figures = OpenTheFiguresAdvice(listed, window);
        ClickIn({window.right - int(kAdvisorCloseButtonArea), window.bottom - 34, window.right - 10,
                 window.bottom - 10});
        const cX11Window::Picture closed =
            GrabOnceChanged(figures, title, kMessageShare, std::chrono::seconds(5));
        EXPECT_GE(RecordChange(figures, closed, title, "advisors-closed"), kMessageShare)
            << "Close leaves the advisors open";
    }

    // The street resident's step on the town's road and its homes' block.
    StreetResidentOnScreen::sGame StreetGame()
    {
        const cJXRect road = RoadDrag(mWindow.Grab());
        return {mWindow,
                [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
                [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); },
                road,
                HomesBeside(road),
                ShopsBeside(road)};
    }

    AdvisorsOnScreen::sGame AdvisorsGame()
    {
        return {mWindow,
                [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }};
    }

    // The new city read the starter data's plug-in "main.fx" to its end.
    void SeeTheMainEffectsRead()
    {
        const std::string& output = mGame->Output();
        EXPECT_EQ(output.find(kEffectsUnparsed), std::string::npos) << output;
        const size_t start = output.find(kEffectsStart);
        ASSERT_NE(start, std::string::npos) << output;
        const std::string line = output.substr(start, output.find('\n', start) - start);
        EXPECT_EQ(line.find(": 0 effect descriptions"), std::string::npos) << line;
    }

    // The city made its effects manager and read the starter data's few
    // effects; the effects the zones, the road, the bulldozer and the growing
    // town asked for beyond those were refused by name or by key. Leaving
    // ended the city's effects, the region screen made its own and the quit
    // ended those.
    void ExpectTheCityAndRegionEffects()
    {
        SeeTheMainEffectsRead();
        const std::string& output = mGame->Output();
        EXPECT_EQ(output.find("this game cannot make: 0x49822F75"), std::string::npos) << output;
        ASSERT_EQ(Occurrences(output, kEffectsStart), 2u) << output;
        ASSERT_EQ(Occurrences(output, kEffectsEnd), 2u) << output;
        const size_t cityEnd = output.find(kEffectsEnd);
        const size_t regionStart = output.find(kEffectsStart, output.find(kEffectsStart) + 1);
        EXPECT_LT(cityEnd, regionStart) << output;
        EXPECT_LT(regionStart, output.find(kEffectsEnd, cityEnd + 1)) << output;
        const std::string city = output.substr(0, cityEnd);
        // Besides the clouds and the water.
        EXPECT_GT(Occurrences(city, kEffectUnknown) + Occurrences(city, kEffectUnbound), 2u) << output;
    }

    // Ctrl+G leaves the town for the region; the game asks first, and the
    // answer given (by default, the town just saved is left without saving
    // it again).
    void LeaveForTheRegionWithTheKeys(size_t answer = QuitDialog::kDontSave,
                                      const std::string& step = "leave-dialog")
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect dialog = QuitDialog::OnScreen(before);
        mWindow.PressKey(XK_g, ControlMask);
        const cX11Window::Picture asked = GrabOnceChanged(before, dialog, QuitDialog::kShownShare);
        ASSERT_GE(RecordChange(before, asked, dialog, step), QuitDialog::kShownShare)
            << "Ctrl+G does not ask before leaving the town";
        const cJXRect button = GameDataFolder::LeaveDialogButtonArea(answer);
        QuitDialog::Click(mWindow, {dialog.left + button.left, dialog.top + button.top,
                                    dialog.left + button.right, dialog.top + button.bottom});
    }

    // What the game has said, with what a game that has stopped answering
    // (gone, or stuck) wrote last.
    const std::string& OutputTillItEnds()
    {
        mGame->ReadUntil("", std::chrono::seconds(5));
        return mGame->Output();
    }

    // In the region a double click plays a tile: a new city of the tile's
    // size opens and is founded through the Mayor tab's dialog; Ctrl+G with
    // Save brings the region back, and the city's file in the region's
    // folder carries its summary.
    void FoundACityFromATileOfTheRegion()
    {
        const cX11Window::Picture region =
            GrabUntil(mWindow, RegionOnScreen::ShowsTheRegion, std::chrono::seconds(20));
        Save(region, "region-to-found");
        ASSERT_TRUE(RegionOnScreen::ShowsTheRegion(region)) << "the region's tiles do not show";
        const auto started = std::chrono::steady_clock::now();
        const std::pair<int, int> played = FoundingOnScreen::DoubleClickATile(mWindow, region);
        ASSERT_GE(played.first, 0) << "no tile to play";
        // The city's first frame: its ground where the region was.
        const auto theCity = [](const cX11Window::Picture& screen)
        { return ShowsTheCity(screen) && !RegionOnScreen::ShowsTheRegion(screen); };
        ASSERT_TRUE(theCity(GrabUntil(mWindow, theCity, std::chrono::seconds(20))))
            << "playing the tile opens no city\n"
            << OutputTillItEnds();
        RecordProperty("play_to_city_ms",
                       std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - started)
                                          .count()));
        ASSERT_TRUE(FoundingOnScreen::LeaveTheEdgesAsTheyAre(mWindow, mFolder / "edges-prompt.ppm"))
            << "the new city's edges prompt does not show and close\n"
            << OutputTillItEnds();
        const std::string size = SendToListener("GetCitySize", kListenerTimeout);
        EXPECT_TRUE(size.rfind("64 64", 0) == 0 || size.rfind("128 128", 0) == 0)
            << "the city is no tile's size: " << size;
        ASSERT_NO_FATAL_FAILURE(EstablishTheCityThroughTheMayorTab());
        ASSERT_NO_FATAL_FAILURE(LeaveForTheRegionWithTheKeys(QuitDialog::kSave, "leave-saving-dialog"));
        const cX11Window::Picture back =
            GrabUntil(mWindow, RegionOnScreen::ShowsTheRegion, std::chrono::seconds(30));
        Save(back, "region-after-founding");
        EXPECT_TRUE(RegionOnScreen::ShowsTheRegion(back)) << "the region does not come back";
        // Where the tile was picked, its land all round: a small tile's
        // point below the signpost may lie near its edge.
        constexpr int kInsideThePick = 6;
        EXPECT_LT(RegionLandOnScreen::LandShareAround(back, RegionLandOnScreen::APointInsideALandTile(region),
                                                      kInsideThePick),
                  0.05)
            << "empty tiles lie over the founded city's picture";
        mFoundedAt = RegionLandOnScreen::APointInsideALandTile(region);
        const auto files =
            FoundingOnScreen::CityFilesOfTheRegion(mFolder / "home", GameDataFolder::kStarterRegionName);
        ASSERT_EQ(files.size(), 1u) << "the founded city was not saved in the region's folder";
        const std::string summary = FoundingOnScreen::SavedSummary(files[0]);
        EXPECT_FALSE(summary.empty()) << "the saved city carries no region summary";
        EXPECT_NE(summary.find(kCityName), std::string::npos) << "the summary does not name the city";
    }

    // A click on the founded city's tile shows its signpost, whose play
    // button opens the city from its file as a double click does: Ctrl+G
    // with Save brings the region back.
    void PlayTheFoundedCityFromItsSignpost()
    {
        ClickAt(mFoundedAt.first, mFoundedAt.second);
        const cX11Window::Picture selected =
            GrabUntil(mWindow, RegionOnScreen::ShowsASignpost, std::chrono::seconds(10));
        Save(selected, "founded-city-signpost");
        const cJXRect signpost = RegionOnScreen::SignpostBounds(selected);
        ASSERT_LT(signpost.left, signpost.right) << "a click on the founded city shows no signpost";
        const cJXRect button = GameDataFolder::SignpostPlayButtonArea();
        ClickIn({signpost.left + button.left, signpost.top + button.top, signpost.left + button.right,
                 signpost.top + button.bottom});
        const auto theCity = [](const cX11Window::Picture& screen)
        { return ShowsTheCity(screen) && !RegionOnScreen::ShowsTheRegion(screen); };
        ASSERT_TRUE(theCity(GrabUntil(mWindow, theCity, std::chrono::seconds(20))))
            << "the signpost's play button opens no city\n"
            << mGame->Output();
        // Its edges still differ from the first city's, as they did when it
        // was founded.
        ASSERT_TRUE(
            FoundingOnScreen::LeaveTheEdgesAsTheyAre(mWindow, mFolder / "signposted-edges-prompt.ppm"))
            << "the reopened city's edges prompt does not show and close";
        ASSERT_NO_FATAL_FAILURE(LeaveForTheRegionWithTheKeys(QuitDialog::kSave, "leave-signposted-city"));
        const cX11Window::Picture back =
            GrabUntil(mWindow, RegionOnScreen::ShowsTheRegion, std::chrono::seconds(30));
        Save(back, "region-after-signposted-city");
        EXPECT_TRUE(RegionOnScreen::ShowsTheRegion(back)) << "the region does not come back";
    }

    // An advisor's window shows the advisor's name in its top left.
    static cJXRect AdvisorTitleArea(const cJXRect& window)
    {
        return {window.left + 2, window.top + 2, window.left + 240, window.top + 28};
    }

    // The reopened town's Mayor tab shows its panel, whose city planning
    // advisor lists its figures' advice again, which opens to its text.
    void ReadTheFiguresAgain()
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect row = GameDataFolder::AllAdvisorsWindowArea();
        ClickIn(StarterPanelOnScreen::Tab(before, kMayorTab));
        ClickIn(StarterPanelOnScreen::PanelButton(kAdvisorsButton));
        const cX11Window::Picture shown =
            GrabOnceChanged(before, row, kDialogShare, std::chrono::seconds(10));
        ASSERT_GE(RecordChange(before, shown, row, "advisors-reopened"), kDialogShare)
            << "the Advisors button shows no advisors";
        const cJXRect window = GameDataFolder::SmallAdvisorWindowArea();
        const cX11Window::Picture listed = OpenAnAdvisor(
            shown, Within(row, GameDataFolder::AdvisorButtonArea(GameDataFolder::kCityPlanningPanelIndex)),
            AdvisorTitleArea(window), "advisor-figures-reopened");
        OpenTheFiguresAdvice(listed, window);
    }

    // The mayor panel's Graphs button shows graph 1's lines in their colours;
    // the news strip carries the advisors' advice; the clock's cheat typed in
    // the cheat box opens the clock, and a second one brings the same clock
    // forward.
    void LookAtTheDataWindows()
    {
        using namespace DataWindowsOnScreen;
        const cX11Window::Picture before = mWindow.Grab();
        ClickIn(StarterPanelOnScreen::PanelButton(kGraphsButton));
        const cX11Window::Picture graphs = GrabUntil(
            mWindow, [](const cX11Window::Picture& screen) { return LinesDrawn(screen) == 3; },
            std::chrono::seconds(10));
        RecordChange(before, graphs, GameDataFolder::GraphsPlotArea(), "graphs");
        for (int line = 0; line < 3; ++line)
            RecordProperty("graph_line_" + std::to_string(line) + "_pixels",
                           std::to_string(LinePixels(graphs, line)));
        EXPECT_GE(LinesDrawn(graphs), 1) << "graph 1 shows none of its lines";
        const cX11Window::Picture news = GrabUntil(mWindow, ShowsNews, std::chrono::seconds(10));
        Save(news, "news-strip");
        EXPECT_TRUE(ShowsNews(news)) << "the news strip shows no advice";
        const cX11Window::Picture noClock = SettledGrab();
        const auto save = [this](const cX11Window::Picture& screen, const std::string& step)
        { Save(screen, step); };
        ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(mWindow, "ShowTime", save));
        const cX11Window::Picture clock = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& screen) { return ClockChange(noClock, screen) >= kClockOpened; },
            std::chrono::seconds(10));
        ASSERT_GE(RecordChange(noClock, clock, GameDataFolder::ClockArea(), "clock"), kClockOpened)
            << "the cheat opens no clock";
        ASSERT_NO_FATAL_FAILURE(CheatBoxOnScreen::TypeACheat(mWindow, "ShowTime", save));
        EXPECT_LT(ClockChange(clock, SettledGrab()), kClockKept)
            << "a second cheat moved or changed the clock";
    }

    // The city planning advisor lists its figures' advice by title, in dark
    // letters on the list's light ground; a click on the title opens the
    // row, and the figures' text shows below it. The screen then.
    cX11Window::Picture OpenTheFiguresAdvice(const cX11Window::Picture& listed, const cJXRect& window)
    {
        const cJXRect list = Within(window, GameDataFolder::SmallAdviceListArea());
        // Between the row's pictures: the title's line, then the text below.
        const cJXRect titleLine{list.left + 22, list.top, list.right - 24, list.top + kAdviceTitleHeight};
        const cJXRect below{list.left + 22, list.top + kAdviceTitleHeight, list.right - 24, list.bottom};
        RecordProperty("advice_title_pixels", std::to_string(DarkPixels(listed, titleLine)));
        EXPECT_GE(DarkPixels(listed, titleLine), kSomeFigurePixels) << "the advice's title does not show";
        ClickIn({titleLine.left + 6, titleLine.top + 4, titleLine.left + 30, titleLine.bottom - 6});
        const cX11Window::Picture opened =
            GrabOnceChanged(listed, below, kMessageShare, std::chrono::seconds(5));
        Save(opened, "advisor-figures-opened");
        RecordProperty("advice_text_pixels", std::to_string(DarkPixels(opened, below)));
        EXPECT_GE(DarkPixels(opened, below), DarkPixels(listed, below) + kAdviceTextPixels)
            << "the opened advice shows no text";
        return opened;
    }

    // An advisor's button in the row opens its window, whose title shows
    // where the row's was; the screen then.
    cX11Window::Picture OpenAnAdvisor(const cX11Window::Picture& before, const cJXRect& button,
                                      const cJXRect& title, const std::string& step)
    {
        ClickIn(button);
        const cX11Window::Picture opened =
            GrabOnceChanged(before, title, kMessageShare, std::chrono::seconds(5));
        EXPECT_GE(RecordChange(before, opened, title, step), kMessageShare)
            << step << ": the button opens no advisor's window";
        return opened;
    }

    // Ctrl+S saves the city and says so in a notice; Return closes it, the
    // game goes on, and the message line says it too; the saved file.
    std::filesystem::path SaveWithTheKeys()
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect line = OnControlPanel(before, GameDataFolder::PlayerMessageLineArea());
        const cJXRect notice = GameNotice::OnScreen(before);
        mWindow.PressKey(XK_s, ControlMask);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
        while (saved.empty() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            saved = SavedCityFiles(mFolder);
        }
        const cX11Window::Picture shown = GrabUntil(mWindow, GameNotice::Shows, std::chrono::seconds(10));
        RecordChange(before, shown, notice, "saved-notice");
        EXPECT_TRUE(GameNotice::Shows(shown)) << "no notice says it saved";
        GameNotice::Answer(mWindow);
        const cX11Window::Picture closed = GrabUntil(
            mWindow, [](const cX11Window::Picture& screen) { return !GameNotice::Shows(screen); },
            std::chrono::seconds(10));
        RecordChange(before, closed, notice, "saved-notice-closed");
        EXPECT_FALSE(GameNotice::Shows(closed)) << "Return leaves the notice open";
        const cX11Window::Picture told = GrabOnceChanged(before, line, kMessageShare);
        EXPECT_GE(RecordChange(before, told, line, "saved"), kMessageShare) << "the save says nothing";
        if (saved.empty())
            return {};
        std::error_code error;
        RecordProperty("saved_bytes", std::to_string(std::filesystem::file_size(saved[0], error)));
        return saved[0];
    }

    // The window's close request, and the quit dialog's button (by index)
    // pressed if it asks; whether it asked, and the game's exit status.
    // The region follows; a click on a tile shows its signpost.
    void PickATileOfTheRegion(const std::string& step)
    {
        const cX11Window::Picture region =
            GrabUntil(mWindow, RegionOnScreen::ShowsTheRegion, std::chrono::seconds(20));
        Save(region, step);
        ASSERT_TRUE(RegionOnScreen::ShowsTheRegion(region)) << "the region's tiles do not show\n"
                                                            << mGame->Output();
        const auto [x, y] = RegionOnScreen::ATileOf(region);
        ASSERT_GE(x, 0) << "no tile to click";
        mWindow.Move(x, y, 0);
        mWindow.Button(1, true, x, y);
        mWindow.Button(1, false, x, y);
        const cX11Window::Picture signpost =
            GrabUntil(mWindow, RegionOnScreen::ShowsASignpost, std::chrono::seconds(10));
        Save(signpost, step + "-signpost");
        EXPECT_TRUE(RegionOnScreen::ShowsASignpost(signpost)) << "the tile shows no signpost\n"
                                                              << mGame->Output();
    }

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

    // The tip of the day stands over the new city: its page's background,
    // its heading and its text in the page's colours. Next shows the other
    // tip, whose picture nothing serves yet: a box of the picture's size.
    // Close takes the window away.
    void ReadTheTipsOfTheDay()
    {
        const cX11Window::Picture tip =
            GrabUntil(mWindow, TipOfTheDayOnScreen::Shows, std::chrono::seconds(30));
        Save(tip, "tip-of-the-day");
        RecordProperty("tip_page_share", std::to_string(TipOfTheDayOnScreen::PageShare(tip)));
        ASSERT_TRUE(TipOfTheDayOnScreen::Shows(tip)) << "no tip of the day over the new city";
        EXPECT_GE(TipOfTheDayOnScreen::TextBands(tip).size(), 2u) << "no heading and text in the text colour";

        TipOfTheDayOnScreen::ClickIn(
            mWindow, TipOfTheDayOnScreen::Inside(GameDataFolder::TipOfTheDayNextButtonArea()));
        const cX11Window::Picture next = GrabUntil(
            mWindow,
            [](const cX11Window::Picture& screen) { return TipOfTheDayOnScreen::PictureRows(screen) > 0; },
            std::chrono::seconds(10));
        Save(next, "tip-of-the-day-next");
        EXPECT_TRUE(TipOfTheDayOnScreen::Shows(next)) << "the next tip has no page";
        EXPECT_GE(TipOfTheDayOnScreen::TextBands(next).size(), 2u) << "the next tip has no heading and text";
        EXPECT_NEAR(TipOfTheDayOnScreen::PictureRows(next), GameDataFolder::kTipPictureHeight, 1)
            << "the next tip's picture is no box of its size";

        TipOfTheDayOnScreen::ClickIn(
            mWindow, TipOfTheDayOnScreen::Inside(GameDataFolder::TipOfTheDayCloseButtonArea()));
        const cX11Window::Picture closed = GrabUntil(
            mWindow, [](const cX11Window::Picture& screen) { return !TipOfTheDayOnScreen::Shows(screen); },
            std::chrono::seconds(10));
        Save(closed, "tip-of-the-day-closed");
        EXPECT_FALSE(TipOfTheDayOnScreen::Shows(closed)) << "Close leaves the tip open";
    }

    // What the powered town's steps use of the fixture.
    PoweredTownOnScreen::sPlayer ThePlayer()
    {
        return {mWindow,
                [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
                [this](int x, int y) { ClickAt(x, y); },
                [this](uint32 panel, uint32 menu, const std::string& step)
                { return OpenTheCatalog(panel, menu, step); },
                [this](uint32 panel, uint32 menu, size_t item, const std::string& step)
                { ChooseFromTheMenus(panel, menu, step, item); },
                [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }};
    }

    // The town at top speed by its key until a car carries the mission's
    // picture, then paused: the running town's picture. A car that ends its
    // trip as the town pauses takes its picture along, or leaves it caught
    // half faded; the town then runs on until another shows whole.
    cX11Window::Picture RunUntilACarShowsItsMissionPicture()
    {
        const auto whole = [](const cX11Window::Picture& screen)
        { return CoverageMissionOnScreen::FirstPicture(screen).first >= 0; };
        cX11Window::Picture marked = mWindow.Grab();
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            mWindow.PressKey(XK_3);
            marked = GrabUntil(mWindow, MissionIndicatorOnScreen::ShowsTheMissionIndicator,
                               kMissionIndicatorTimeout);
            mWindow.PressKey(XK_0);
            GrabUntil(mWindow, PauseBorderOnScreen::Framed, std::chrono::seconds(5));
            if (whole(GrabUntil(mWindow, whole, std::chrono::seconds(3))))
                break;
        }
        return marked;
    }

    // The game's temporary folder, of this run alone.
    std::filesystem::path TemporaryFolder() const { return mFolder / "tmp"; }

    std::pair<int, int> Middle()
    {
        const cX11Window::Picture screen = mWindow.Grab();
        return {screen.width / 2, screen.height / 2};
    }
};
} // namespace

// Started without a city, the game shows its start picture in the middle of
// a black screen. A click asks for the region, whose tiles then show; a
// click on one shows its signpost, Ctrl+X opens the cheat box over the
// region and Escape closes it, and the game quits from the region, asking
// first. Nothing of the data the game looks for is missing.
TEST_F(PlayerScenario, SeesTheStartPictureFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartTheGame({}));
    const auto splashPixels = [](const cX11Window::Picture& screen)
    {
        return std::count_if(screen.pixels.begin(), screen.pixels.end(),
                             [](uint32_t pixel) {
                                 return pixel == GameDataFolder::kSplashLeftRGB ||
                                        pixel == GameDataFolder::kSplashRightRGB;
                             });
    };
    const long whole = long(GameDataFolder::kSplashWidth) * GameDataFolder::kSplashHeight;
    const cX11Window::Picture splash = GrabUntil(
        mWindow, [&](const cX11Window::Picture& screen) { return splashPixels(screen) > whole / 2; },
        std::chrono::seconds(10));
    Save(splash, "splash");
    EXPECT_GT(splashPixels(splash), whole / 2) << mGame->Output();
    EXPECT_EQ(splash.At(2, 2), 0u) << "the screen around the picture is black";

    const auto [x, y] = Middle();
    mWindow.Button(1, true, x, y);
    mWindow.Button(1, false, x, y);
    ASSERT_NO_FATAL_FAILURE(PickATileOfTheRegion("region-after-splash"));
    CheatBoxOnScreen::OpenAndCloseTheBox(
        mWindow, "region", [this](const auto& screen, const std::string& step) { Save(screen, step); });
    EXPECT_TRUE(RegionLandOnScreen::ShowsLandTiles(mWindow.Grab())) << "the empty tiles do not show as land";
    ASSERT_NO_FATAL_FAILURE(RegionQuitOnScreen::CancelTheQuit(mWindow, *mGame));
    const auto [asked, status] = CloseTheWindow(kDontSave, "quit-region");
    EXPECT_TRUE(asked) << "quitting from the region does not ask first";
    EXPECT_EQ(status, 0) << mGame->Output();
    EXPECT_EQ(RegionQuitOnScreen::MissingDataLines(mGame->Output()), "");
}

TEST_F(PlayerScenario, LooksAroundTheNewCity)
{
    KeepACookieAndACachedPage();
    std::filesystem::create_directories(TemporaryFolder());
    mEnvironment = {"TMPDIR=" + TemporaryFolder().string()};
    mbTipOfTheDayAtStart = true;
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity());
    EXPECT_FALSE(AbsentPartsNamed(mGame->Output(), "web system")) << mGame->Output();
    ASSERT_NO_FATAL_FAILURE(ReadTheTipsOfTheDay());
    // With the tip gone the keys are the view's again.
    SeeAToolKeyRefused("key-after-the-tip");
    SeeTheStarterRegionInTheRegionsFolder();
    SeeLitTexturedGrass("new-city");
    SeeWaterInTheCity("the-lake");
    CheatBoxOnScreen::OpenAndCloseTheBox(
        mWindow, "city", [this](const auto& screen, const std::string& step) { Save(screen, step); });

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
    LandToolsOnScreen::LowerAndErodeTheWholeLand(BudgetGame());

    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-new-city").second, 0) << mGame->Output();
    SeeTheMainEffectsRead();
    // Each notch of the wheel, in and back out, rebuilt the effects one
    // level of detail closer or farther.
    const std::vector<int> levels = EffectLevelsOfDetail(mGame->Output());
    ASSERT_EQ(levels.size(), 4u) << mGame->Output();
    EXPECT_EQ(levels, (std::vector<int>{levels[3] + 1, levels[3] + 2, levels[3] + 1, levels[3]}));
    SeeTheCookieAndThePageKept();
    EXPECT_TRUE(std::filesystem::is_empty(TemporaryFolder())) << "the game left a temporary file";
}

// A modder's run: with "show-fps" in the player's own preferences and the
// switch "-HBSpy", the frame rate shows as the first debug line at the top
// left, green on black; Shift+Pause opens the window spy at its place, and
// Escape over the debug lines hides them. The game quits as always.
TEST_F(PlayerScenario, OpensTheDeveloperTools)
{
    const std::filesystem::path preferences = mFolder / "home" / "config" / "Quellmark 4" / "preferences";
    std::filesystem::create_directories(preferences.parent_path());
    cPreferenceStore store(preferences.string());
    store.Put("show-fps", "1");
    ASSERT_TRUE(store.Save());
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity({"-HBSpy"}));

    // The line's green (8, 220, 154), give or take the screen format's rounding.
    const auto lineGreen = [](uint32_t rgb)
    {
        const auto near = [](uint32_t value, uint32_t wanted)
        { return value + 3 >= wanted && value <= wanted + 3; };
        return near(rgb >> 16 & 0xFF, 8) && near(rgb >> 8 & 0xFF, 220) && near(rgb & 0xFF, 154);
    };
    const auto linePixels = [&](const cX11Window::Picture& screen)
    {
        long green = 0;
        for (int y = 4; y < std::min(screen.height, 24); ++y)
            for (int x = 4; x < std::min(screen.width, 300); ++x)
                green += lineGreen(screen.At(x, y));
        return green;
    };
    const cX11Window::Picture shown = GrabUntil(
        mWindow, [&](const auto& screen) { return linePixels(screen) > 10; }, std::chrono::seconds(10));
    Save(shown, "frame-rate-line");
    EXPECT_GT(linePixels(shown), 10) << "no frame rate at the top left\n" << mGame->Output();
    EXPECT_EQ(shown.At(4, 5), 0u) << "the line's background is black";

    const cJXRect spyArea{700, 100, std::min(shown.width, 1024), std::min(shown.height, 400)};
    const auto changedInSpyArea = [&](const cX11Window::Picture& screen)
    {
        long changed = 0;
        for (int y = spyArea.top; y < spyArea.bottom; ++y)
            for (int x = spyArea.left; x < spyArea.right; ++x)
                changed += screen.At(x, y) != shown.At(x, y);
        return changed;
    };
    const long spyPixels = long(spyArea.right - spyArea.left) * (spyArea.bottom - spyArea.top);
    mWindow.PressKey(XK_Pause, ShiftMask);
    const cX11Window::Picture spy = GrabUntil(
        mWindow, [&](const auto& screen) { return changedInSpyArea(screen) > spyPixels / 2; },
        std::chrono::seconds(10));
    Save(spy, "window-spy");
    EXPECT_GT(changedInSpyArea(spy), spyPixels / 2) << "no spy window at its place";

    // The debug lines take the keys once clicked, inside the display's own
    // four columns.
    mWindow.Move(6, 8, 0);
    mWindow.Button(1, true, 6, 8);
    mWindow.Button(1, false, 6, 8);
    mWindow.PressKey(XK_Escape);
    const cX11Window::Picture hidden = GrabUntil(
        mWindow, [&](const auto& screen) { return linePixels(screen) == 0; }, std::chrono::seconds(10));
    Save(hidden, "debug-lines-hidden");
    EXPECT_EQ(linePixels(hidden), 0) << "Escape left the debug lines\n" << mGame->Output();

    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-developer-tools").second, 0) << mGame->Output();
}

// Played with the mouse and the keys alone; the debug listener only asks
// what the city holds. A tool's key before the city is established says why
// nothing happens; the Mayor tab's dialog founds it with the names typed;
// the developers' Effect cheat starts and stops the cars' exhaust in the
// middle of the view and starts nothing of an unknown name;
// the mayor panel's budget button shows the city's funds; the map panel
// shows the city's map and its land values; the pause key frames the view
// and, pressed again, lets the days go on. An advice forced from the cheat
// box pops up and holds the date until its button closes it; the Options
// tab's game preferences switch the tool tips off; a snapshot goes to the
// city's album, and the animation recorder shows its outline. Last, the
// cheat box's Moolah sinks the city into debt: at the month's end a notice
// says the city ran out of money and is closed, its OK brings the region
// back, and the game quits from there.
TEST_F(PlayerScenario, FoundsTheCityThroughTheMayorsDialog)
{
    std::vector<std::string> switches = DebugListenerSwitches();
    switches.push_back("-DebugFunctionality:on"); // for the advisors' and the funds' cheats
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity(switches));
    ASSERT_TRUE(ShowsTheCity(WaitForTheCity(std::chrono::seconds(15)))) << "the new city does not show";
    EXPECT_GE(Count(kCountProgressFrames), 1) << "no loading screen came before the new city\n"
                                              << mGame->Output();
    PressAToolKeyTooEarly();
    ASSERT_NO_FATAL_FAILURE(EstablishTheCityThroughTheMayorTab());
    ASSERT_NO_FATAL_FAILURE(EffectCheatOnScreen::PlaceAndStopTheExhaust(
        {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }}));
    ASSERT_NO_FATAL_FAILURE(ReadTheFundsOnTheBudgetSheet());
    ASSERT_NO_FATAL_FAILURE(LoanDialogOnScreen::TakeALoanWithTheMouse(
        {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
         [this](const std::string& text) { return mGame->ReadUntil(text, std::chrono::seconds(10)); },
         [this]() -> const std::string& { return mGame->Output(); }, mFolder,
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }}));
    ASSERT_NO_FATAL_FAILURE(BudgetFiguresOnScreen::LendOneStepAboveTheFirstAmount(BudgetGame()));
    LookAtTheMapPanel();
    PauseAndGoOnWithTheKey();
    const auto save = [this](const cX11Window::Picture& screen, const std::string& step)
    { Save(screen, step); };
    AdvicePopupOnScreen::PopUpAnAdviceWithTheCheatBox(
        {mWindow, [this](const char* command) { return Count(command); }, save});
    ASSERT_NO_FATAL_FAILURE(PreferencesOnScreen::PlayThePreferences(mWindow, mFolder / "home", save));
    ASSERT_NO_FATAL_FAILURE(SnapshotOnScreen::TakeASnapshot(mWindow, mFolder / "home", save));
    SnapshotOnScreen::OpenAndCloseTheRecorder(mWindow, save);
    ASSERT_NO_FATAL_FAILURE(BankruptcyOnScreen::GoBankrupt(mWindow, save));
    const auto [asked, status] = CloseTheWindow(kDontSave, "quit-region");
    EXPECT_TRUE(asked) << "the game quit without asking";
    EXPECT_EQ(status, 0) << mGame->Output();
    EXPECT_EQ(
        RegionQuitOnScreen::MissingDataLines(mGame->Output()).find(BankruptcyOnScreen::NoticeLayoutKey()),
        std::string::npos)
        << "the notice's layout is missing";
}

// A city founded on a tile of the region by the command line asks whether
// to match its edges and is left with Ctrl+G for the region, where another
// tile played founds a second city, named in the Mayor tab's dialog and
// saved on the way back; its file in the region folder carries the city's
// summary. The region's panels follow, and the regions panel's buttons for
// the tiles' cities and the whole region.
TEST_F(PlayerScenario, FoundsASecondCityOnATileOfTheRegion)
{
    mbEdgesQuestionAtStart = true;
    mAudio.emplace(mFolder / "audio.raw");
    mEnvironment = mAudio->Environment();
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity(DebugListenerSwitches()));
    ASSERT_TRUE(ShowsTheCity(WaitForTheCity(std::chrono::seconds(15)))) << "the new city does not show";
    // The first city stands on a tile of the region too, its hills against
    // the region's flat ground.
    ASSERT_TRUE(FoundingOnScreen::LeaveTheEdgesAsTheyAre(mWindow, mFolder / "first-edges-prompt.ppm"))
        << "the first city's edges prompt does not show and close";
    ASSERT_NO_FATAL_FAILURE(EstablishTheCityThroughTheMayorTab());
    RadioSongsHeard::ExpectTheCitySong(*mAudio, mAudio->Mark());
    ASSERT_NO_FATAL_FAILURE(LeaveForTheRegionWithTheKeys());
    ASSERT_NO_FATAL_FAILURE(RadioSongsHeard::ExpectTheRegionSongInsteadOfTheCitys(*mAudio, mAudio->Mark()));
    ASSERT_NO_FATAL_FAILURE(FoundACityFromATileOfTheRegion());
    ASSERT_NO_FATAL_FAILURE(PlayTheFoundedCityFromItsSignpost());
    const auto save = [this](const auto& screen, const std::string& step) { Save(screen, step); };
    RegionPanelsOnScreen::UseTheRegionPanels(mWindow, save);
    RegionCityButtonsOnScreen::UseTheCityButtons(mWindow, mFolder / "home", save);
    PanelButtonsOnScreen::SeeARegionButtonsTip({mWindow, save});
    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-region").second, 0) << mGame->Output();
}

// Played with the mouse and the keys alone; the debug listener only counts
// what the city holds. A founded city gets a road from the transport menu,
// homes zoned by key and shops from the zone menu; at top speed they grow,
// and the open ground's ambience is heard. The view follows a car; paused,
// the Mayor panel shows the advisors; a fire station placed from the Civic
// menu answers the query tool, as a home does, joins the ambience with its
// own loop, the traffic query's tip tells who drives on the road, and the
// station's funding is set through the budget's dialogs. The torch burns a
// house down, heard and seen; the firefighters hose a toxic spill away; an
// earthquake tears the ground; then the bulldozer takes the station, and its
// demolition flashes the view. The audio options silence the music and
// bring it back, and set the sound volume.
TEST_F(PlayerScenario, RunsTheTownFromItsPanels)
{
    // The game's audio device plays to a file in the run folder.
    mAudio.emplace(mFolder / "audio.raw");
    mEnvironment = mAudio->Environment();
    cDiskAudioFile::tMark grows{};
    ASSERT_NO_FATAL_FAILURE(BuildATown([this, &grows] { grows = mAudio->Mark(); }));
    AmbienceHeard::ExpectTheGroundHeardWhileTheTownGrew(*mAudio, grows);
    FollowACarWithTheView();
    ExhaustBoxesOnScreen::SeeTheBoxesAroundTheExhaust(
        {mWindow,
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }});
    ExhaustPuffsOnScreen::SeeThePuffsBehindTheCars(
        {mWindow,
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }});
    SeeTheAdvisors();
    QueryAFireStation();
    AmbienceHeard::HearTheStationJoinTheGround({mWindow, *mAudio});
    const BuildingQueryOnScreen::sGame query{
        mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
        [this](int x, int y) { ClickAt(x, y); },
        [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }};
    BuildingQueryOnScreen::QueryAHouse(query);
    BuildingQueryOnScreen::QueryARoad(query, RoadDrag(mWindow.Grab()));
    DispatchOnScreen::SendTheFirefightersTo(
        {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
         [this](const char* command) { return Count(command); }, [this](int x, int y) { ClickAt(x, y); },
         [this](uint32 panel, uint32 menu, const std::string& step)
         { ChooseFromTheMenus(panel, menu, step); },
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }},
        RoadDrag(mWindow.Grab()));
    FundTheFireStationThroughTheBudget();
    const cDiskAudioFile::tMark torchTaken = mAudio->Mark();
    PickUpTheTorchFromTheDisastersMenu();
    TorchAndFireHeard::ExpectTheIdleFlame(*mAudio, torchTaken);
    const cDiskAudioFile::tMark houseBurnt = mAudio->Mark();
    BurnAHouseDownWithTheTorch();
    TorchAndFireHeard::ExpectTheFlareThenTheFire(*mAudio, houseBurnt);
    SpillWasteForTheFirefightersToHose();
    ShakeTheGroundWithAnEarthquake();
    // The station bulldozed once the fire is out, which it would have fought.
    DemolitionFlashOnScreen::BulldozeAndSeeTheFlash(
        {mWindow, [this]() { return Count(kCountBuildings); },
         [this](long before) { return CountOnceChanged(kCountBuildings, before); },
         [this](int x, int y) { ClickAt(x, y); },
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }},
        MiddleOfColours(mWindow.Grab(), {GameDataFolder::kCivicFireStationBGRA}));
    BudgetFiguresOnScreen::SeeTheIncomeDialogAgreeWithTheTaxes(BudgetGame());
    ResidentsByScript::AskTheAgentForItsResidents(
        mFolder, *mGame,
        [this](const std::string& line)
        { return FirstAnsweredNumber(SendToListener(line, kListenerTimeout)); });
    LandToolsOnScreen::RaiseTheLandForMoney(BudgetGame());
    const AudioOptionsOnScreen::tSave save = [this](const cX11Window::Picture& screen,
                                                    const std::string& step) { Save(screen, step); };
    AudioOptionsOnScreen::SilenceTheMusicAndTakeItBack(mWindow, *mAudio, save);
    AudioOptionsOnScreen::SetTheSoundVolume(mWindow, mFolder / "home", save);
    PanelButtonsOnScreen::UseThePanelButtons(
        {mWindow,
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }});
    NewsWindowOnScreen::OpenCloseAndOpenTheNews(BudgetGame());
    MenusOnScreen::OpenFoldAndCloseTheStyles(BudgetGame());
    StylesOnScreen::SeeTheCitysStylesTicked(BudgetGame());
    MenusOnScreen::CloseMenusWithEscapeAndOpenSignsOverCivic(BudgetGame());
    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-panels").second, 0) << mGame->Output();
}

// Every button of the grown town's control panel, of its panels and of
// their menus, pressed with the mouse while the town stands paused: each
// opens something, starts a tool, shows something or stands disabled with
// its tip; the debug listener only counts windows and names the tool.
TEST_F(PlayerScenario, PressesEveryButtonOfThePanels)
{
    ASSERT_NO_FATAL_FAILURE(BuildATown());
    PanelSweepOnScreen::PressEveryButton(
        {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); }, mFolder,
         *mGame, [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }});
    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-sweep").second, 0) << mGame->Output();
}

// The grown town: the label tool writes a typed word on open ground, the
// bulldozer takes a shop and Ctrl+S saves, drawing the town's region
// pictures. Then the town is left for the region, whose tiles show, a click
// on one shows its signpost, and the game quits from there.
TEST_F(PlayerScenario, BuildsATownAndSavesItWithTheKeys)
{
    // The game's audio device plays to a file in the run folder.
    mAudio.emplace(mFolder / "audio.raw");
    const cDiskAudioFile& audio = *mAudio;
    mEnvironment = audio.Environment();
    ASSERT_NO_FATAL_FAILURE(BuildATown());
    ExpectThePlopOnlyWithTheFocus();
    const cDiskAudioFile::tMark townBuilt = audio.Mark();
    WriteALabelOnOpenGround();
    SignOnScreen::PutUpASignOnOpenGround(
        {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
         [this](const char* command) { return Count(command); }, [this](int x, int y) { ClickAt(x, y); },
         OpenGround,
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }});
    BulldozeAShop();
    const std::filesystem::path saved = SaveWithTheKeys();
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved no city";
    // The save drew the town as the region shows it: four pictures of its own.
    const auto thumbnails = SavedThumbnails(saved, mFolder / "thumbnail.png");
    for (size_t i = 0; i < thumbnails.size(); ++i)
        EXPECT_TRUE(IsDrawnThumbnail(thumbnails[i])) << "region-view picture " << i << " was not drawn";
    // The second pass draws the town under the region map's data view,
    // which leaves its buildings out.
    EXPECT_FALSE(SamePixels(thumbnails[0], thumbnails[2])) << "both passes drew the same picture";
    const double growth = audio.GrowthAgainstTheRateSince(townBuilt);
    EXPECT_GT(growth, 0.5) << "the audio device fell behind while the city ran";
    EXPECT_LT(growth, 1.5) << "the audio device ran ahead while the city ran";
    ASSERT_NO_FATAL_FAILURE(LeaveForTheRegionWithTheKeys());
    ASSERT_NO_FATAL_FAILURE(PickATileOfTheRegion("region-after-saving"));
    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-region").second, 0) << mGame->Output();
    EXPECT_NE(mGame->Output().find("Sound: the audio device is closed."), std::string::npos)
        << mGame->Output();
    EXPECT_FALSE(audio.HoldsSilence()) << "the zone tool's sounds were not heard";
    ExpectTheCityAndRegionEffects();
}

// The town the quit dialog's Save kept comes back with "-LoadCity:": its
// road, zones, buildings and the buildings still going up are all there,
// and close up its shops show.
TEST_F(PlayerScenario, ComesBackToTheTownSavedOnQuitting)
{
    // The game's audio device plays to a file in the run folder.
    mAudio.emplace(mFolder / "audio.raw");
    mEnvironment = mAudio->Environment();
    ASSERT_NO_FATAL_FAILURE(BuildATown());
    // From the second day the town's mission marks one of its own cars: the
    // town runs at top speed by its key until one does, then pauses again.
    const cX11Window::Picture marked = RunUntilACarShowsItsMissionPicture();
    Save(marked, "mission-indicator");
    RecordProperty("mission_pixels", std::to_string(MissionIndicatorOnScreen::MissionPixels(marked)));
    EXPECT_TRUE(MissionIndicatorOnScreen::ShowsTheMissionIndicator(marked))
        << "no car carries the mission's picture";
    const double townAcross = CellsAcrossTheMiddle();
    RecordProperty("town_cells_across", std::to_string(townAcross));
    // The player clicks the picture for the car's race and drives it, then
    // starts the coverage mission with the cheat box and wins it. The car's
    // engine is heard while it is driven.
    const cDiskAudioFile::tMark beforeTheRace = mAudio->Mark();
    ASSERT_NO_FATAL_FAILURE(CoverageMissionOnScreen::RaceTheMarkedCar(BudgetGame()));
    EngineOnDiskAudio::ExpectTheEngineOnlyWhileDriving(*mAudio, beforeTheRace);
    ASSERT_NO_FATAL_FAILURE(CoverageMissionOnScreen::WinTheCoverageMission(BudgetGame()));
    ASSERT_NO_FATAL_FAILURE(StartTheEarnedCar());
    // The new city's loading screen had only the stock picture to show.
    EXPECT_TRUE(IsStockPictureColour(
        ProgressFramesAndMiddle(SendToListener(kCountProgressFrames, kListenerTimeout)).second));
    const long pieces = Count(kCountNetworkPieces), buildings = Count(kCountBuildings),
               lots = Count(kCountEmptyLotMarkings), sites = Count(kCountConstructionSites);
    const BudgetFiguresOnScreen::sYear year =
        BudgetFiguresOnScreen::ReadTheYearOnTheSheet(BudgetGame(), "year-before-saving");
    const auto [asked, status] = CloseTheWindow(QuitDialog::kSave, "quit-saving");
    EXPECT_TRUE(asked) << "the game quit without asking";
    ASSERT_EQ(status, 0) << mGame->Output();
    ExpectNoResidentScriptErrors(mGame->Output());
    // The game's audio is whole: no part of it was missing.
    for (const char* part : {"audio director", "audio event system"})
        EXPECT_EQ(mGame->Output().find(part), std::string::npos) << part << "\n" << mGame->Output();
    const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
    ASSERT_EQ(saved.size(), 1u) << "the quit dialog's Save saved no city";
    ExpectTheResidentsSaved(saved[0]);
    SavedMissionCounts::ExpectWonOnce(
        saved[0], {GameDataFolder::kStarterMissionGUID, GameDataFolder::kCoverageMissionGUID});
    std::error_code error;
    RecordProperty("saved_bytes", std::to_string(std::filesystem::file_size(saved[0], error)));
    const auto thumbnails = SavedThumbnails(saved[0], mFolder / "thumbnail.png");
    ASSERT_TRUE(IsDrawnThumbnail(thumbnails[0])) << "the save drew no picture of the town";
    // Cut to the town alone: nothing the quit dialog left in the frame.
    EXPECT_LT(thumbnails[0]->Height(), thumbnails[0]->Width()) << "the picture holds more than the town";

    std::vector<std::string> again = DebugListenerSwitches();
    again.insert(again.begin(), "-LoadCity:" + saved[0].string());
    ASSERT_NO_FATAL_FAILURE(StartTheGame(again));
    Save(WaitForTheCity(std::chrono::seconds(15)), "opened-again");
    BudgetFiguresOnScreen::SeeTheSameYearAsBeforeTheSave(BudgetGame(), year);
    // The loading screen showed the town's own picture, not the stock one.
    const auto [frames, middle] =
        ProgressFramesAndMiddle(SendToListener(kCountProgressFrames, kListenerTimeout));
    EXPECT_GE(frames, 1) << "no loading screen came before the saved town\n" << mGame->Output();
    EXPECT_FALSE(IsStockPictureColour(middle))
        << "the loading screen's middle shows the stock picture, not the saved town's";
    // The town's picture is cut out along its border, so the picture's
    // middle is the town and not the screen's background showing through.
    EXPECT_NE(middle, GameDataFolder::kLoadingBackgroundRGB)
        << "the loading screen's middle shows the background, not the saved town";
    EXPECT_EQ(Count(kCountNetworkPieces), pieces) << "the road's and streets' pieces";
    EXPECT_EQ(Count(kCountBuildings), buildings) << "the buildings";
    EXPECT_EQ(Count(kCountEmptyLotMarkings), lots) << "the zones' empty lots";
    EXPECT_EQ(Count(kCountConstructionSites), sites) << "the buildings still going up";
    // The town was saved seen close up, behind the driven car, which shows
    // only the shops near where the car was: the view goes back to the
    // whole town it was watched at, where the shops show and the marked car
    // drives into sight.
    ZoomOutToShowAsMuchAs(townAcross);
    const cX11Window::Picture back = GrabUntil(mWindow, ShowsShops, std::chrono::seconds(5));
    Save(back, "opened-again-whole");
    RecordProperty("opened_home_pixels",
                   std::to_string(ScreenModelColours::PixelsOfColours(back, HomeColours())));
    RecordProperty("opened_shop_pixels",
                   std::to_string(ScreenModelColours::PixelsOfColours(back, ShopColours())));
    EXPECT_TRUE(ShowsShops(back)) << "the shops do not show";
    // The saved advisors come back and, with the town running at top speed
    // by its key, their advice becomes current again and the census posts
    // the city's demand.
    Count(kWaitForAdviceAgain);
    Count(kWaitForDemandAgain);
    const cX11Window::Picture demand = mWindow.Grab();
    mWindow.PressKey(XK_3);
    EXPECT_TRUE(WaitAnswersZero(kWaitForAdviceAgain, kAdviceTimeout)) << "no advice came back";
    EXPECT_TRUE(WaitAnswersZero(kWaitForDemandAgain, kAdviceTimeout)) << "the census posted no demand";
    // The mission is still available, and a car of the running town carries its picture again.
    const cX11Window::Picture markedAgain =
        GrabUntil(mWindow, MissionIndicatorOnScreen::ShowsTheMissionIndicator, kMissionIndicatorTimeout);
    Save(markedAgain, "mission-indicator-again");
    EXPECT_TRUE(MissionIndicatorOnScreen::ShowsTheMissionIndicator(markedAgain))
        << "the loaded town's cars carry no mission picture";
    AdvisorsOnScreen::SeeTheDemandBarsAfterTheCensus(AdvisorsGame(), demand);
    mWindow.PressKey(XK_0);
    ReadTheFiguresAgain();
    LookAtTheDataWindows();
    AdvisorsOnScreen::OpenTheDemandGraph(AdvisorsGame());
    ExpectNoResidentScriptErrors(mGame->Output());
    // The game quits cleanly while the earned car's engine plays.
    ASSERT_NO_FATAL_FAILURE(DriveTheEarnedCar());
    const cDiskAudioFile::tMark beforeTheQuit = mAudio->Mark();
    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-again").second, 0) << mGame->Output();
    EXPECT_TRUE(EngineOnDiskAudio::HeardBetween(*mAudio, beforeTheQuit.size, mAudio->Size()))
        << "no engine played as the game quit\n"
        << mGame->Output();
}

// The grown town's people: the player rides along with a bus through the
// street resident's tool and sees its balloon, imports a family of the other
// game in the pick-resident dialog, then picks a character in the People
// panel, moves it into one of the town's houses, looks at its name and
// figures, and saves the town with it on quitting.
TEST_F(PlayerScenario, MeetsTheTownsResidents)
{
    // The bus stops stand before the homes rise, so that the first commuters
    // beyond them ride the bus.
    ASSERT_NO_FATAL_FAILURE(BuildATown(
        [this]
        {
            ASSERT_GT(StreetResidentOnScreen::PlaceBusStopsAlongTheBlocksStreets(StreetGame()), 0)
                << "no bus stop stands beside the town's streets";
        }));
    StreetResidentOnScreen::RideAlongWithABus(StreetGame());
    const ResidentPanelOnScreen::sGame residents{
        mWindow,
        [this](const std::string& line)
        { return FirstAnsweredNumber(SendToListener(line, kListenerTimeout)); },
        mFolder, *mGame,
        [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }};
    ASSERT_NO_FATAL_FAILURE(ResidentImportOnScreen::ImportAFamily(residents));
    ResidentPanelOnScreen::MeetAResident(residents);
    // Saved on quitting, the town keeps the resident under the typed name.
    const auto [asked, status] = CloseTheWindow(QuitDialog::kSave, "quit-residents");
    EXPECT_TRUE(asked) << "the game quit without asking";
    EXPECT_EQ(status, 0) << mGame->Output();
    const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
    ASSERT_EQ(saved.size(), 1u) << "the quit dialog's Save saved no city";
    ExpectOneResidentSavedNamed(saved[0], ResidentPanelOnScreen::kTypedName);
}

// The tutorial as a player finds it: the region screen's Load region dialog
// opens the tutorial's region, whose tile the tutorial's arrow marks, and a
// double click there opens the lesson: its panel, its arrow at the Mayor
// tab, which founds the city, the zoning task and its last page, whose Next
// ends the lesson and records it as finished. The town, zoned without a
// plant, then runs, and its utilities advisor warns that it has no power.
TEST_F(PlayerScenario, LearnsFromATutorialCity)
{
    ASSERT_NO_FATAL_FAILURE(StartTheGame(DebugListenerSwitches()));
    const TutorialOnScreen::sGame game{
        mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
        mFolder / "home",
        [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }};
    ASSERT_NO_FATAL_FAILURE(TutorialRegionOnScreen::OpenTheTutorialFromTheRegion(game));
    ASSERT_NO_FATAL_FAILURE(TutorialOnScreen::SeeTheFirstTask(game));
    const cX11Window::Picture zoning =
        TutorialOnScreen::GoOnWithTheMayorTab(game, [this] { EstablishTheCityThroughTheMayorTab(); });
    ASSERT_NO_FATAL_FAILURE(TutorialOnScreen::FinishTheLesson(game, zoning));
    AdvisorsOnScreen::HearTheTownHasNoPower(AdvisorsGame());
    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-tutorial").second, 0) << mGame->Output();
}

// Played with the mouse and the keys alone; the debug listener only counts
// what the city holds and says where the view shows a cell. The first
// powered town: zoned beside its road without power, its lots show the power
// sign; a coal plant with power lines, a water pump with pipes and a fire
// station let it grow homes of medium density; a school, a clinic and a
// park join it; the map panel's power, water, education and crime views
// paint it; an avenue, a highway and a subway line go down on open land;
// and every catalog of the Transport, Utilities and Civic menus lists an
// item. Saved with Ctrl+S and opened again, it is all there.
TEST_F(PlayerScenario, GrowsAPoweredTown)
{
    using namespace PoweredTownOnScreen;
    std::vector<std::string> switches = DebugListenerSwitches();
    switches.push_back(kUnpacedSim);
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity(switches));
    ASSERT_TRUE(ShowsTheCity(WaitForTheCity(std::chrono::seconds(15)))) << "the new city does not show";
    const sPlayer player = ThePlayer();
    // Unpaced, an empty city's years pass in seconds, and its trees seed
    // themselves by the thousand: it is held still from the first.
    PauseTheTown(player);
    ASSERT_NO_FATAL_FAILURE(EstablishTheCityThroughTheMayorTab());
    PauseTheTown(player);
    ASSERT_NO_FATAL_FAILURE(ZoomInOnTheMiddle());
    const cTown town(player, SettledGrab());
    ASSERT_TRUE(town.IsSeen()) << "the view shows no ground in its middle";
    const auto started = std::chrono::steady_clock::now();
    const auto lap = [&](const char* step)
    {
        RecordProperty(std::string(step) + "_ms",
                       std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - started)
                                          .count()));
        RecordProperty(std::string(step) + "_day", std::to_string(Count(kCountDays)));
    };
    ASSERT_NO_FATAL_FAILURE(LayOutTheTown(player, town));
    lap("laid_out");
    SeeThePowerSigns(player, town);
    lap("signs");
    ASSERT_NO_FATAL_FAILURE(PowerAndWaterTheTown(player, town));
    lap("powered");
    ASSERT_NO_FATAL_FAILURE(PlaceCivicBuildings(player, town));
    lap("civic");
    SeeMediumDensityHomesGrow(player, town);
    lap("grown");
    BuildingQueryOnScreen::QueryAHome(
        {mWindow, [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
         [this](int x, int y) { ClickAt(x, y); },
         [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); }},
        town.Around(kTown));
    lap("home_queried");
    ASSERT_NO_FATAL_FAILURE(BuildNetworksOnOpenLand(player, town));
    lap("networks");
    OpenTheOtherCatalogs(player);
    lap("catalogs");
    // Last, as the map stays open until another of the mayor's windows
    // replaces it.
    ASSERT_NO_FATAL_FAILURE(LookAtTheDataViews(player, town));
    lap("views");

    const std::vector<long> kept = KeptCounts(player);
    const std::filesystem::path saved = SaveWithTheKeys();
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved no city";
    ASSERT_EQ(CloseTheWindow(kDontSave, "quit-powered-town").second, 0) << mGame->Output();
    std::vector<std::string> again = DebugListenerSwitches();
    again.insert(again.begin(), "-LoadCity:" + saved.string());
    ASSERT_NO_FATAL_FAILURE(StartTheGame(again));
    SeeTheTownBack(player, kept);
    lap("reopened");
    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-powered-town-again").second, 0) << mGame->Output();
}

// A modder's run, with the game's debug functionality on: over the grown
// town the cheat box's console line opens the lot chooser; the house lot's
// loose copy opens on its plan with the view at its preview in the city's
// corner; the building dragged half a cell along the lot and Control+S save
// the copy into its file; the chooser closes with the editor, and the cheat box places the saved lot on open
// ground beside the town with the building where it was dragged to. The resource catalog, opened from
// the console line too, lists the copy, renames it and saves it.
TEST_F(PlayerScenario, EditsALotAndPlacesIt)
{
    ASSERT_NO_FATAL_FAILURE(BuildATown([] {}, {"-DebugFunctionality:on"}));
    const cJXRect road = RoadDrag(mWindow.Grab());
    std::istringstream cell(SendToListener("GetCellAtPoint " + std::to_string(road.left - 60) + " " +
                                               std::to_string(CentreOf(road).second),
                                           kListenerTimeout));
    double cellX = 0.0, cellZ = 0.0;
    ASSERT_TRUE(cell >> cellX >> cellZ) << "no ground beside the town";
    const LotEditorOnScreen::sGame game{
        mWindow,
        [this](const std::string& line) { return SendToListener(line, kListenerTimeout); },
        [this](const cX11Window::Picture& screen, const std::string& step) { Save(screen, step); },
        mFolder / GameDataFolder::kFolderName,
        int(std::floor(cellX)),
        int(std::floor(cellZ))};
    const cJXRect grid = LotEditorOnScreen::OpenTheChooser(game);
    const cJXRect canvas = LotEditorOnScreen::EditTheHouseLotCopy(game, grid);
    ASSERT_GT(canvas.Width(), 0) << "no canvas in the editor";
    ASSERT_NO_FATAL_FAILURE(LotMenusOnScreen::UseTheMenus(game, canvas));
    ASSERT_NO_FATAL_FAILURE(LotEditorOnScreen::DragTheBuildingAndSave(game, canvas));
    ASSERT_NO_FATAL_FAILURE(LotEditorOnScreen::CloseTheChooser(game));
    ASSERT_NO_FATAL_FAILURE(LotEditorOnScreen::PlaceTheSavedLot(game));
    ASSERT_NO_FATAL_FAILURE(ScriptDebuggerOnScreen::WatchTheLoopingScript(
        game, {[this] { return mGame->Output(); }, [this](const std::string& line)
               { return mGame->ReadUntil(line, std::chrono::seconds(10)); }}));
    ASSERT_NO_FATAL_FAILURE(ResourceCatalogOnScreen::EditTheHouseLotCopy(game));
    EXPECT_EQ(CloseTheWindow(kDontSave, "quit-lot-editor").second, 0) << mGame->Output();
}
