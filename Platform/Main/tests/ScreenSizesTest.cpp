#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

// The game on a display of 1280 x 800 (16:10), whose shape none of the
// old standard sizes has: windows of any size, full screen at the display's
// own size and at a chosen one, and where the pointer lands after a size
// change.
namespace
{
constexpr int kDisplayWidth = 1280;
constexpr int kDisplayHeight = 800;
// The view puts its control panel at its bottom edge, 11 pixels of it
// below, 5 pixels in from the left.
constexpr int kPanelInset = 5;
constexpr int kPanelBelow = 11;
// The control panel's options tab, whose panel of four buttons opens at the
// view's top left in place of the landscape panel of two: the rows below
// the landscape panel's fill with its buttons.
constexpr uint32 kOptionsTab = 0x8988BC94;
const cJXRect kOptionsPanelRows{12, GameDataFolder::kPanelTop + 82, 140, GameDataFolder::kPanelTop + 117};
// A panel or dialog that opens changes most of its area.
constexpr double kOpenedShare = 0.5;
// Scaling blends the colours of a few pixels at an edge.
constexpr int kEdgeTolerance = 3;

// The smallest rectangle holding every pixel of the control panel's face
// colour: the panel's own shape, whatever scale it is drawn at.
cJXRect PanelFace(const cX11Window::Picture& screen)
{
    cJXRect face{screen.width, screen.height, -1, -1};
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (screen.At(x, y) == GameDataFolder::kControlPanelRGB)
            {
                face.left = std::min(face.left, x);
                face.top = std::min(face.top, y);
                face.right = std::max(face.right, x + 1);
                face.bottom = std::max(face.bottom, y + 1);
            }
    return face;
}

bool ShowsPanel(const cX11Window::Picture& screen)
{
    return screen.width > 0 && PanelFace(screen).Width() > 0;
}

// Where the game's frame of that size lies in the window: as large as
// fits, its shape kept, centred.
struct sPlacedFrame
{
    double x = 0, y = 0, scale = 1;

