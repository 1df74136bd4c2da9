/*
 * Tests how the graphics system starts, settles its resolution, draws a frame and shuts down, with
 * fakes in place of the driver, the screen buffer and the draw system. Most tests set static
 * preferences and fake driver modes first, because start-up reads them, then call StartGraphics
 * and check what the fakes recorded. In a frame the cursor is drawn into the screen buffer's
 * memory target, the buffer is swapped, and the swap may ask for a flush, which the fake driver
 * counts. The fakes are held by the tests as well, so their counters can still be read after
 * shutdown.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngineFactory.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/tests/GraphicsTest.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"

namespace
{

// Stands in for the screen buffer: windows and the cursor draw into a memory
// buffer, and a swap asks for the frame to be presented when told to.
class cFakeScreenBuffer : public cIHBScreenBuffer, public cJXUnknown
{
public:
    // The target is 64 by 64 whatever size Init is given later, so anything a test wants to find
    // in it has to be drawn within 0 to 63.
    cFakeScreenBuffer() : mTarget(new cHBBuffer)
    {
        mTarget->Init(64, 64, {cHBBufferColorType::kColorType8888, 32});
    }

    bool QueryInterface(uint32 iid, void** out) override { return cJXUnknown::QueryInterface(iid, out); }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    // Hands out a plain pointer without adding a reference; mTarget remains the owner.
    cIHBBuffer* AsIHBBuffer() override { return mTarget; }
    bool Init(uint32 width, uint32 height, bool flipping, cHBBufferColorType type) override
    {
        // Only notes the arguments, for tests to compare with the settled resolution.
        mInit = {width, height, flipping, type.type};
        return true;
    }
    bool Shutdown() override
    {
        ++mShutdowns;
        return true;
    }
    bool Swap() override
    {
        ++mSwaps;
        // Asking through the second interface mirrors a real swap that drew through the driver.
        // LazyFlush only marks the frame; the flush itself comes from the graphics system's Draw.
        cJXAutoRefCount<cIHBGraphicSystem2> second;
        if (mbPresents && JX::GS()->QueryInterface(cIHBGraphicSystem2::kIID, second.AsPPVoidParam()))
            second->LazyFlush();
        return true;
    }
    cIHBBuffer* ActiveDrawBuffer() override { return mTarget; }
    bool Restore() override { return true; }
    bool Uninitialize() override { return true; }
    bool IsInitialized() override { return true; }
    void GetAppWindow(cJXRect&) override {}
    bool ModifyAppWindow(cJXRect&) override { return true; }
    bool IsPageFlipping() override { return false; }
    bool DisableFlipping(int) override { return false; }
    bool DisableComposing(int) override { return false; }
    uint32 GetCurrentBackBufferIndex() override { return 0; }
    bool SetActiveBackBufferSurface(uint32) override { return true; }
    uint32 GetBufferWidthInPixels() override { return 64; }
    uint32 GetBufferHeightInPixels() override { return 64; }
    void RefreshVRAMPreferenceSetting() override {}
    bool IsReady() override { return true; }
    bool PaletteChangedNotification() override { return true; }
    bool LockFrontSurface(cIHBBuffer::eLockFlags) override { return true; }
    bool UnlockFrontSurface(cIHBBuffer::eLockFlags) override { return true; }
    void AdjustClientRect(cJXRect&) override {}
    void AdjustClientPoint(cJXPoint&) override {}
    void EnableBackgroundPicturePreview() override {}
    void DisableBackgroundPicturePreview() override {}
    void DumpBufferInformation() override {}

    struct InitArguments
    {
        uint32 width, height;
        bool flipping;
        uint32 type;
    };
    cJXAutoRefCount<cHBBuffer> mTarget;
    InitArguments mInit{};
    // When false, a swap is counted but requests no flush, like a frame that drew nothing through
    // the driver.
    bool mbPresents = true;
    int mSwaps = 0;
    int mShutdowns = 0;
};

// The real graphics system with only the creation of its screen buffer replaced, so that start-up,
// drawing and shutdown run their normal code against the fake.
class cGraphicSystemWithScreen : public cHBGraphicSystem
{
public:
    cIHBScreenBuffer* CreateScreenBuffer() override { return mScreen; }

    // This own reference keeps the fake alive after the graphics system has let go of it, which
    // the shutdown test relies on.
    cJXAutoRefCount<cFakeScreenBuffer> mScreen{new cFakeScreenBuffer};
};

// Takes the place of the draw system service and records two things: which engine factories are
// registered at the moment, and how often all buffer caches were flushed.
class cFakeDrawSystem : public cIHBDrawSystem, public cJXSystemService
{
public:
    cFakeDrawSystem() : cJXSystemService(cIHBDrawSystem::kServiceID, 1500000) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        // The service base answers the interfaces that are not the draw system's own.
        if (iid != cIHBDrawSystem::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBDrawSystem*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }
    // Adding the same factory twice gives two entries, so the size checks would reveal a double
    // registration.
    void AddEngine(cIHBDrawContextEngineFactory* factory) override { mFactories.emplace_back(factory); }
    void RemoveEngine(cIHBDrawContextEngineFactory* factory) override
    {
        // Drops each entry for this factory; one that was not registered changes nothing.
        std::erase_if(mFactories, [factory](const auto& entry) { return entry == factory; });
    }
    bool CreateEngine(cIHBUnknown*, cIHBDrawContextEngine**) override { return false; }
    bool CreatePrivateBuffer(cIHBBuffer**, int32, int32, cHBBufferColorType::eColorType) override
    {
        return false;
    }
    void RegisterBufferCache(cIHBBufferHardwareCache*) override {}
    void UnregisterBufferCache(cIHBBufferHardwareCache*) override {}
    void FlushOldBufferCaches(uint32) override {}
    void FlushBufferCaches() override { ++mFlushes; }
    uint32 GetBufferCacheClock() override { return 0; }

    int mFlushes = 0;
    std::vector<cJXAutoRefCount<cIHBDrawContextEngineFactory>> mFactories;
};

using GraphicSystem = GraphicsTest;

// The value counts as off when it begins with "off" in upper or lower case, so "offline" turns
// flipping off while "no" and an empty value leave it on. Both "-" and "/" introduce the switch.
TEST_F(GraphicSystem, AFlippingSwitchStartingWithOffClearsTheFlippingPreference)
{
    struct Case
    {
        const char* commandLine;
        bool flipping;
    };
    const Case cases[] = {
        {"game", true},
        {"game -flipping:Off", false},
        {"game -flipping:offline", false},
        {"game /flipping:OFF", false},
        {"game -flipping:no", true},
        {"game -flipping:", true},
    };
    for (const Case& c : cases)
    {
        // The preference is static, so an earlier case that turned it off would otherwise decide
        // the next one.
        cHBGraphicSystem::mbDesiredPreferFlipping = true;
        mFramework->SetCommandLine(cJXCmdLine(c.commandLine));
        cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
        // The result is not checked: there is no canvas here, and only the preference read from
        // the command line matters.
        graphicSystem->Init();
        EXPECT_EQ(cHBGraphicSystem::mbDesiredPreferFlipping, c.flipping) << c.commandLine;
        graphicSystem->Shutdown();
    }
}

// One row of the resolution table: what the player and game ask for, what the driver and window
// limits allow, and what start-up should settle on.
struct ResolutionCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool windowed;
    cHBDisplayMetrics desired;
    // An empty list stands for StandardModes(), not for a driver without modes.
    std::vector<sGDMode> modes;
    // 9999 lifts the limit on both width and height; another value limits the width to itself and
    // the height to 768.
    int maxWindowWidth;
    cHBDisplayMetrics settled;
    bool fullScreen;
    // The game chose its size, which then stays even where it is a default.
    bool chosen = false;
};

std::vector<ResolutionCase> ResolutionCases()
{
    // Adds a windowed size that the standard list lacks, so a window of 1024 by 700 can be matched
    // exactly.
    std::vector<sGDMode> withOddSize = StandardModes();
    withOddSize.push_back(FakeMode(1024, 700, 32));
    // With the full-screen entries left out, a request for full screen has to fall back to a
    // window.
    std::vector<sGDMode> windowsOnly;
    for (const sGDMode& mode : StandardModes())
    {
        if (!mode.fullScreen)
            windowsOnly.push_back(mode);
    }
    // The standard list ends at 1600 by 900, so the larger full-screen size has to be added for
    // the cases that expect it or must pass it over.
    std::vector<sGDMode> withDisplaySize = StandardModes();
    withDisplaySize.push_back(FakeMode(1920, 1080, 32, true, 0xFF000000));
    // The rows pair up to show what "chosen" changes: 1024 by 768 in full screen becomes 1920 by
    // 1080 as a default but stays as it is when chosen. Others show the limits: a 1600 by 900
    // window with a maximum width of 1024 becomes 1024 by 768, and full screen at 1920 by 1080 by
    // 16, which the standard modes lack, drops to 1600 by 900 by 32.
    return {
        {"DefaultSizeInFullScreenIsTheDisplays",
         false,
         {1024, 768, 32},
         withDisplaySize,
         9999,
         {1920, 1080, 32},
         true},
        {"DefaultSizeInAnUnlimitedWindow", true, {1024, 768, 32}, {}, 9999, {1600, 900, 32}, false},
        {"ChosenDefaultSizeInFullScreen",
         false,
         {1024, 768, 32},
         withDisplaySize,
         9999,
         {1024, 768, 32},
         true,
         true},
        {"ChosenSmallestSizeInAWindow", true, {640, 480, 32}, {}, 9999, {640, 480, 32}, false, true},
        {"ChosenSizeInAWindow", true, {1024, 700, 32}, withOddSize, 9999, {1024, 700, 32}, false},
        {"WindowOfAnotherDepth", true, {800, 600, 16}, {}, 9999, {800, 600, 32}, true},
        {"WindowLargerThanAllowed", true, {1600, 900, 32}, {}, 1024, {1024, 768, 32}, false},
        {"WindowAsHighAsAllowed", true, {1000, 768, 32}, {}, 1024, {1024, 768, 32}, false, true},
        {"FullScreenDowngraded", false, {1920, 1080, 16}, {}, 9999, {1600, 900, 32}, true},
        {"FullScreenUnavailable", false, {800, 600, 32}, windowsOnly, 9999, {800, 600, 32}, false},
    };
}

class Resolution : public GraphicsTest, public ::testing::WithParamInterface<ResolutionCase>
{
};

TEST_P(Resolution, SettlesTheGameResolutionAndTheScreenMode)
{
    const ResolutionCase& c = GetParam();
    // Replaces the modes the fixture put in, and has to come before StartGraphics, where the
    // driver is asked for them.
    FakeDriverClasses()[kDirect3D].modes = c.modes.empty() ? StandardModes() : c.modes;
    gTestDisplay.maxWindowWidth = c.maxWindowWidth;
    gTestDisplay.maxWindowHeight = c.maxWindowWidth == 9999 ? 9999 : 768;
    cHBGraphicSystem::mbDesiredWindowedMode = c.windowed;
    cHBGraphicSystem::mDesiredStartupDisplayMetrics = c.desired;
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
    // Has to be told before start-up, because the resolution is settled there.
    graphicSystem->PreInitSetGameResolutionChosen(c.chosen);
    const bool started = StartGraphics(graphicSystem);
    // Comes before the assertion, since a failing ASSERT_TRUE leaves the test at once and would
    // skip the reset.
    graphicSystem->PreInitSetGameResolutionChosen(false);
    ASSERT_TRUE(started);
    const cHBDisplayMetrics game = graphicSystem->GetGameMetrics();
    // Comparing the three numbers as vectors makes a failure print width, height and depth
    // together.
    EXPECT_EQ((std::vector<uint32>{game.width, game.height, game.bitDepth}),
              (std::vector<uint32>{c.settled.width, c.settled.height, c.settled.bitDepth}));
    EXPECT_EQ(graphicSystem->IsFullScreenMode(), c.fullScreen);
    EXPECT_EQ(graphicSystem->CanvasRect(), (cJXRect{0, 0, int32(c.settled.width), int32(c.settled.height)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Resolution, ::testing::ValuesIn(ResolutionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicSystem, StartsWithTheCanvasWhichOpensTheWindowOfTheGameResolution)
{
    // Recording has to begin before start-up, or the canvas messages sent during it would be
    // missed.
    auto& seen = Record();
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
    ASSERT_TRUE(StartGraphics(graphicSystem));
    EXPECT_EQ(seen.mSeen, (std::vector<std::string>{"canvas 8", "canvas 0"}));
    EXPECT_EQ(graphicSystem->GetCanvas(), static_cast<cIHBCanvas*>(mCanvas));
    // The last standard mode: 1600 x 900 full screen.
    EXPECT_EQ(CurrentDriver(*graphicSystem)->mVideoModes, std::vector<int32>{7});
    // The fixture asks for 640 by 480 at 16 bits, so this shows that the canvas opens at the
    // settled size and not at the requested one.
    EXPECT_EQ(graphicSystem->GetCanvas()->GetArea(), (cJXRect{0, 0, 1600, 900}));
}

TEST_F(GraphicSystem, InitFailsWithoutACanvas)
{
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
    // Starts the system through the framework alone, because StartGraphics would add the canvas.
    // Draw must still be harmless after the failed start and report success.
    EXPECT_FALSE(mFramework.Start(graphicSystem));
    EXPECT_TRUE(graphicSystem->Draw());
}

TEST_F(GraphicSystem, AnUnmatchedUnpauseKeepsDrawingPausedUntilTheCountIsBack)
{
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
    ASSERT_TRUE(StartGraphics(graphicSystem));
    // Begins after start-up so that the canvas messages sent then do not count as drawing.
    auto& seen = Record();
    // Drawing is paused whenever the count is not zero. This call takes it from 0 to -1, the two
    // pauses below bring it to 0 and then 1, and the last unpause returns it to 0, where ticks
    // draw again.
    graphicSystem->UnpauseDraw();
    EXPECT_TRUE(graphicSystem->IsDrawPaused());
    mFramework->OnTick(1);
    EXPECT_TRUE(seen.mSeen.empty());
    graphicSystem->PauseDraw();
    graphicSystem->PauseDraw();
    graphicSystem->Draw();
    EXPECT_TRUE(seen.mSeen.empty());
    graphicSystem->UnpauseDraw();
    EXPECT_FALSE(graphicSystem->IsDrawPaused());
    mFramework->OnTick(2);
    EXPECT_EQ(seen.mSeen, std::vector<std::string>{"canvas 4"});
}

// Starts a graphics system with the fake screen buffer and a small one-coloured cursor, so that a
// test can call Draw and look for the cursor's pixels in the target.
class GraphicSystemFrame : public GraphicsTest
{
protected:
    GraphicSystemFrame()
    {
        mCursor->Init(2, 2, {cHBBufferColorType::kColorType8888, 32});
        mCursor->Fill(kCursorColor, nullptr);
        // Creates mCanvas, so it has to precede the cursor position below. EXPECT is used because
        // the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(StartGraphics(mGraphicSystem));
        // With the hot spot at 1,1 and the cursor at 10,10, the image's top left corner lands on
        // 9,9 and the image covers 9 to 10 both ways.
        mGraphicSystem->SetCursorBuffer(mCursor, 1, 1);
        mCanvas->SetLastCursorPosition(10, 10);
    }

    // Scans the whole target, so cursor pixels drawn in a wrong place are counted too; the tests
    // check the position separately.
    size_t CountCursor()
    {
        cHBBuffer& target = *mGraphicSystem->mScreen->mTarget;
        size_t count = 0;
        for (uint32 y = 0; y < target.Height(); ++y)
        {
            for (uint32 x = 0; x < target.Width(); ++x)
                count += target.GetPixel(x, y) == kCursorColor;
        }
        return count;
    }

    static constexpr uint32 kCursorColor = 0xFF00FF00;
    cJXAutoRefCount<cHBBuffer> mCursor{new cHBBuffer};
    cJXAutoRefCount<cGraphicSystemWithScreen> mGraphicSystem{new cGraphicSystemWithScreen};
};

TEST_F(GraphicSystemFrame, DrawsTheCursorAtItsHotSpotWhileNotHidden)
{
    // The screen buffer is set up with the settled 1600 and not with the 640 the fixture asks for.
    EXPECT_EQ(mGraphicSystem->mScreen->mInit.width, 1600u);
    EXPECT_EQ(mGraphicSystem->mScreen->mInit.type, uint32(cHBBufferColorType::kColorTypeScreen));
    // Hiding is counted: two hides and one show leave the cursor hidden, and only the second show
    // brings it back.
    mGraphicSystem->ShowCursor(false);
    mGraphicSystem->ShowCursor(false);
    mGraphicSystem->ShowCursor(true);
    mGraphicSystem->Draw();
    EXPECT_EQ(CountCursor(), 0u);
    mGraphicSystem->ShowCursor(true);
    mGraphicSystem->Draw();
    cHBBuffer& target = *mGraphicSystem->mScreen->mTarget;
    // The whole 2 by 2 image is visible, which makes 4 pixels; its two opposite corners are
    // checked next.
    EXPECT_EQ(CountCursor(), 4u);
    EXPECT_EQ(target.GetPixel(9, 9), kCursorColor);
    EXPECT_EQ(target.GetPixel(10, 10), kCursorColor);
}

TEST_F(GraphicSystemFrame, KeepsDrawingACursorImageItsOwnerLetGoOf)
{
    {
        cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
        image->Init(2, 2, {cHBBufferColorType::kColorType8888, 32});
        image->Fill(kCursorColor, nullptr);
        mGraphicSystem->SetCursorBuffer(image, 0, 0);
        // The fixture's own cursor goes as well, and the new image's pointer ends with this block.
        // What is drawn afterwards can then only come from the reference the graphics system
        // holds.
        mCursor = nullptr;
    }
    mGraphicSystem->Draw();
    EXPECT_EQ(CountCursor(), 4u);
}

TEST_F(GraphicSystemFrame, PresentsOnlyFramesThatDrewThroughTheDriver)
{
    cFakeGDriver* driver = CurrentDriver(*mGraphicSystem);
    mGraphicSystem->Draw();
    EXPECT_EQ(mGraphicSystem->mScreen->mSwaps, 1);
    EXPECT_EQ(driver->mFlushes, 1);
    // The next swap is counted but requests nothing, so the flush count has to stay at 1.
    mGraphicSystem->mScreen->mbPresents = false;
    mGraphicSystem->Draw();
    EXPECT_EQ(mGraphicSystem->mScreen->mSwaps, 2);
    EXPECT_EQ(driver->mFlushes, 1);
    // A request made outside the swap is kept until the next Draw, which flushes once although the
    // swap still asks for nothing.
    mGraphicSystem->LazyFlush();
    mGraphicSystem->Draw();
    EXPECT_EQ(driver->mFlushes, 2);
}

TEST_F(GraphicSystem, WithoutTheScreenBufferAFrameSkipsCursorAndSwap)
{
    cJXAutoRefCount<cGraphicSystemWithScreen> graphicSystem(new cGraphicSystemWithScreen);
    // Has to be called before start-up to keep frames from using the screen buffer.
    graphicSystem->DisableScreenBuffer();
    ASSERT_TRUE(StartGraphics(graphicSystem));
    graphicSystem->Draw();
    EXPECT_EQ(graphicSystem->mScreen->mSwaps, 0);
    graphicSystem->Shutdown();
    // Even though no frame swapped it, the buffer is shut down exactly once, and the graphics
    // system then reports none.
    EXPECT_EQ(graphicSystem->mScreen->mShutdowns, 1);
    EXPECT_EQ(graphicSystem->ScreenBuffer(), nullptr);
}

TEST_F(GraphicSystem, TheScreenBufferTakesItsEngineFactoryBackAtShutdown)
{
    cJXAutoRefCount<cFakeDrawSystem> drawSystem(new cFakeDrawSystem);
    // The draw system has to be running before the graphics system starts, so that the screen
    // buffer finds it and registers its factory.
    ASSERT_TRUE(mFramework.Start(drawSystem));
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
    ASSERT_TRUE(StartGraphics(graphicSystem));
    cIHBScreenBuffer* screen = graphicSystem->ScreenBuffer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(drawSystem->mFactories.size(), 1u);
    // Two rounds show that each Init after a Shutdown registers exactly one factory; a leftover
    // would raise the size to 2.
    for (int restart = 0; restart < 2; ++restart)
    {
        screen->Shutdown();
        EXPECT_TRUE(drawSystem->mFactories.empty());
        EXPECT_TRUE(screen->Init(800, 600, false, {cHBBufferColorType::kColorType8888, 32}));
        EXPECT_EQ(drawSystem->mFactories.size(), 1u);
    }
    graphicSystem->Shutdown();
    EXPECT_TRUE(drawSystem->mFactories.empty());
}

TEST_F(GraphicSystem, ARestoredDeviceFlushesTheDrawSystemsBufferCaches)
{
    cJXAutoRefCount<cFakeDrawSystem> drawSystem(new cFakeDrawSystem);
    ASSERT_TRUE(mFramework.Start(drawSystem));
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
    ASSERT_TRUE(StartGraphics(graphicSystem));
    // The cast goes through the concrete message class first, so that the conversion to its
    // interface yields the right pointer.
    cJXAutoRefCount<cIHBMessage2Standard> message(static_cast<cIHBMessage2Standard*>(
        static_cast<cJXMessage2Standard*>(ZADID_CreatecJXMessage2Standard())));
    // A message of another type must leave the caches alone.
    message->SetType(0x6ACB92A9);
    mServer->MessageSend(message);
    EXPECT_EQ(drawSystem->mFlushes, 0);
    message->SetType(cHBGraphicSystem::kDeviceRestoredMessage);
    mServer->MessageSend(message);
    EXPECT_EQ(drawSystem->mFlushes, 1);
    // After shutdown the system must no longer react to messages, so the count stays at 1 when the
    // same message is sent again.
    graphicSystem->Shutdown();
    mServer->MessageSend(message);
    EXPECT_EQ(drawSystem->mFlushes, 1);
}

class ScreenDepth : public GraphicsTest, public ::testing::WithParamInterface<int>
{
};

// A buffer made with the default colour type takes its format from the screen: 8888 at 32 bits on
// a 32-bit screen, 4444 at 16 bits on a 16-bit one.
TEST_P(ScreenDepth, BuffersOfTheScreenTypeTakeTheScreensDepth)
{
    const int depth = GetParam();
    gTestDisplay.depth = depth;
    // The only mode on offer has the depth under test, so start-up cannot settle on another one.
    FakeDriverClasses()[kDirect3D].modes = {FakeMode(800, 600, depth)};
    cHBGraphicSystem::mbDesiredWindowedMode = true;
    cHBGraphicSystem::mDesiredStartupDisplayMetrics = {800, 600, uint32(depth)};
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
    ASSERT_TRUE(StartGraphics(graphicSystem));
    cJXAutoRefCount<cIHBBuffer> buffer;
    ASSERT_TRUE(graphicSystem->CreateBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam()));
    ASSERT_TRUE(buffer->Init(4, 4, cHBBufferColorType()));
    const cHBBufferColorType resolved = depth > 16
                                            ? cHBBufferColorType{cHBBufferColorType::kColorType8888, 32}
                                            : cHBBufferColorType{cHBBufferColorType::kColorType4444, 16};
    EXPECT_EQ(buffer->GetColorType(), resolved);
    // An interface ID the buffer does not answer has to be refused.
    EXPECT_FALSE(graphicSystem->CreateBuffer(0x12345678, buffer.AsPPVoidParam()));
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenDepth, ::testing::Values(16, 32));
} // namespace
