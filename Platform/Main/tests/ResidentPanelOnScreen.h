#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/ColourSpot.h"
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/LitColour.h"
#include "Platform/Main/tests/PickResidentOnScreen.h"
#include "Platform/Main/tests/QueryDialogOnScreen.h"
#include "Platform/Main/tests/ResidentsByScript.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Residents/GameDataResidentPanel.h"
#include "Platform/StarterData/Residents/GameDataResidentPool.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The People tab opens the residents' panel: five slots, each with its
// portrait and an Add button while it is empty. Slot 0's Add button asks
// for the character of a new resident, who moves into a house the player
// clicks and then shows in the resident's window, its statistics and in
// slot 0.
namespace ResidentPanelOnScreen
{
// What the step needs of the running game: the screen, the debug listener
// (it only starts a test script that reads and prints), the run folder,
// the game's output and a place for screenshots.
struct sGame
{
    cX11Window& window;
    std::function<long(const std::string&)> run;
    std::filesystem::path folder;
    cGameProcess& process;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

inline constexpr uint32 kPeopleTab = 0x4988BC6A;
inline constexpr uint32 kResidentPanelWindow = 0xCA1F1D9C;
// The panel's slots show over most of their area once it opens.
inline constexpr double kShownShare = 0.3;
inline constexpr auto kShownTimeout = std::chrono::seconds(10);
inline constexpr const char* kTypedName = "Ada Quill";
inline constexpr uint32 kBackButton = 0xAA1F1E96;
inline constexpr uint32 kStatisticsButton = 0xEA628ABC;
inline constexpr uint32 kNameFigure = 0x8A1F1EFF;
inline constexpr uint32 kAgeFigure = 0x8A1F1F02;
inline constexpr int kAdultAge = 18;
// A name of a few letters is some dozens of pixels of lettering, an age's
// digits a dozen or more; a text left empty shows none. The same name in
// the same font is the same lettering, give or take its edges.
inline constexpr double kNameLettering = 40;
inline constexpr double kAgeLettering = 12;
inline constexpr double kNoLettering = 3;
inline constexpr double kSameNameShare = 0.1;
// The control manager's transparent colour, magenta, shows in a pixel as
// red and blue alike, well above green, at any brightness.
inline constexpr int kKeyTintMargin = 24;
inline constexpr int kKeyTintSpread = 16;
// The statistics cover the message view, whose list is nearly their
// window's colour, and the town below it, a third of their area.
inline constexpr double kStatisticsShownShare = 0.25;
// A house may refuse the resident, one that nobody lives in yet for one:
// the step tries a few, each for a moment, and lets a young town grow
// between the rounds. A town that needs power fills its homes later, and
// a loaded machine runs fewer of its days in the rounds' seconds.
inline constexpr size_t kHousesTried = 4;
inline constexpr auto kMoveInWait = std::chrono::milliseconds(2000);
inline constexpr int kMoveInRounds = 6;
inline constexpr auto kGrowingTime = std::chrono::seconds(3);
// The resident's indicator shows at least this many pixels of its
// portrait.
inline constexpr size_t kPortraitPixels = 100;
inline constexpr int kTintedPortraitTolerance = 24;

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

// The share of an area in one colour.
inline double ShareOf(const cX11Window::Picture& screen, const cJXRect& area, uint32 rgb)
{
    return double(QueryDialogOnScreen::PixelsOfColour(screen, area, rgb)) /
           double(std::max<size_t>(QueryDialogOnScreen::AreaOf(area), 1));
}

// The share of a slot's portrait in the colour of an empty slot's face.
inline double EmptyFaceShare(const cX11Window::Picture& screen, int32 slot)
{
    return ShareOf(screen, Portrait(slot), GameDataFolder::kResidentDefaultPortraitRGB);
}

inline cJXRect NameText(int32 slot)
{
    return OnPanel([slot](int32 top) { return GameDataFolder::ResidentNameTextArea(slot, top); });
}

inline cJXRect InModeWindow(const cJXRect& area)
{
    return StarterPanelOnScreen::Within(GameDataFolder::ResidentModeWindowArea(), area);
}

inline cJXRect Statistic(uint32 id)
{
    return StarterPanelOnScreen::Within(GameDataFolder::ResidentStatisticsArea(),
                                        GameDataFolder::ResidentStatisticArea(id));
}

inline int Brightness(uint32_t rgb)
{
    return int(rgb >> 16 & 0xFF) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF);
}

// How many pixels of an area the dark lettering of a text covers, its
// smoothed edges in part: each pixel counts by how far it lies from the
// area's most common colour, the window, toward black. So one text in one
// font reads the same on any window.
inline double LetteringPixels(const cX11Window::Picture& screen, const cJXRect& area)
{
    std::map<uint32_t, long> colours;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
            ++colours[screen.At(x, y) & 0xFFFFFF];
    if (colours.empty())
        return 0;
    const auto window =
        std::max_element(colours.begin(), colours.end(),
                         [](const auto& one, const auto& other) { return one.second < other.second; });
    const double back = std::max(Brightness(window->first), 1);
    double lettering = 0;
    for (const auto& [rgb, pixels] : colours)
        lettering += double(pixels) * std::clamp(1.0 - Brightness(rgb) / back, 0.0, 1.0);
    return lettering;
}

// The pixels of an area tinted with the transparent colour: letters drawn
// over it rather than over their window.
inline long KeyTintedPixels(const cX11Window::Picture& screen, const cJXRect& area)
{
    long tinted = 0;
    for (int y = std::max(int(area.top), 0); y < std::min(int(area.bottom), screen.height); ++y)
        for (int x = std::max(int(area.left), 0); x < std::min(int(area.right), screen.width); ++x)
        {
            const uint32_t rgb = screen.At(x, y);
            const int red = int(rgb >> 16 & 0xFF), green = int(rgb >> 8 & 0xFF), blue = int(rgb & 0xFF);
            tinted += std::min(red, blue) > green + kKeyTintMargin && std::abs(red - blue) <= kKeyTintSpread;
        }
    return tinted;
}

// Whether two texts' lettering is the same name's.
inline bool SameLettering(double one, double other)
{
    return one >= kNameLettering && std::abs(one - other) <= kSameNameShare * std::max(one, other);
}

inline cJXRect Slots()
{
    const cJXRect first = OnPanel([](int32 top) { return GameDataFolder::ResidentPortraitArea(0, top); });
    const cJXRect last = OnPanel([](int32 top) { return GameDataFolder::ResidentSlotButtonArea(4, top); });
    return {first.left, first.top, last.right, last.bottom};
}

// Points of the town's houses, from the left of the view to its right: a
// house may refuse the resident, so the step tries a few.
inline std::vector<std::pair<int, int>> SomeHouses(const cX11Window::Picture& screen, size_t count)
{
    std::vector<std::pair<int, int>> houses;
    const int aboveThePanel = StarterPanelOnScreen::ControlPanelTop(screen);
    const int rightOfTheWindows = GameDataFolder::ResidentModeWindowArea().right;
    const std::vector<uint32_t> homes =
        ScreenModelColours::ColoursGrownOn(ScreenModelColours::kLowDensityResidentialZone);
    for (int y = 0; y < aboveThePanel; ++y)
        for (int x = rightOfTheWindows; x < screen.width; ++x)
            if (std::ranges::any_of(homes, [&](uint32_t texture)
                                    { return ScreenModelColours::ShowsLitColour(screen.At(x, y), texture); }))
                houses.emplace_back(x, y);
    std::vector<std::pair<int, int>> some;
    for (size_t pick = 0; pick < count && !houses.empty(); ++pick)
        some.push_back(houses[(2 * pick + 1) * houses.size() / (2 * count)]);
    return some;
}

// The resident's indicators in the town show the character's portrait:
// its pixels above the control panel, outside the slots and the resident's
// window.
inline size_t PortraitPixelsInTown(const cX11Window::Picture& screen)
{
    // Drawn over the town, the portrait takes on a little of the view's tint.
    const auto portrait = NearColour(GameDataFolder::kBuiltInResidentRGB, kTintedPortraitTolerance);
    const cJXRect window = GameDataFolder::ResidentModeWindowArea();
    const int aboveThePanel = StarterPanelOnScreen::ControlPanelTop(screen);
    size_t pixels = 0;
    for (int y = 0; y < aboveThePanel; ++y)
        for (int x = Slots().right; x < screen.width; ++x)
        {
            const uint32_t rgb = screen.At(x, y);
            const bool inWindow =
                x >= window.left && x < window.right && y >= window.top && y < window.bottom;
            pixels +=
                !inWindow && portrait(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)) ? 1 : 0;
        }
    return pixels;
}

