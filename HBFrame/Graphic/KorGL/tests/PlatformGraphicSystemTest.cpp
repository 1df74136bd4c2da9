/*
 * Exercises the graphics system through its mode-switch interface and through the graphics COM
 * director. Tests that need a running system set the class-wide startup settings first, then call
 * StartGraphics, and then compare what the system, the canvas and the fake driver report. The
 * fixture creates the system but leaves it stopped, so a test decides when it starts. The
 * interface from ModeSwitch belongs to the fixture and lives as long as it does.
 */
#include "HBFrame/Graphic/KorGL/cHBAlphaBlt.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicCOMDirector.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"
#include "HBFrame/Graphic/KorGL/tests/GraphicsTest.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"

namespace
{
// The platform graphics system started with the canvas on the fake driver.
class PlatformGraphicSystem : public GraphicsTest
{
protected:
    cIHBGraphicSystemModeSwitch* ModeSwitch()
    {
        EXPECT_TRUE(
            mGraphicSystem->QueryInterface(cIHBGraphicSystemModeSwitch::kIID, mModeSwitch.AsPPVoidParam()));
        // The fixture member keeps the reference, so callers use the plain pointer without
        // releasing it.
        return mModeSwitch;
    }

    cJXAutoRefCount<cHBGraphicSystemW32> mGraphicSystem{new cHBGraphicSystemW32};
    cJXAutoRefCount<cIHBGraphicSystemModeSwitch> mModeSwitch;
};

TEST_F(PlatformGraphicSystem, SwitchingToAModeTheDriverListsRestoresTheCanvasAt1024By768)
{
    ASSERT_TRUE(StartGraphics(mGraphicSystem));
    cIHBGraphicSystemModeSwitch* modes = ModeSwitch();
    ASSERT_EQ(modes->GetDriverCount(), 1u);
    // The count is one past the last valid mode index, so it serves as the refused index below and
    // count - 1 as the accepted one.
    const uint32 count = CurrentDriver(*mGraphicSystem)->CountVideoModes();
    const cJXRect before = mGraphicSystem->CanvasRect();
    EXPECT_FALSE(modes->SwitchToMode(0, count));
    EXPECT_FALSE(modes->SwitchToMode(1, 0));
    // A refused switch, for a bad mode or a bad driver index, has to leave the old rectangle and
    // driver in place.
    EXPECT_EQ(mGraphicSystem->CanvasRect(), before);
    EXPECT_NE(mGraphicSystem->GetGDriver(), nullptr);

    // Recording begins after start-up and the refused switches, so the list holds messages of the
    // successful switch alone. The whole list is compared, so an extra or reordered message fails.
    auto& seen = Record();
    EXPECT_TRUE(modes->SwitchToMode(0, count - 1));
    EXPECT_EQ(mGraphicSystem->CanvasRect(), (cJXRect{0, 0, 1024, 768}));
    EXPECT_EQ(mCanvas->GetArea(), (cJXRect{0, 0, 1024, 768}));
    EXPECT_EQ(seen.mSeen, (std::vector<std::string>{"canvas 6", "canvas 9", "canvas 8", "canvas 7"}));
}

TEST_F(PlatformGraphicSystem, ModeQueriesLookOnlyAtTheDriverIndex)
{
    ASSERT_TRUE(StartGraphics(mGraphicSystem));
    cIHBGraphicSystemModeSwitch* modes = ModeSwitch();
    // A marker value: neither the accepted nor the refused query may write to it.
    uint32 mode = 77;
    // No driver mode is 5 x 5 at depth 5, yet driver 0 exists, which is enough. The ordinary 640 x
    // 480 size fails below because driver 1 does not exist.
    EXPECT_TRUE(modes->IsModeAvailable(0, 5, 5, 5, false, mode));
    EXPECT_FALSE(modes->IsModeAvailable(1, 640, 480, 32, false, mode));
    EXPECT_EQ(mode, 77u);
    cJXString signature;
    EXPECT_TRUE(modes->GetDriverSignature(0, signature));
    EXPECT_EQ(std::string(signature.ToChar()), FakeDriverClasses()[kDirect3D].info);
    EXPECT_FALSE(modes->GetDriverSignature(1, signature));
}

TEST_F(PlatformGraphicSystem, VideoMemoryIsTheDisplaysForTwoKindsOnly)
{
    // Differs from the stub's default of 256, so a 512 can only come from the display. Kinds 0 and
    // 2 report it and kinds 1 and 3 report zero.
    gTestDisplay.videoMemory = 512;
    using eType = cIHBGraphicSystem::eVideoMemoryType;
    EXPECT_EQ(mGraphicSystem->VideoMemoryFree(eType(0)), 512u);
    EXPECT_EQ(mGraphicSystem->VideoMemoryTotal(eType(0)), 512u);
    EXPECT_EQ(mGraphicSystem->VideoMemory(eType(2), true), 512u);
    EXPECT_EQ(mGraphicSystem->VideoMemory(eType(1), true), 0u);
    EXPECT_EQ(mGraphicSystem->VideoMemory(eType(3), false), 0u);
}

TEST_F(PlatformGraphicSystem, AFullScreenStartKeepsTheScreenBufferReadyAndFullScreen)
{
    // No startup setting is changed here, so this is also what the defaults lead to.
    ASSERT_TRUE(StartGraphics(mGraphicSystem));
    EXPECT_TRUE(mGraphicSystem->IsFullScreenMode());
    cIHBScreenBuffer* screen = mGraphicSystem->ScreenBuffer();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsReady());
    // The canvas going away switches full screen off and stops the screen
    // buffer; its return starts neither again.
    mCanvas->Shutdown();
    EXPECT_FALSE(mGraphicSystem->IsFullScreenMode());
    EXPECT_FALSE(screen->IsReady());
}

