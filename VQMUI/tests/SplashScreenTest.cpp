#include "HBFrame/Graphic/KorGL/tests/TestGraphicSystem2.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/SDLTimerSubsystem.h"
#include "VQM000App/CityView/Window/cIVQMGameWindow.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Screens/cVQMWinSplashScreen.h"

#include <chrono>

namespace
{
// The game window as the splash sees it: it counts the region screens asked.
class cCountingGameWindow : public cIVQMGameWindow
{
public:
    cIHBWin* AsIHBWin() override { return nullptr; }
    cIVQMView3DWin* View3D() override { return nullptr; }
    uint32 GetFrameCount() const override { return 0; }
    float GetFrameRate() const override { return 0; }
    uint32 GetProgressFrameCount() const override { return 0; }
    uint32 GetProgressMiddleColour() const override { return 0; }
    bool ReplaceWithRegionScreen() override
    {
        ++mRegionScreens;
        return false;
    }
    int mRegionScreens = 0;
};

// A splash that counts how often it asks to be painted again.
class cCountedSplash : public cVQMWinSplashScreen
{
public:
    bool InvalidateSelf() override
    {
        ++mInvalidations;
        return cVQMWinSplashScreen::InvalidateSelf();
    }
    int mInvalidations = 0;
};

// A splash under the test bed's noting window, with message server 2 and
// the game window in place and its timer fired by hand.
struct SplashScreen : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        ASSERT_TRUE(server2->Init());
        WL::spMS2 = server2;
        WL::spWinVQMApp = &game;
        // Made once the window manager runs, which knows its windows.
        splash = new cCountedSplash;
        ASSERT_TRUE(parent->ChildAdd(splash));
    }
    void TearDown() override
    {
        parent->ChildDelete(splash);
        WL::spMS2 = nullptr;
        WL::spWinVQMApp = nullptr;
        server2->Shutdown();
        ControlTestBed::TearDown();
    }
    cManualTimer& Timer() { return *static_cast<cManualTimer*>(splash->GetTransitionTimer()); }
    // What the main thread does with the posted messages.
    void Drain() { server2->OnTick(1); }

    cJXAutoRefCount<cHBMessageServer2> server2{new cHBMessageServer2};
    cCountingGameWindow game;
    cJXAutoRefCount<cCountedSplash> splash;
};
} // namespace

TEST_F(SplashScreen, TheRegionScreenIsAskedForThreeSecondsAfterTheFirstPaint)
{
    EXPECT_FALSE(Timer().IsRunning());
    splash->HBPaint();
    splash->HBPaint();
    ASSERT_TRUE(Timer().IsRunning());
    EXPECT_EQ(Timer().mPeriod, cVQMWinSplashScreen::kTransitionDelayMs);
    EXPECT_EQ(Timer().mStarts, 1);
    ASSERT_TRUE(Timer().Fire());
    // The timer thread only posts; the main thread makes the change.
    EXPECT_EQ(game.mRegionScreens, 0);
    Drain();
    EXPECT_EQ(game.mRegionScreens, 1);
    EXPECT_FALSE(Timer().IsRunning());
}

TEST_F(SplashScreen, AClickAsksAtOnceAndStopsTheTimer)
{
    splash->HBPaint();
    EXPECT_FALSE(splash->HBOnMouseDownL(10, 10, 0));
    EXPECT_FALSE(Timer().IsRunning());
    Drain();
    EXPECT_EQ(game.mRegionScreens, 1);
}

TEST_F(SplashScreen, AShutDownSplashGetsNoQueuedTransition)
{
    splash->HBOnMouseDownL(10, 10, 0);
    parent->ChildDelete(splash);
    Drain();
    EXPECT_EQ(game.mRegionScreens, 0);
}

TEST_F(SplashScreen, ATransitionPostedForAnotherSplashLeavesThisOneAlone)
{
    cJXAutoRefCount<cCountedSplash> other(new cCountedSplash);
    other->HBOnMouseDownL(10, 10, 0);
    Drain();
    EXPECT_EQ(game.mRegionScreens, 0);
    splash->HBOnMouseDownL(10, 10, 0);
    Drain();
    EXPECT_EQ(game.mRegionScreens, 1);
}

TEST_F(SplashScreen, KeysGoToTheParentAsKeyDownMessages)
{
    parent->mMessages.clear();
    EXPECT_TRUE(splash->HBOnKeyDown(0x41, 2));
    ASSERT_FALSE(parent->mMessages.empty());
    const cHBMessage& sent = parent->mMessages.back();
    EXPECT_EQ(sent.mType, cVQMWinSplashScreen::kKeyDownMessage);
    EXPECT_EQ(sent.mData1, 0x41u);
    EXPECT_EQ(sent.mData2, 2u);
}

TEST_F(SplashScreen, EveryInvalidationFromOutsideGivesTwoPaints)
{
    for (int paint = 0; paint < 4; ++paint)
        splash->HBPaint();
    EXPECT_EQ(splash->mInvalidations, 2);
}

// The splash's timer is SDL's, which calls back on its own thread.
struct SplashScreenOnSDLTimers : SplashScreen
{
    void SetUp() override
    {
        HBWinCallbackTimers::Set(nullptr);
        SplashScreen::SetUp();
    }

    SDLTimerSubsystem sdlTimers;
};

// The timer thread only posts and leaves the splash's count to this thread,
// which takes and drops references to it as the game's code does.
TEST_F(SplashScreenOnSDLTimers, TheTimerThreadOnlyPostsTheTransition)
{
    splash->HBPaint();
    // Re-armed at once rather than after the three seconds.
    ASSERT_TRUE(splash->GetTransitionTimer()->SetPeriod(1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (game.mRegionScreens == 0 && std::chrono::steady_clock::now() < deadline)
    {
        cJXAutoRefCount<cCountedSplash> held(splash);
        Drain();
    }
    EXPECT_EQ(game.mRegionScreens, 1);
}

TEST(SplashPicture, IsCentredOrAtZeroWhereItDoesNotFit)
{
    struct Case
    {
        int32 screen, picture, origin;
    };
    for (const Case& c : {Case{640, 600, 20}, Case{640, 640, 0}, Case{640, 641, 0}, Case{640, 642, 0},
                          Case{640, 700, 0}, Case{640, 101, 269}})
        EXPECT_EQ(cVQMWinSplashScreen::PictureOrigin(c.screen, c.picture), c.origin) << c.picture;
}