// Clicks a few of the town's houses until one takes the resident; answers
// the screen after.
template <class tMovedIn>
cX11Window::Picture TryTheHouses(const sGame& game, const cX11Window::Picture& town, tMovedIn movedIn)
{
    const std::vector<std::pair<int, int>> houses = SomeHouses(town, kHousesTried);
    EXPECT_FALSE(houses.empty()) << "no house to move into";
    cX11Window::Picture moved = town;
    for (size_t house = 0; house < houses.size() && !movedIn(moved); ++house)
    {
        const auto [x, y] = houses[house];
        PickResidentOnScreen::Click(game.window, {x, y, x + 1, y + 1});
        moved = GrabUntil(game.window, movedIn, kMoveInWait);
    }
    return moved;
}

// A house takes a resident only once people live in it: a young town runs
// at top speed for a moment, then stands paused again.
inline void LetTheTownGrow(const sGame& game)
{
    game.window.PressKey(XK_3);
    std::this_thread::sleep_for(kGrowingTime);
    game.window.PressKey(XK_0);
}

// The screen once that share of the area looks changed from before, kept
// under the step's name, or after the timeout.
inline cX11Window::Picture ChangedFrom(const sGame& game, const cX11Window::Picture& before,
                                       const cJXRect& area, double share, const std::string& step)
{
    const cX11Window::Picture after = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(before, screen, area) >= share; },
        kShownTimeout);
    game.save(after, step);
    return after;
}