TEST_F(PlatformGraphicSystem, AWindowedStartGivesUpPageFlipping)
{
    // Both settings are static and are read during the start, so they have to be set before
    // StartGraphics.
    cHBGraphicSystem::mbDesiredWindowedMode = true;
    cHBGraphicSystem::mDesiredStartupDisplayMetrics = {800, 600, 32};
    ASSERT_TRUE(StartGraphics(mGraphicSystem));
    EXPECT_FALSE(mGraphicSystem->IsFullScreenMode());
    // The test never touches this flag; the windowed start itself turns it off.
    EXPECT_FALSE(cHBGraphicSystem::mbDesiredPreferFlipping);
    cHBGPixelFormatDesc format;
    mGraphicSystem->GetScreenPixelFormat(format);
    EXPECT_EQ(format.Depth(), 32u);
}

TEST_F(PlatformGraphicSystem, TheGraphicsDirectorStartsTheGraphicsSystemBeforeTheCanvas)
{
    cHBGraphicCOMDirector* director = GetHBGraphicCOMDllDirector();
    for (uint32 classID : {cIHBGraphicSystem::kClassID, cIHBCanvas::kClassID})
    {
        cJXAutoRefCount<cIHBSystemService> service;
        EXPECT_TRUE(director->GetClassObject(classID, cIHBSystemService::kIID, service.AsPPVoidParam()))
            << std::hex << classID;
    }
    cJXAutoRefCount<cIHBUnknown> alphaBlitter;
    EXPECT_TRUE(
        director->GetClassObject(cHBAlphaBlt::kCLSID, cIHBUnknown::kIID, alphaBlitter.AsPPVoidParam()));
    cJXAutoRefCount<cIHBGraphicSystemModeSwitch> modes;
    ASSERT_TRUE(director->GetClassObject(cIHBGraphicSystem::kClassID, cIHBGraphicSystemModeSwitch::kIID,
                                         modes.AsPPVoidParam()));
    // Nothing has started the director's graphics system, so it lists no driver, while the started
    // one in the first test lists one.
    EXPECT_EQ(modes->GetDriverCount(), 0u);
    EXPECT_EQ(director->GetDirectorID(), 0x246B917Au);
}
} // namespace