    cJXRect ToWindow(const cJXRect& game) const
    {
        return {int32(std::lround(x + game.left * scale)), int32(std::lround(y + game.top * scale)),
                int32(std::lround(x + game.right * scale)), int32(std::lround(y + game.bottom * scale))};
    }
};

sPlacedFrame Placed(int gameWidth, int gameHeight, int windowWidth, int windowHeight)
{
    const double scale = std::min(double(windowWidth) / gameWidth, double(windowHeight) / gameHeight);
    return {(windowWidth - gameWidth * scale) / 2, (windowHeight - gameHeight * scale) / 2, scale};
}

// The control panel's options tab in game pixels.
cJXRect OptionsTab(int gameHeight)
{
    const auto tabs = GameDataFolder::ControlPanelTabs();
    const auto options = std::ranges::find(tabs, kOptionsTab, &GameDataFolder::sPanelButton::id);
    const cJXRect tab = GameDataFolder::ControlPanelTabArea(size_t(options - tabs.begin()));
    const int top = gameHeight + kPanelBelow - GameDataFolder::kControlPanelHeight;
    return {kPanelInset + tab.left, top + tab.top, kPanelInset + tab.right, top + tab.bottom};
}

cJXRect GameDialog(int gameWidth, int gameHeight, int dialogHeight)
{
    return DialogOnScreen(cX11Window::Picture{gameWidth, gameHeight, {}}, GameDataFolder::kDialogWidth,
                          dialogHeight);
}

class ScreenSizesTest : public GameOnANewCityTest
{
protected:
    void ClickIn(const cJXRect& area)
    {
        const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
        mWindow.Move(x, y, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        mWindow.Button(Button1, true, x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        mWindow.Button(Button1, false, x, y);
    }

    cX11Window::Picture GrabWhen(bool (*shows)(const cX11Window::Picture&))
    {
        return GrabUntil(mWindow, shows, std::chrono::seconds(20));
    }

    // The screen once most of the area looks changed from before, or after
    // the timeout; whether it changed.
    bool ChangesMostOf(const cX11Window::Picture& before, const cJXRect& area, const std::string& step)
    {
        const cX11Window::Picture after = GrabUntil(
            mWindow,
            [&](const cX11Window::Picture& shown)
            { return ChangedShare(before, shown, area) >= kOpenedShare; },
            std::chrono::seconds(15));
        Save(after, step);
        return ChangedShare(before, after, area) >= kOpenedShare;
    }

    // The options tab clicked where the game's frame shows it; whether its
    // panel opened where the frame shows that.
    bool OptionsTabOpensItsPanel(const sPlacedFrame& frame, int gameHeight, const std::string& step)
    {
        const cX11Window::Picture before = mWindow.Grab();
        ClickIn(frame.ToWindow(OptionsTab(gameHeight)));
        return ChangesMostOf(before, frame.ToWindow(kOptionsPanelRows), step);
    }

    // The quit question answered Don't save where the frame shows it.
    void QuitThroughTheDialogOf(const sPlacedFrame& frame, int gameWidth, int gameHeight)
    {
        const cX11Window::Picture before = mWindow.Grab();
        const cJXRect gameDialog = GameDialog(gameWidth, gameHeight, GameDataFolder::kLeaveDialogHeight);
        const cJXRect dialog = frame.ToWindow(gameDialog);
        const cJXRect button = GameDataFolder::LeaveDialogButtonArea(QuitDialog::kDontSave);
        mWindow.RequestClose();
        EXPECT_TRUE(ChangesMostOf(before, dialog, "quit-dialog")) << "the quit question did not show";
        ClickIn(frame.ToWindow({gameDialog.left + button.left, gameDialog.top + button.top,
                                gameDialog.left + button.right, gameDialog.top + button.bottom}));
        ExpectACleanEnd("the click missed Don't save");
    }

    void ExpectACleanEnd(const char* otherwise)
    {
        EXPECT_TRUE(mGame->ReadUntil("", kGameEndTimeout)) << otherwise << "\n" << mGame->Output();
        EXPECT_EQ(mGame->Wait(), 0) << mGame->Output();
        for (const char* report : {"Sanitizer", "runtime error:"})
            EXPECT_EQ(mGame->Output().find(report), std::string::npos) << report << "\n" << mGame->Output();
    }
};
} // namespace

// A window the window manager makes 20 rows lower than the game shows the
// game's whole picture fitted into it, its shape kept: the pointer follows
// the picture.
TEST_F(ScreenSizesTest, AWindowOf960By600ShowsTheCityAndAnswersTheTabDrawnAfterAResize)
{
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity({"-r960x600"}));
    const cX11Window::Picture shown = GrabWhen(ShowsPanel);
    Save(shown, "window-960x600");
    ASSERT_EQ(shown.width, 960) << mGame->Output();
    ASSERT_EQ(shown.height, 600);
    EXPECT_TRUE(ShowsGrass(shown.At(shown.width / 2, shown.height / 2)));
    const cJXRect face = PanelFace(shown);
    EXPECT_NEAR(face.left, kPanelInset, 1);
    EXPECT_EQ(face.bottom, shown.height) << "the panel sits at the view's bottom edge, unscaled";

    // The window's old pixels stay until the game draws again.
    mWindow.Resize(960, 580);
    const sPlacedFrame fitted = Placed(960, 600, 960, 580);
    const cJXRect fittedFace = fitted.ToWindow(face);
    const auto showsFitted = [&](const cX11Window::Picture& picture)
    {
        const cJXRect now = PanelFace(picture);
        return picture.height == 580 && std::abs(now.top - fittedFace.top) <= kEdgeTolerance &&
               std::abs(now.left - fittedFace.left) <= kEdgeTolerance;
    };
    const cX11Window::Picture lower = GrabUntil(mWindow, showsFitted, std::chrono::seconds(20));
    Save(lower, "window-960x580");
    ASSERT_EQ(lower.height, 580);
    ASSERT_TRUE(showsFitted(lower)) << "the game's picture is not fitted into the window: the panel is at "
                                    << PanelFace(lower).left << ", " << PanelFace(lower).top << ", not "
                                    << fittedFace.left << ", " << fittedFace.top;
    EXPECT_NEAR(PanelFace(lower).bottom, fittedFace.bottom, kEdgeTolerance)
        << "the picture's bottom rows show";
    EXPECT_TRUE(OptionsTabOpensItsPanel(fitted, 600, "tab-after-resize"))
        << "the options tab of the fitted picture did not answer the click";
    QuitThroughTheDialogOf(fitted, 960, 600);
}

// A size the game otherwise takes for no size chosen opens when the
// command line asks for it, rather than the largest window.
TEST_F(ScreenSizesTest, AWindowOf640By480OpensWhenAskedFor)
{
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity({"-r640x480"}));
    const cX11Window::Picture shown = GrabWhen(ShowsPanel);
    Save(shown, "window-640x480");
    EXPECT_EQ(shown.width, 640) << mGame->Output();
    EXPECT_EQ(shown.height, 480);
    EXPECT_EQ(PanelFace(shown).bottom, shown.height) << "drawn at its own size, unscaled";
    QuitThroughTheDialogOf({0, 0, 1}, shown.width, shown.height);
}