// The mode window's Figures button shows the resident's statistics over
// the message view: the name the resident's window shows and an age, an
// adult's, as slot 0 gives it to scripts.
inline void LookAtTheStatistics(const sGame& game, const cX11Window::Picture& before, double windowName)
{
    PickResidentOnScreen::Click(game.window,
                                InModeWindow(GameDataFolder::ResidentModeButtonArea(kStatisticsButton)));
    const cJXRect view = GameDataFolder::ResidentStatisticsArea();
    const cX11Window::Picture figures = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        {
            return ChangedShare(before, screen, view) >= kStatisticsShownShare &&
                   LetteringPixels(screen, Statistic(kAgeFigure)) >= kAgeLettering;
        },
        kShownTimeout);
    game.save(figures, "resident-statistics");
    ASSERT_GE(ChangedShare(before, figures, view), kStatisticsShownShare)
        << "the Figures button shows no statistics";
    const double name = LetteringPixels(figures, Statistic(kNameFigure));
    EXPECT_TRUE(SameLettering(name, windowName))
        << "the statistics' name is " << name << " pixels of lettering, the window's " << windowName;
    EXPECT_GE(LetteringPixels(figures, Statistic(kAgeFigure)), kAgeLettering) << "the statistics show no age";
    EXPECT_EQ(KeyTintedPixels(figures, view), 0) << "the statistics' letters show the transparent colour";
    ResidentsByScript::ExpectTheFirstResidentAged(game.folder, game.process, game.run, kAdultAge);
}

