/*
 * Drives the region screen through mouse calls, command IDs and window messages, and checks the
 * result in fakes that record what they were asked to do. The fixtures build on each other: a bare
 * screen without a region, then one over four tiles, which is extended for importing cities, for
 * panels and for height maps. Each fixture puts its message server into the WL globals, and where
 * needed its application too, before the screen joins the main window, and clears them after the
 * screen has left. Tests then read the lists the fakes filled, such as cities founded, files
 * tried, dialogs shown and cities moved. A few static rules of the screen are checked without any
 * window.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/tests/CommandLog.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQM000App/Region/VQMRegionCityImages.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQM000App/Region/cVQMWinRegionClouds.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Region/cVQMWinRegionScroll.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Screen = cVQMWinRegionScreen;

// A screen without a region, that notes the commands it is asked for, on a
// click clock the test moves.
class cNotingScreen : public Screen
{
public:
    cNotingScreen()
    {
        // The clock reads mNowMs through the captured this, so it must not be called once the
        // screen is gone. A test lets time pass by adding to mNowMs, without sleeping.
        SetClickClock([this] { return mNowMs; });
    }
    // Only notes the command, so a double click in these tests shows up as an entry in mCommands
    // and opens no city.
    void RunCommand(uint32 command) override { mCommands.push_back(command); }

    uint64 mNowMs = 1000;
    std::vector<uint32> mCommands;

protected:
    // Protected, so a test cannot delete the screen or put it on the stack. It lives on the heap
    // behind cJXAutoRefCount.
    ~cNotingScreen() override = default;
};

// The screen over the test bed's 640 x 480 main window.
struct RegionScreen : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        WL::spMS2 = &server;
        // Windows made before the window manager are not its own.
        screen = new cNotingScreen;
        // The screen posts its init messages while it is being added, so the message server has to
        // be in place by now.
        ASSERT_TRUE(main->ChildAdd(screen));
    }
    void TearDown() override
    {
        // Taking the screen off posts its shutdown messages, so this comes before the message
        // server is cleared.
        main->ChildDelete(screen);
        WL::spMS2 = nullptr;
        ControlTestBed::TearDown();
    }
    std::vector<uint32> PostedTypes() const
    {
        std::vector<uint32> types;
        // Other messages the screen posts are dropped, so a test can compare the whole list
        // without depending on them.
        const std::set<uint32> lifeCycle{Screen::kInitBeginMessage, Screen::kInitEndMessage,
                                         Screen::kShutdownBeginMessage, Screen::kShutdownEndMessage};
        for (const auto& message : server.mPosted)
            if (lifeCycle.count(message->GetType()))
                types.push_back(message->GetType());
        return types;
    }

    // Declared before the screen, and so destroyed after the fixture's reference to the screen is
    // released.
    cFakeMessageServer2 server;
    cJXAutoRefCount<cNotingScreen> screen;
};

TEST(RegionScreenLimits, ARegionSmallerThanTheWindowIsCentredAndCannotScroll)
{
    // 1 x 1 tiles at (0, 0) and (2, 1).
    const cJXRect limits = Screen::ScrollLimits(1024, 768, 150, 150, {0, 0, 2, 1});
    // Left equals right and top equals bottom, which leaves the scroll position a single value on
    // each axis. That value puts the point (99, 28) at the middle of the window: 99 - 512 = -413
    // and 28 - 384 = -356.
    EXPECT_EQ(limits, (cJXRect{-413, -356, -413, -356}));
    // A wide region scrolls by what the window does not show.
    const cJXRect wide = Screen::ScrollLimits(1024, 768, 150, 150, {0, 0, 19, 0});
    // The rectangle holds the first and last tile, so 0 to 19 is 20 columns. Left is 512 - 512 -
    // 150 - 37 = -187. The region with its margins is 300 + 1810.2 + 37.49, cut to 2147 pixels, of
    // which the window shows 1024, so 1123 remain to scroll and right is 936. One row fits the
    // height, so the vertical limits still coincide.
    EXPECT_EQ(wide.left, 512 - 512 - 150 - 37);
    EXPECT_EQ(wide.right - wide.left, int32(300 + 90.51 * 20 + 37.49) - 1024);
    EXPECT_EQ(wide.top, wide.bottom);
}

// Each tile gives 16 cells until the cap: 32 tiles reach exactly 512, and 33 would give 528 but
// stay at 512.
TEST(RegionScreenLimits, WideRegionsGiveATerrainOfAtMost512Cells)
{
    EXPECT_EQ(Screen::TerrainCells(1), 16);
    EXPECT_EQ(Screen::TerrainCells(32), 512);
    EXPECT_EQ(Screen::TerrainCells(33), 512);
    EXPECT_EQ(Screen::TerrainCells(1000), 512);
}

TEST_F(RegionScreen, TheLifeCycleIsAnnouncedInOrderAndTheCloudsCoverTheLimits)
{
    EXPECT_EQ(screen->GetID(), Screen::kWindowID);
    EXPECT_EQ(screen->GetArea(), (cJXRect{0, 0, 640, 480}));
    // A region of one tile: centred, and the clouds cover the limits and the
    // window beyond them.
    EXPECT_EQ(screen->GetScrollLimits(), (cJXRect{-293, -253, -293, -253}));
    // With coinciding limits the scroll has nowhere else to start than the limit itself.
    EXPECT_EQ(screen->GetScrollX(), -293.0f);
    // The integer division 307200 / 16384 gives 18 clouds, one for each full 16384 pixels of
    // window area.
    EXPECT_EQ(screen->GetClouds()->GetClouds().size(), size_t(640 * 480 / 16384));
    EXPECT_TRUE(screen->GetRegionView()->GetCanvas()->GetColumns() == 4);
    // The test removes the screen itself, because the shutdown messages have to be posted before
    // the list is compared. TearDown then calls ChildDelete for the same screen again.
    main->ChildDelete(screen);
    EXPECT_EQ(PostedTypes(),
              (std::vector<uint32>{Screen::kInitBeginMessage, Screen::kInitEndMessage,
                                   Screen::kShutdownBeginMessage, Screen::kShutdownEndMessage}));
}

TEST_F(RegionScreen, ASecondClickOnTheSelectedCityWithinTheDoubleClickTimePlaysIt)
{
    cVQMRegionViewCity city;
    // The picture at (100, 50) to (150, 100) of the window.
    city.mAnchorX = -293 + 100;
    // The anchor is the picture's lower left corner in scrolled coordinates. With the scroll at
    // (-293, -253), an anchor of (-193, -153) lands on (100, 100) in the window, and the picture,
    // 50 pixels high, rises from there to y 50.
    city.mAnchorY = -253 + 100;
    city.mpImage = VQMMakeARGBImage(50, 50);
    cJXAutoRefCount<cIHBBuffer> mask = VQMMakeARGBImage(50, 50);
    mask->Fill(0xFF, nullptr);
    // The spans describe which pixels of the picture belong to the city. A mask filled with 0xFF
    // makes the whole square count, so the pointer at (120, 80) is on the city.
    VQMCreateSpanList(mask, 0, city.mShapeSpans, false);
    cVQMWinRegionView* view = screen->GetRegionView();
    view->AddCity(&city);
    screen->HBPaint();

    // Hovering highlights, a click selects, a slow second click keeps it;
    // the mouse passes the view, the clouds and the scroll window.
    cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 120, 80, 0);
    // Sent through the window manager and not to the screen directly, so the windows lying above
    // the view take part in finding the target.
    windows->ProcessMouseMessage(move);
    ASSERT_EQ(view->GetSelectedCity(), &city);
    // Onto a window of the screen, as the hovered city's signpost, the city
    // stays; leaving lets it go; coming back picks the one under the pointer.
    screen->HBOnMouseExit(view);
    EXPECT_EQ(view->GetSelectedCity(), &city);
    screen->HBOnMouseExit(nullptr);
    EXPECT_EQ(view->GetSelectedCity(), nullptr);
    screen->HBOnMouseEnter(nullptr);
    ASSERT_EQ(view->GetSelectedCity(), &city);
    // Each selecting click plays the selection sound; the click that plays
    // the city does not.
    cJXAutoRefCount<cFakeSndSys> sounds(new cFakeSndSys);
    WL::spSS = sounds;
    const std::array<uint32, 5> selectionSound{1, 0x2A5C322B, 0, 0, 0};
    screen->HBOnMouseDownL(120, 80, 0);
    EXPECT_TRUE(screen->InSelectionMode());
    EXPECT_EQ(sounds->mPosted, (std::vector<std::array<uint32, 5>>{selectionSound}));
    // The gap is now 5000 ms, too long for a double click. The click selects again and also
    // becomes the new first click: the next one is measured from it, 100 ms later, and not from
    // the click 5100 ms back.
    screen->mNowMs += 5000;
    screen->HBOnMouseDownL(120, 80, 0);
    EXPECT_TRUE(screen->mCommands.empty());
    EXPECT_EQ(view->GetSelectedCity(), &city);
    screen->mNowMs += 100;
    // One pixel away from the click before, which still counts as the same spot on the same city.
    screen->HBOnMouseDownL(121, 81, 0);
    EXPECT_EQ(screen->mCommands, (std::vector<uint32>{Screen::kPlayCityCommand}));
    // Three clicks but two sounds: the first and the slow second select, while the third plays the
    // city silently.
    EXPECT_EQ(sounds->mPosted.size(), 2u);
    // The fake is a local of this test, so the global lets go of it before the test ends.
    WL::spSS = nullptr;

    // A click on no city leaves the selection.
    screen->mNowMs += 5000;
    screen->HBOnMouseDownL(500, 500, 0);
    EXPECT_FALSE(screen->InSelectionMode());
    EXPECT_EQ(view->GetSelectedCity(), nullptr);
    // The view was given the address of a local city. It has to forget it here, since the screen
    // is taken down only after this function has returned and the city is gone.
    view->ClearCities();
}
} // namespace

namespace
{
// The status a region command answers with the text parameters given; 0
// when it kept quiet.
int32 CommandStatus(cVQMWinRegionScreen& screen, uint32 command, const std::vector<std::string>& parameters)
{
    // Both sets are made afresh for each call, so a status cannot carry over from an earlier
    // command.
    cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet), out(new cHBCommandParameterSet);
    for (const std::string& parameter : parameters)
    {
        cJXVariant value;
        value.SetValString(cJXString(parameter.c_str()));
        in->AppendParameter(value);
    }
    // The return value is false for each command sent through this helper, accepted or refused.
    // Only the status parameter in the output set tells them apart.
    EXPECT_FALSE(screen.ProcessCommand(command, *in, *out));
    int32 status = 0;
    if (const cIHBVariant* held = out->GetParameter(cIHBCommandParameterSet::kStatusParameterID))
        held->GetValSint32(status);
    return status;
}

// Sent as bare numbers through ProcessCommand, the way the command server would name them.
constexpr uint32 kLoadCity = 0x0BB2747D, kLoadRegion = 0x0BB3C277, kScrollLeft = 0x6A935CD8,
                 kScrollLeftStop = 0x2A948275, kScrollDown = 0x6A935CE2, kCancel = 0x6A935CF1;

// For the load command the first parameter is the city's name and the second the tile size. Status
// 2 covers a missing size, a size that does not parse, a region that is not found and an unknown
// command alike. Cancel and stopping a scroll that never started leave the status at 0.
TEST_F(RegionScreen, CommandsWithMissingOrMistypedParametersOrNothingToOpenAnswerStatusTwo)
{
    const struct
    {
        uint32 command;
        std::vector<std::string> parameters;
        int32 status;
    } kCases[] = {
        {kLoadCity, {}, 2},
        {kLoadCity, {""}, 2},
        {kLoadCity, {"", "tiny"}, 2},
        {kLoadCity, {"", "12x"}, 2},
        // Well formed, but the screen has no region and so no tile to open.
        {kLoadCity, {"", "SMALL"}, 2},
        {kLoadCity, {"Town", "7", "empty"}, 2},
        {kLoadRegion, {}, 2},
        {kLoadRegion, {"Nowhere"}, 2},
        {0x12345678, {}, 2},
        {kCancel, {}, 0},
        {kScrollLeftStop, {}, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CommandStatus(*screen, c.command, c.parameters), c.status)
            << std::hex << c.command << " with " << c.parameters.size() << " parameters";
}

TEST(RegionScreenWebPages, OnlyHttpAndHttpsAddressesWithAServerGoToTheBrowser)
{
    const struct
    {
        const char* address;
        bool opens;
    } kCases[] = {
        {"https://example.org/city", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-a https://example.org", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https://", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Screen::IsWebPageAddress(cJXString(c.address)), c.opens) << c.address;
}

TEST_F(RegionScreen, AKeyTheTableKnowsRunsItsCommandAndOtherKeysAreLeft)
{
    constexpr uint32 kKey = 0x1B, kOtherKey = 0x20, kCancel = 0x6A935CF1;
    cJXAutoRefCount<cJXWinKeyAccelerator> table(new cJXWinKeyAccelerator);
    table->Init();
    // The table entry is for the key going down without modifiers, which is why the same key going
    // up is left alone below.
    table->RegisterAccelerator(cIHBWinKeyAccelerator::MakeAcceleratorKey(kKey, 0, true), kCancel);
    screen->SetKeyAccelerator(table);
    cCommandLog log;
    cJXAutoRefCount<cHBCommandServer> commands(new cHBCommandServer);
    commands->SetCommandDispatcher(&log);
    commands->Init();
    // The screen sends an accelerator's command to the global command server, so the log behind
    // that server sees it, not the screen's own mCommands.
    WL::spCommandServer = commands;
    const auto offer = [&](uint32 key, uint32 kind)
    {
        // The notice carries the address of the original key message in its last field. That
        // message is a local, which is enough because DoMessage returns before it goes out of
        // scope.
        cHBMessage pressed{kind, key, 0, 0};
        cHBMessage notice{cHBMessage::KeyUnhandled, 0, kind, uint64(uintptr_t(&pressed))};
        return screen->DoMessage(notice);
    };
    EXPECT_TRUE(offer(kKey, cHBMessage::KeyDown));
    EXPECT_FALSE(offer(kKey, cHBMessage::KeyUp));
    EXPECT_FALSE(offer(kOtherKey, cHBMessage::KeyDown));
    WL::spCommandServer = nullptr;
    commands->Shutdown();
    // Three keys were offered but one command arrived, with no parameters. DoMessage answers true
    // only for the key it used, so a caller can pass the others on.
    EXPECT_EQ(log.mCommands, std::vector<uint32>{kCancel});
    EXPECT_EQ(log.mParameterCounts, std::vector<uint32>{0});
}

TEST_F(RegionScreen, TheScrollCommandsSetAndStopTheKeyboardScrollAlongTheirAxis)
{
    cVQMWinRegionScroll* scroll = screen->GetScroll();
    const float speed = scroll->GetKeyboardSpeed();
    CommandStatus(*screen, kScrollLeft, {});
    CommandStatus(*screen, kScrollDown, {});
    // Left is negative x and down is positive y. The two axes are held apart, so both commands
    // together scroll diagonally, and stopping left clears x while y keeps its speed.
    EXPECT_EQ(scroll->GetKeyboardVelocityX(), -speed);
    EXPECT_EQ(scroll->GetKeyboardVelocityY(), speed);
    CommandStatus(*screen, kScrollLeftStop, {});
    EXPECT_EQ(scroll->GetKeyboardVelocityX(), 0.0f);
    EXPECT_EQ(scroll->GetKeyboardVelocityY(), speed);
}
} // namespace

namespace
{
using tLocation = cIVQMRegion::cLocation;

// A city of that name filling its tile at (x, z) of the region.
void Found(cFakeRegion& region, int x, int z, const char* name, bool established = true)
{
    // The city takes its size from the tile that starts exactly at (x, z): exponents 0, 1 and 2
    // give widths of 1, 2 and 4. If no tile starts there, the size is not set here. A location's y
    // holds the region's z.
    cJXAutoRefCount<cVQMRegionalCity> city(new cVQMRegionalCity);
    city->SetPosition(x, z, false);
    for (const tLocation& tile : region.mLocations)
        if (tile.x == x && tile.y == z)
            city->SetCitySize(1 << tile.exponent, 1 << tile.exponent);
    city->SetCityName(cJXString(name));
    city->SetEstablished(established);
    // A city already at this position is replaced in its holder, so calling Found twice for one
    // tile leaves a single city there.
    if (cIVQMRegion::tCityHolder* there = region.GetCity(x, z))
        *there = city;
    else
        region.mCities.emplace_back(city);
}

// The application's side of opening a city: what was asked, and what it
// answers.
class cLaunchApp : public cNullVQMApp
{
public:
    bool RequestNewCity(cJXAutoRefCount<cIVQMRegionalCity>* city) override
    {
        // The values are copied out at once, because a city whose launch fails is taken off its
        // tile and could not be asked later.
        int x = 0, z = 0, width = 0, height = 0;
        (*city)->GetPosition(x, z);
        (*city)->GetCitySize(width, height);
        mFounded.push_back({x, z, width});
        // The ground's side and the grey level of its top left corner.
        if (cIHBBuffer* heights = mSpecification.mpHeightFieldBuffer)
            mHeights.push_back({heights->Width(), heights->GetPixel(0, 0) & 0xFF});
        // Whether the launch succeeds is the test's choice. The request is recorded either way, so
        // failed attempts can be counted too.
        return mbNewCityOpens;
    }
    bool LoadCity(const cJXString& path, cJXAutoRefCount<cIVQMRegionalCity>*) override
    {
        // No file ever loads here. The path is kept, and the false answer sends the caller down
        // its failure path, where GetLoadCityFailure supplies the reason.
        mLoaded.push_back(path.ToChar());
        return false;
    }
    void GetLoadCityFailure(cIHBString& reason) override { reason.FromChar("its records do not read"); }
    // Counts the call and reports success, as the count is at least 1 after the increment.
    bool SaveCity(bool) override { return ++mSaved > 0; }
    VQMNewCitySpecification* GetNewCitySpecification() override { return &mSpecification; }
    // Position and width (in place of the exponent) of each city asked to
    // be founded.
    std::vector<tLocation> mFounded;
    std::vector<std::string> mLoaded;
    std::vector<std::pair<uint32, uint32>> mHeights;
    size_t mSaved = 0;
    // One specification shared by all the cities founded, so a height field left in it would reach
    // the next city as well.
    VQMNewCitySpecification mSpecification;
    bool mbNewCityOpens = true;
};

// A medium tile first in drawing order, then two small tiles, then a large.
const std::vector<tLocation> kTiles = {{0, 0, 1}, {2, 0, 0}, {3, 0, 0}, {0, 2, 2}};

class cTilesScreen : public cVQMWinRegionScreen
{
public:
    explicit cTilesScreen(cIVQMRegion& region) : mRegion(region) {}

protected:
    ~cTilesScreen() override = default;
    // Puts the test's region in place of the application's active one. The screen keeps only a
    // reference, so the region has to outlive its use by the screen.
    cIVQMRegion* ActiveRegion() const override { return &mRegion; }

private:
    cIVQMRegion& mRegion;
};

struct RegionScreenTiles : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        WL::spMS2 = &server;
        WL::spVQM = &app;
        region.mLocations = kTiles;
        // Spans the tiles' starting corners, not their full extent: the large tile starts at row 2
        // but reaches row 5.
        region.mBoundingRect = {0, 0, 3, 2};
    }
    void TearDown() override
    {
        // A test that never calls Show has no screen to remove.
        if (screen)
            main->ChildDelete(screen);
        WL::spVQM = nullptr;
        WL::spMS2 = nullptr;
        ControlTestBed::TearDown();
    }
    // The screen shown over the region as it is now.
    cVQMWinRegionScreen& Show()
    {
        screen = new cTilesScreen(region);
        // An EXPECT, because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(main->ChildAdd(screen));
        return *screen;
    }
    // "LoadCity" with the parameters: its status and the name it opened.
    std::pair<int32, std::string> LoadCity(const std::vector<std::string>& parameters)
    {
        cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet),
            out(new cHBCommandParameterSet);
        for (const std::string& parameter : parameters)
        {
            cJXVariant value;
            value.SetValString(cJXString(parameter.c_str()));
            in->AppendParameter(value);
        }
        screen->ProcessCommand(kLoadCity, *in, *out);
        int32 status = 0;
        // The status is looked up by its ID, the name of the opened city by position 0. A refused
        // command can leave out the name, and the returned string then stays as it was
        // constructed.
        if (const cIHBVariant* held = out->GetParameter(cIHBCommandParameterSet::kStatusParameterID))
            held->GetValSint32(status);
        cJXString name;
        if (const cIHBVariant* opened = out->GetParameter(0))
            opened->GetValString(name);
        return {status, name.ToChar()};
    }

    cFakeMessageServer2 server;
    cLaunchApp app;
    cFakeRegion region;
    cJXAutoRefCount<cVQMWinRegionScreen> screen;
};

TEST_F(RegionScreenTiles, AnyOrSmallFoundsTheFirstUnfoundedTileOfThatSizeInDrawingOrder)
{
    Found(region, 0, 0, "Old Town");
    Show();
    // The established medium tile is passed over.
    EXPECT_EQ(LoadCity({"", "any"}), (std::pair<int32, std::string>{0, "New City"}));
    ASSERT_EQ(app.mFounded.size(), 1u);
    // The last number is the width the application was asked for, not an exponent: the tile {2, 0,
    // 0} is reported as {2, 0, 1}.
    EXPECT_EQ(app.mFounded[0], (tLocation{2, 0, 1}));
    // The new regional city stands on its tile in the region.
    ASSERT_NE(region.GetCity(2, 0), nullptr);
    EXPECT_TRUE(*region.GetCity(2, 0));

    app.mFounded.clear();
    // Replaces the established city after the screen is up. The next commands already see the
    // change, and a city that is not established leaves its tile free to be founded.
    Found(region, 0, 0, "Old Town", false);
    EXPECT_EQ(LoadCity({"", "Large"}).first, 0);
    // A number is the tile's exponent, so "1" means the medium tile of width 1 << 1 = 2 and not a
    // tile of width 1. Words such as "Large" are taken whatever the case of their letters.
    EXPECT_EQ(LoadCity({"", "1"}).first, 0);
    ASSERT_EQ(app.mFounded.size(), 2u);
    // Sizes are widths of 1, 2 and 4 tiles.
    EXPECT_EQ(app.mFounded[0], (tLocation{0, 2, 4}));
    EXPECT_EQ(app.mFounded[1], (tLocation{0, 0, 2}));
}

// Two cities share the name, but the one at (2, 0) is not established and is passed over. Names
// compare with case, so "elm" finds nothing, and the size "any" does not turn a failed name into
// founding a new city.
TEST_F(RegionScreenTiles, ANameOpensOnlyAnEstablishedCityOfExactlyThatName)
{
    Found(region, 2, 0, "Elm", false);
    Found(region, 3, 0, "Elm");
    cJXString path("/no/such/Elm.vqm");
    (*region.GetCity(3, 0))->SetCitySaveFilePath(path);
    Show();
    EXPECT_EQ(LoadCity({"elm", "any"}).first, 2);
    EXPECT_TRUE(app.mFounded.empty());
    // Its file is tried; when it does not load, no city is founded in its
    // place, and the city stays on its tile with its file.
    EXPECT_EQ(LoadCity({"Elm", "any"}).first, 2);
    // One entry after two commands shows that "elm" did not try a file at all.
    EXPECT_EQ(app.mLoaded, (std::vector<std::string>{"/no/such/Elm.vqm"}));
    EXPECT_TRUE(app.mFounded.empty());
    ASSERT_NE(region.GetCity(3, 0), nullptr);
    cJXString kept;
    (*region.GetCity(3, 0))->GetCitySaveFilePath(kept);
    EXPECT_STREQ(kept.ToChar(), path.ToChar());
}

TEST_F(RegionScreenTiles, ATileThatCannotBeFoundedIsTriedOnceAndTheNextTakesItsTurn)
{
    // Both small tiles get one attempt each, in drawing order. The command answers status 2 only
    // after the last of them has failed.
    app.mbNewCityOpens = false;
    Show();
    EXPECT_EQ(LoadCity({"", "small"}).first, 2);
    ASSERT_EQ(app.mFounded.size(), 2u);
    EXPECT_EQ(app.mFounded[0].x, 2);
    EXPECT_EQ(app.mFounded[1].x, 3);
    // The cities made for the launches that failed are off their tiles.
    EXPECT_EQ(region.GetCity(2, 0), nullptr);
    EXPECT_EQ(region.GetCity(3, 0), nullptr);
}

// A region that notes the cities moved onto it when a test lets it.
class cMovingRegion : public cFakeRegion
{
public:
    bool MoveCity(cIVQMRegion* source, cIVQMRegionalCity* city, int x, int z) override
    {
        cJXString name;
        city->GetCityName(name);
        // The move is written down but not carried out: the city stays in its source region and
        // the holders of this region do not change.
        mMoved.push_back({source, name.ToChar(), x, z});
        return mbMoves;
    }
    struct tMove
    {
        cIVQMRegion* source;
        std::string name;
        int x, z;
        // Compares the source by address, so a test can tell which region object the city came
        // from and not merely that the name matches.
        bool operator==(const tMove&) const = default;
    };
    std::vector<tMove> mMoved;
    bool mbMoves = true;
};

// A screen whose player picks the city given, noting whether an import was
// under way while asked.
class cImportingScreen : public cTilesScreen
{
public:
    using cTilesScreen::cTilesScreen;
    bool ChooseCityToImport(int32 side, int32& regionIndex, int32& x, int32& y, cJXString& path) override
    {
        // The flag is read during the call, since the import has ended by the time the test can
        // look.
        mAsked.push_back({side, IsImportInProgress()});
        if (!mbChooses)
            return false;
        // These values lead to "Far Town", which the fixture places at (5, 6) of the nation's
        // region. Index 0 stands for that region.
        regionIndex = 0;
        x = 5;
        y = 6;
        path.Resize(0);
        return true;
    }
    std::vector<std::pair<int32, bool>> mAsked;
    bool mbChooses = true;

protected:
    ~cImportingScreen() override = default;
};

struct RegionScreenImport : RegionScreenTiles
{
    void SetUp() override
    {
        RegionScreenTiles::SetUp();
        Found(nation.mRegion, 5, 6, "Far Town");
        // The nation and the tiles are in place before the screen is added, so the view finds its
        // tiles when it starts.
        app.mpNation = &nation;
        target.mLocations = kTiles;
        target.mBoundingRect = {0, 0, 3, 2};
        importing = new cImportingScreen(target);
        // The reference in screen keeps the object alive. The plain pointer importing only gives
        // access to the members a cVQMWinRegionScreen does not have.
        screen = importing;
        ASSERT_TRUE(main->ChildAdd(screen));
        nVQMUI::SetDialogProvider(&dialogs);
    }
    void TearDown() override
    {
        // The provider is a member of this fixture, so the global pointer to it is dropped before
        // the fixture is destroyed.
        nVQMUI::SetDialogProvider(nullptr);
        app.mpNation = nullptr;
        RegionScreenTiles::TearDown();
    }
    // Gives the tile a square picture and selects it with the pointer over it.
    void SelectTile(size_t index)
    {
        cVQMWinRegionView* view = screen->GetRegionView();
        // The index counts in the view's list of cities. Index 0 is the medium tile at (0, 0),
        // which is where the tests put "Home".
        cVQMRegionViewCity& record = *view->GetCities()[index];
        record.mpImage = VQMMakeARGBImage(50, 50);
        cJXAutoRefCount<cIHBBuffer> mask = VQMMakeARGBImage(50, 50);
        mask->Fill(0xFF, nullptr);
        VQMCreateSpanList(mask, 0, record.mShapeSpans, false);
        screen->HBPaint();
        cJXRect rect;
        view->GetRegionScreenRect(record, rect);
        // The picture is 50 pixels square, so an offset of 25 from its corner is its middle, well
        // inside the spans just made.
        view->SelectCity(rect.left + 25, rect.top + 25);
        ASSERT_EQ(view->GetSelectedCity(), &record);
    }
    // The first number is the notification the panels fixture names kActivated, the second the ID
    // of the command. Calling the screen directly needs no button to exist.
    void Import() { screen->HBOnCommand(0x287259F6, 0x4A560002); }

    cMovingRegion target;
    cFakeNation nation;
    cScriptedDialogs dialogs;
    cImportingScreen* importing = nullptr;
};

TEST_F(RegionScreenImport, TheChosenCityOfAnotherRegionMovesOntoTheSelectedTile)
{
    // A failed ASSERT inside SelectTile only leaves SelectTile. The wrapper ends this test as
    // well, so the selected city is not dereferenced when it may be null.
    ASSERT_NO_FATAL_FAILURE(SelectTile(0));
    const cVQMRegionViewCity& tile = *screen->GetRegionView()->GetSelectedCity();
    Import();
    // Asked for a city of the tile's size while the import held the game.
    ASSERT_EQ(importing->mAsked.size(), 1u);
    // The tile's exponent is 1, so the player is asked for a city of side 1 << 1 = 2.
    EXPECT_EQ(importing->mAsked[0], (std::pair<int32, bool>{1 << tile.mSizeExponent, true}));
    EXPECT_FALSE(cVQMWinRegionScreen::IsImportInProgress());
    EXPECT_EQ(target.mMoved,
              (std::vector<cMovingRegion::tMove>{{&nation.mRegion, "Far Town", tile.mTileX, tile.mTileZ}}));
    EXPECT_TRUE(dialogs.mShown.empty()) << "an empty tile needs no question";
}

// The question about the present city comes before the choice of a new one, so a decline means the
// player is never asked to choose. A cancel in the chooser must end the import as well, or the
// flag would stay set for later imports.
TEST_F(RegionScreenImport, ATileWithACityAsksFirstAndADeclineOrACancelMovesNothing)
{
    Found(target, 0, 0, "Home");
    ASSERT_NO_FATAL_FAILURE(SelectTile(0));
    dialogs.mConfirm = false;
    Import();
    EXPECT_EQ(dialogs.mShown.size(), 1u);
    EXPECT_TRUE(importing->mAsked.empty());
    dialogs.mConfirm = true;
    importing->mbChooses = false;
    Import();
    EXPECT_EQ(importing->mAsked.size(), 1u);
    EXPECT_TRUE(target.mMoved.empty());
    EXPECT_FALSE(cVQMWinRegionScreen::IsImportInProgress());
}

// Played, a city whose file does not load is named to the player with the
// reason, and nothing takes its place; an empty tile whose new city does
// not start is left empty.
TEST_F(RegionScreenImport, APlayedCityThatDoesNotOpenIsToldAndNothingTakesItsPlace)
{
    Found(target, 0, 0, "Home");
    const cJXString path("/saved/City - Home.vqm");
    (*target.GetCity(0, 0))->SetCitySaveFilePath(path);
    ASSERT_NO_FATAL_FAILURE(SelectTile(0));
    screen->HBOnCommand(0x287259F6, Screen::kPlayCityCommand);
    EXPECT_EQ(app.mLoaded, (std::vector<std::string>{path.ToChar()}));
    EXPECT_TRUE(app.mFounded.empty());
    ASSERT_EQ(dialogs.mShown.size(), 1u);
    // The player sees the file's name in quotes, followed by the reason the application gave for
    // the failure.
    EXPECT_NE(dialogs.mShown[0].find("\"City - Home.vqm\""), std::string::npos) << dialogs.mShown[0];
    EXPECT_NE(dialogs.mShown[0].find("its records do not read"), std::string::npos) << dialogs.mShown[0];
    // The city whose file failed stays on its tile, unlike a city made just for a launch, which is
    // removed when that launch fails.
    ASSERT_NE(target.GetCity(0, 0), nullptr);
    EXPECT_FALSE(screen->InSelectionMode());

    app.mbNewCityOpens = false;
    ASSERT_NO_FATAL_FAILURE(SelectTile(1));
    const cVQMRegionViewCity& empty = *screen->GetRegionView()->GetSelectedCity();
    screen->HBOnCommand(0x287259F6, Screen::kPlayCityCommand);
    ASSERT_EQ(app.mFounded.size(), 1u);
    EXPECT_EQ(target.GetCity(empty.mTileX, empty.mTileZ), nullptr) << "the tile keeps no city";
    EXPECT_EQ(dialogs.mShown.size(), 1u) << "a city without a file has nothing to tell";
}

// A signpost's play button reports as buttons do, in a command message to
// the screen, which plays the selected tile as a double click does.
TEST_F(RegionScreenImport, ThePlayButtonsMessageOpensTheSelectedTilesCity)
{
    Found(target, 0, 0, "Home");
    const cJXString path("/saved/City - Home.vqm");
    (*target.GetCity(0, 0))->SetCitySaveFilePath(path);
    ASSERT_NO_FATAL_FAILURE(SelectTile(0));
    // DoMessage only reads from this message as far as the test depends on it, so one object
    // serves for both tiles. The button's ID travels in the third field.
    cHBMessage pressed{cHBMessage::Command, cHBMessage::kStandardNotification, Screen::kPlayCityCommand, 0};
    EXPECT_TRUE(screen->DoMessage(pressed));
    EXPECT_EQ(app.mLoaded, (std::vector<std::string>{path.ToChar()}));

    ASSERT_NO_FATAL_FAILURE(SelectTile(1));
    const cVQMRegionViewCity& empty = *screen->GetRegionView()->GetSelectedCity();
    EXPECT_TRUE(screen->DoMessage(pressed));
    ASSERT_EQ(app.mFounded.size(), 1u);
    // The second press goes to a tile without a city, where playing means founding one, so the
    // application gets a new city request and no file.
    EXPECT_EQ(app.mFounded[0].x, empty.mTileX);
}

// The panels as a layout would leave them on the screen: three panels with
// a button each, the legends, and a panel of the map modes, labels and
// grid, with the preferences the screen keeps them in.
class cPanelApp : public cLaunchApp
{
public:
    VQMPreferences* GetPreferences() override { return &mPreferences; }
    VQMPreferences mPreferences;
};

// The arrays are matched by index: button i opens panel i, and map mode button i selects mode i.
// The mode, labels and grid buttons all sit in panel 1, under the screen's child, so they are
// found by recursive search.
struct RegionScreenPanels : RegionScreenTiles
{
    static constexpr uint32 kPanelIDs[] = {0x09EBEE45, 0xEA54DF28, 0x09EBEE60};
    static constexpr uint32 kPanelButtons[] = {0x09EBF2BD, 0x09EBF2C8, 0x09EBF2C3};
    static constexpr uint32 kMapModeButtons[] = {0xABA290E1, 0xCBA290EC, 0xABA290F6};
    static constexpr uint32 kLegendIDs[] = {0x0BB0F5E7, 0x6BB92BCA};
    static constexpr uint32 kLabelsButton = 0xCA5CFEE2;
    static constexpr uint32 kGridButton = 0xEA5A96E6;
    static constexpr uint32 kActivated = 0x287259F6;
    static constexpr uint32 kChanged = 0x287259F7;

    void SetUp() override
    {
        RegionScreenTiles::SetUp();
        // Takes over from the base fixture's application before the screen is shown, since the
        // screen reads its preferences while starting. The base TearDown clears the global again.
        WL::spVQM = &panelApp;
        panelApp.mPreferences.mRegionViewOption1 = 0;
        panelApp.mPreferences.mRegionViewOption2 = 1;
        // There is no map mode 7: the three mode buttons stand for 0 to 2. The tests use it to see
        // an out of range value fall back to 0.
        panelApp.mPreferences.mRegionViewOption3 = 7;
        Show();
        cIHBWin* buttons = Add(*screen, new cHBWin, 0x6A91DC16);
        for (uint32 id : kPanelButtons)
            Add(*buttons, new cHBWinBtn, id);
        for (uint32 id : kPanelIDs)
            Add(*screen, new cHBWin, id);
        for (uint32 id : kMapModeButtons)
            Add(*screen->GetChildWindowFromID(kPanelIDs[1]), new cHBWinBtn, id);
        Add(*screen->GetChildWindowFromID(kPanelIDs[1]), new cHBWinBtn, kLabelsButton);
        Add(*screen->GetChildWindowFromID(kPanelIDs[1]), new cHBWinBtn, kGridButton);
        for (uint32 id : kLegendIDs)
            Add(*screen, new cHBWin, id);
        // Called after the windows have been added, because it works on the windows it finds below
        // the screen by their IDs.
        screen->LoadGUI();
    }
    static cIHBWin* Add(cIHBWin& parent, cIHBWin* child, uint32 id)
    {
        // The ID is set before the window joins its parent, so it can be looked up from the moment
        // it is a child.
        child->SetID(id);
        parent.ChildAdd(child);
        return child;
    }
    bool Checked(uint32 id) const
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        // A button that is not found reads as unchecked, because the search result is tested
        // before the pointer is used.
        return screen->GetChildAsRecursive(id, cIHBWinBtn::kIID, button.AsPPVoidParam()) &&
               button->IsChecked();
    }
    bool Shown(uint32 id) const { return screen->GetChildWindowFromIDRecursive(id)->IsVisible(); }
    std::vector<bool> PanelButtons() const
    {
        std::vector<bool> checked;
        for (uint32 id : kPanelButtons)
            checked.push_back(Checked(id));
        return checked;
    }

    cPanelApp panelApp;
};

TEST_F(RegionScreenPanels, APanelsButtonShowsItAloneAndPressedAgainHidesIt)
{
    // The panels wait hidden, and their buttons report to the screen.
    for (uint32 id : kPanelIDs)
        EXPECT_FALSE(Shown(id));
    EXPECT_EQ(screen->GetChildWindowFromIDRecursive(kPanelButtons[0])->GetNotificationTarget(), screen);
    screen->HBOnCommand(kActivated, kPanelButtons[1]);
    EXPECT_EQ(screen->GetShownPanel(), 1);
    EXPECT_TRUE(Shown(kPanelIDs[1]));
    // No button was really pressed, as HBOnCommand was called directly. The check marks seen here
    // were therefore set by the screen, which keeps them in step with the shown panel.
    EXPECT_EQ(PanelButtons(), (std::vector<bool>{false, true, false}));
    screen->HBOnCommand(kActivated, kPanelButtons[2]);
    EXPECT_FALSE(Shown(kPanelIDs[1]));
    EXPECT_TRUE(Shown(kPanelIDs[2]));
    screen->HBOnCommand(kActivated, kPanelButtons[2]);
    // No panel is shown as -1, since 0 is the index of the first panel.
    EXPECT_EQ(screen->GetShownPanel(), -1);
    EXPECT_FALSE(Shown(kPanelIDs[2]));
    EXPECT_EQ(PanelButtons(), (std::vector<bool>{false, false, false}));
}

TEST_F(RegionScreenPanels, TheMapModesLabelsAndGridStartFromThePreferencesAndAreKeptThere)
{
    cVQMWinRegionView* view = screen->GetRegionView();
    // A stored map mode out of range reads as the plain map, without legend.
    EXPECT_EQ(view->GetMapMode(), 0);
    EXPECT_TRUE(Checked(kMapModeButtons[0]));
    EXPECT_FALSE(Shown(kLegendIDs[0]));
    EXPECT_FALSE(view->GridEnabled());
    EXPECT_FALSE(Checked(kGridButton));
    EXPECT_TRUE(view->LabelsEnabled());
    EXPECT_TRUE(Checked(kLabelsButton));

    screen->HBOnCommand(kActivated, kMapModeButtons[2]);
    EXPECT_EQ(view->GetMapMode(), 2);
    // The choice is written to the preferences at once, replacing the stored 7, so it does not
    // depend on the screen being closed.
    EXPECT_EQ(panelApp.mPreferences.mRegionViewOption3, 2);
    EXPECT_FALSE(Checked(kMapModeButtons[0]));
    EXPECT_TRUE(Checked(kMapModeButtons[2]));
    EXPECT_TRUE(Shown(kLegendIDs[0]));
    EXPECT_FALSE(Shown(kLegendIDs[1]));
    // The second legend takes the first one's place.
    screen->HBOnCommand(kActivated, 0xEBB91356);
    // No window with that ID was added, so the switch works from the command alone. At most one of
    // the two legends is visible at a time, and going back to mode 0 hides whichever was shown.
    EXPECT_FALSE(Shown(kLegendIDs[0]));
    EXPECT_TRUE(Shown(kLegendIDs[1]));
    screen->HBOnCommand(kActivated, kMapModeButtons[0]);
    EXPECT_FALSE(Shown(kLegendIDs[1]));

    cJXAutoRefCount<cIHBWinBtn> labels, grid;
    ASSERT_TRUE(screen->GetChildAsRecursive(kLabelsButton, cIHBWinBtn::kIID, labels.AsPPVoidParam()));
    // Reporting a command does not press the button, so the test changes the check mark first, as
    // a press would have done.
    labels->SetChecked(false);
    screen->HBOnCommand(kActivated, kLabelsButton);
    EXPECT_FALSE(view->LabelsEnabled());
    EXPECT_EQ(panelApp.mPreferences.mRegionViewOption2, 0);

    ASSERT_TRUE(screen->GetChildAsRecursive(kGridButton, cIHBWinBtn::kIID, grid.AsPPVoidParam()));
    grid->SetChecked(true);
    // The grid follows its button's change, not its activation.
    screen->HBOnCommand(kActivated, kGridButton);
    EXPECT_FALSE(view->GridEnabled());
    screen->HBOnCommand(kChanged, kGridButton);
    EXPECT_TRUE(view->GridEnabled());
    EXPECT_EQ(panelApp.mPreferences.mRegionViewOption1, 1);
}
} // namespace

namespace
{
// For 4 tiles the side must be 4 * 64 + 1 = 257, and both sides are checked. The check itself
// shows the error dialog, so the three misfits leave three dialogs and the fitting map none.
TEST(RegionScreenGeneration, AHeightMapFitsOnlyAtSixtyFourPixelsATilePlusOne)
{
    cScriptedDialogs dialogs;
    nVQMUI::SetDialogProvider(&dialogs);
    const struct
    {
        int32 width, height;
        bool fits;
    } kCases[] = {{257, 257, true}, {258, 257, false}, {257, 256, false}, {256, 257, false}};
    for (const auto& c : kCases)
        EXPECT_EQ(cVQMWinRegionScreen::RegionBitmapFits(c.width, c.height, 4, 4), c.fits) << c.width;
    nVQMUI::SetDialogProvider(nullptr);
    ASSERT_EQ(dialogs.mShown.size(), 3u);
    EXPECT_EQ(dialogs.mShown[0],
              "Region generation error|Region bitmap size is incorrect -- 258x257, should be 257x257");
}

// The height map picked in the loader: grey levels by column.
struct RegionScreenMaps : RegionScreenTiles
{
    void SetUp() override
    {
        RegionScreenTiles::SetUp();
        WL::spGF = factory;
        nVQMUI::SetDialogProvider(&dialogs);
        // Must be a writable array, because mkdtemp replaces the six X characters in place. The
        // folder's name is then read back from it.
        char pattern[] = "/tmp/qm_regionmap_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        nVQMUI::SetDialogProvider(nullptr);
        WL::spGF = nullptr;
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not keep the base TearDown from running.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        RegionScreenTiles::TearDown();
    }
    void PickAMap(uint32 width, uint32 height)
    {
        cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
        ASSERT_TRUE(image->Init(width, height, {cHBBufferColorType::kColorType8888, 32}));
        // The multiplication copies the column number into all three colour channels: column 128
        // becomes 0xFF808080. The grey starts over at column 256 and does not depend on the row,
        // so it tells a tile's column but not its row.
        for (uint32 y = 0; y < height; ++y)
            for (uint32 x = 0; x < width; ++x)
                image->SetPixel(x, y, 0xFF000000u | (x % 256) * 0x010101u);
        // Each call writes the same file, so the second map replaces the first. The scripted file
        // dialog then hands this path to the screen as the player's pick.
        const std::string path = folder + "/map.bmp";
        ASSERT_TRUE(factory->SaveToFile(cJXString(path.c_str()), image, 100));
        dialogs.mBrowseResult = 1;
        dialogs.mSelection = path;
    }

    // Declared ahead of the factory, and therefore set up before it and torn down after it.
    const cScopedImageCodecs codecs;
    cJXAutoRefCount<cHBPictavoFactory> factory{new cHBPictavoFactory};
    cScriptedDialogs dialogs;
    std::string folder;
};

TEST_F(RegionScreenMaps, AMapOfTheWrongSizeChangesNothingAndTheRightOneFoundsEveryTileFromItsSquare)
{
    Show();
    // Four tiles across and six down, the large one reaching row 5.
    PickAMap(258, 385);
    // 4 * 64 + 1 = 257 columns and 6 * 64 + 1 = 385 rows are needed. The width is one pixel too
    // large, so the run stops at the error, before any city is founded.
    screen->MakeWholeRegion();
    EXPECT_TRUE(app.mFounded.empty());
    ASSERT_EQ(dialogs.mShown.size(), 1u);
    EXPECT_EQ(dialogs.mShown[0],
              "Region generation error|Region bitmap size is incorrect -- 258x385, should be 257x385");

    dialogs.mShown.clear();
    PickAMap(257, 385);
    screen->MakeWholeRegion();
    EXPECT_TRUE(app.mFounded.empty()) << "nothing happens before the player confirms";
    dialogs.mConfirm = true;
    screen->MakeWholeRegion();
    // One city for each of the four tiles, requested in the order of kTiles. The checks below rely
    // on this: entry 1 is the small tile at x 2 and entry 3 the large one.
    ASSERT_EQ(app.mFounded.size(), kTiles.size());
    // Each city's ground is its own square of the map, 64 pixels a tile.
    ASSERT_EQ(app.mHeights.size(), kTiles.size());
    EXPECT_EQ(app.mHeights[1], (std::pair<uint32, uint32>{64, 128}))
        << "the small tile at x 2 starts at column 128";
    // The large tile is 4 * 64 = 256 pixels wide and starts at column 0, hence grey 0.
    EXPECT_EQ(app.mHeights[3], (std::pair<uint32, uint32>{256, 0})) << "the large tile at x 0";
    EXPECT_EQ(app.mSaved, kTiles.size());
    // The shared specification is left without a height field, so a city founded later does not
    // start on the last square of this map.
    EXPECT_EQ(app.GetNewCitySpecification()->mpHeightFieldBuffer, nullptr);
}
} // namespace