// Full screen at a chosen size of another shape: bars beside, the shape
// kept, the pointer where the picture is; the plain start after it shows
// the display's own size again, unscaled.
TEST_F(ScreenSizesTest, FullScreenKeepsAChosenSizesShapeAndThePlainStartAfterItIsTheDisplaysOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity({"-r800x600"}, false));
    const cX11Window::Picture chosen = GrabWhen(ShowsPanel);
    Save(chosen, "full-screen-800x600");
    ASSERT_EQ(chosen.width, kDisplayWidth);
    ASSERT_EQ(chosen.height, kDisplayHeight);
    const sPlacedFrame frame = Placed(800, 600, kDisplayWidth, kDisplayHeight);
    for (const int y : {10, kDisplayHeight / 2, kDisplayHeight - 10})
    {
        EXPECT_EQ(chosen.At(int(frame.x) - 2, y), 0u) << "the bar on the left, row " << y;
        EXPECT_EQ(chosen.At(kDisplayWidth - int(frame.x) + 1, y), 0u) << "the bar on the right, row " << y;
    }
    const cJXRect scaledFace = PanelFace(chosen);
    EXPECT_TRUE(OptionsTabOpensItsPanel(frame, 600, "tab-in-full-screen-800x600"));
    QuitThroughTheDialogOf(frame, 800, 600);

    // Without a size, on a new city so that its panel shows.
    ASSERT_NO_FATAL_FAILURE(StartTheGameOnANewCity({}, false));
    const cX11Window::Picture own = GrabWhen(ShowsPanel);
    Save(own, "full-screen-plain-start");
    ASSERT_EQ(own.width, kDisplayWidth);
    const cJXRect face = PanelFace(own);
    EXPECT_NEAR(face.left, kPanelInset, 1) << "drawn at the display's own size, not scaled";
    EXPECT_EQ(face.bottom, kDisplayHeight);
    // The chosen size's panel is the same panel at 4/3 its size both ways.
    EXPECT_NEAR(scaledFace.Width(), face.Width() * frame.scale, kEdgeTolerance);
    EXPECT_NEAR(scaledFace.Height(), face.Height() * frame.scale, kEdgeTolerance);
    EXPECT_TRUE(OptionsTabOpensItsPanel({0, 0, 1}, kDisplayHeight, "tab-in-full-screen"));
    QuitThroughTheDialogOf({0, 0, 1}, kDisplayWidth, kDisplayHeight);
}

// Arguments that name no city lead past the start picture to the region,
// whose ground reaches into every quarter of the window (clouds drift over
// parts of it).
TEST_F(ScreenSizesTest, AStartWithoutACityShowsTheRegionAcrossTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartTheGame({}));
    const cX11Window::Picture region = GrabWhen(RegionOnScreen::ShowsTheRegion);
    Save(region, "region");
    ASSERT_TRUE(RegionOnScreen::ShowsTheRegion(region)) << mGame->Output();
    const int halfWidth = region.width / 2, halfHeight = region.height / 2;
    for (const auto& [left, top] :
         {std::pair{0, 0}, {halfWidth, 0}, {0, halfHeight}, {halfWidth, halfHeight}})
    {
        long ground = 0;
        for (int y = top; y < top + halfHeight; ++y)
            for (int x = left; x < left + halfWidth; ++x)
                ground += RegionOnScreen::IsGround(region.At(x, y)) ? 1 : 0;
        EXPECT_GT(ground, long(halfWidth) * halfHeight / 20) << "the quarter at " << left << ", " << top;
    }
    QuitDialog::CloseAndAnswer(mWindow, *mGame, QuitDialog::kDontSave);
    ExpectACleanEnd("the game did not end from the region");
}