// The People tab shows the five empty slots with their faces; slot 0's Add
// button opens the pick dialog, whose first character, named by the player,
// moves into the first house that takes it: the resident's window opens
// with the character's portrait and name, its Figures show the name and an
// adult's age, and Back shows the portrait and the name in slot 0, every
// text in dark letters on its window. The tab puts the panel away after.
inline void MeetAResident(const sGame& game)
{
    const cX11Window::Picture before = game.window.Grab();
    PickResidentOnScreen::Click(game.window, StarterPanelOnScreen::Tab(before, kPeopleTab));
    const cJXRect slots = Slots();
    const cX11Window::Picture shown = ChangedFrom(game, before, slots, kShownShare, "resident-panel");
    ASSERT_GE(ChangedShare(before, shown, slots), kShownShare) << "the People tab shows no residents' slots";
    for (int32 slot = 0; slot < 5; ++slot)
        EXPECT_GT(EmptyFaceShare(shown, slot), 0.5) << "slot " << slot << " shows no empty slot's face";
    PickResidentOnScreen::Click(game.window, AddButton(0));
    ASSERT_NO_FATAL_FAILURE(PickResidentOnScreen::MoveInTheFirstCharacter(game.window, shown, kTypedName));
    const cX11Window::Picture closed = game.window.Grab();
    game.save(closed, "resident-moving-in");

    // The move-in tool takes a click on one of the town's houses.
    const cJXRect modePortrait =
        StarterPanelOnScreen::Within(GameDataFolder::ResidentModeWindowArea(), {4, 4, 40, 45});
    const auto movedIn = [&](const cX11Window::Picture& screen)
    { return ShareOf(screen, modePortrait, GameDataFolder::kBuiltInResidentRGB) > 0.5; };
    cX11Window::Picture moved = closed;
    for (int round = 0; round < kMoveInRounds && !movedIn(moved); ++round)
    {
        if (round > 0)
            LetTheTownGrow(game);
        moved = TryTheHouses(game, game.window.Grab(), movedIn);
    }
    game.save(moved, "resident-moved-in");
    EXPECT_GT(ShareOf(moved, modePortrait, GameDataFolder::kBuiltInResidentRGB), 0.5)
        << "the new resident's window shows no portrait of the character";
    const double windowName = LetteringPixels(moved, InModeWindow(GameDataFolder::ResidentModeNameArea()));
    ::testing::Test::RecordProperty("resident_name_lettering", std::to_string(windowName));
    EXPECT_GE(windowName, kNameLettering) << "the resident's window shows no name";
    EXPECT_EQ(KeyTintedPixels(moved, GameDataFolder::ResidentModeWindowArea()), 0)
        << "the resident's window's letters show the transparent colour";
    LookAtTheStatistics(game, moved, windowName);
    // Back to the slots: slot 0 shows the character's face and a name.
    PickResidentOnScreen::Click(
        game.window, StarterPanelOnScreen::Within(GameDataFolder::ResidentModeWindowArea(),
                                                  GameDataFolder::ResidentModeButtonArea(kBackButton)));
    const cX11Window::Picture back = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ShareOf(screen, Portrait(0), GameDataFolder::kBuiltInResidentRGB) > 0.5; },
        kShownTimeout);
    game.save(back, "resident-in-slot");
    EXPECT_GT(ShareOf(back, Portrait(0), GameDataFolder::kBuiltInResidentRGB), 0.5)
        << "slot 0 shows no portrait of the character";
    EXPECT_GT(EmptyFaceShare(back, 1), 0.5) << "slot 1 stays empty";
    // Slot 0 shows the name the resident's window shows; an empty slot none.
    const double slotName = LetteringPixels(back, NameText(0));
    EXPECT_TRUE(SameLettering(slotName, windowName))
        << "slot 0's name is " << slotName << " pixels of lettering, the window's " << windowName;
    EXPECT_EQ(KeyTintedPixels(back, NameText(0)), 0) << "slot 0's name shows the transparent colour";
    EXPECT_LE(LetteringPixels(back, NameText(1)), kNoLettering) << "the empty slot 1 shows a name";
    const cX11Window::Picture town = GrabUntil(
        game.window,
        [](const cX11Window::Picture& screen) { return PortraitPixelsInTown(screen) > kPortraitPixels; },
        kShownTimeout);
    game.save(town, "resident-indicator");
    EXPECT_GT(PortraitPixelsInTown(town), kPortraitPixels) << "the resident's indicator shows no portrait";

    // The People tab puts the panel away again.
    PickResidentOnScreen::Click(game.window, StarterPanelOnScreen::Tab(back, kPeopleTab));
    const cX11Window::Picture away = GrabUntil(
        game.window,
        [&](const cX11Window::Picture& screen)
        { return ShareOf(screen, Portrait(0), GameDataFolder::kBuiltInResidentRGB) < 0.1; },
        kShownTimeout);
    EXPECT_LT(ShareOf(away, Portrait(0), GameDataFolder::kBuiltInResidentRGB), 0.1)
        << "the People tab leaves the residents' panel up";
}
} // namespace ResidentPanelOnScreen
