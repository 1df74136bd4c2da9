/*
 * Checks the screen buffer of a started graphics system against a fake driver that records what
 * reaches it. The fixture starts the system, fetches the screen buffer and driver from it and
 * turns on call logging. The tests then drive the buffer and judge it by its return values, its
 * state and the driver's flush count, call log and drawn vertices. Between them they cover
 * locking, the Uninitialize and Shutdown life cycle, clipped fills, window offsets and blits.
 */
#include "HBFrame/Graphic/KorGL/cHBScreenBuffer.h"
#include "HBFrame/Graphic/KorGL/tests/GraphicsTest.h"

namespace
{
// The screen buffer the graphics system made at Init, on the fake driver of
// a 1600 x 900 full screen.
class ScreenBuffer : public GraphicsTest
{
protected:
    ScreenBuffer()
    {
        // A failed start is recorded but does not stop the constructor, since googletest's fatal
        // ASSERT macros cannot be used in one.
        EXPECT_TRUE(StartGraphics(mGraphicSystem));
        mScreen = static_cast<cHBScreenBuffer*>(mGraphicSystem->ScreenBuffer());
        mDriver = CurrentDriver(*mGraphicSystem);
        mDriver->mbLogging = true;
    }

    cJXAutoRefCount<cHBGraphicSystem> mGraphicSystem{new cHBGraphicSystem};
    // Raw pointers into what mGraphicSystem holds; the fixture takes no reference of its own
    // through them.
    cHBScreenBuffer* mScreen = nullptr;
    cFakeGDriver* mDriver = nullptr;
};

TEST_F(ScreenBuffer, LocksWithoutPixelMemoryButRefusesPartiesThatNeedIt)
{
    ASSERT_NE(mScreen, nullptr);
    EXPECT_EQ(mScreen->GetColorSurfaceBits(), nullptr);
    EXPECT_EQ(mScreen->GetColorType(), (cHBBufferColorType{cHBBufferColorType::kColorType8888, 32}));
    const uint32 changes = mScreen->GetChangeCounter();
    EXPECT_TRUE(mScreen->Lock(cIHBBuffer::eLockFlags(0x8010)));
    EXPECT_TRUE(mScreen->IsLocked());
    // One successful Lock raises the counter by exactly one.
    EXPECT_EQ(mScreen->GetChangeCounter(), changes + 1);
    EXPECT_TRUE(mScreen->Unlock(cIHBBuffer::eLockFlags(0x8010)));
    EXPECT_FALSE(mScreen->IsLocked());
    // With this flag value the buffer refuses both Lock and the matching Unlock, and neither call
    // leaves it locked.
    EXPECT_FALSE(mScreen->Lock(cIHBBuffer::eLockFlags(0x0020)));
    EXPECT_FALSE(mScreen->LockFrontSurface(cIHBBuffer::kLockAlphaBlitter));
    EXPECT_FALSE(mScreen->Unlock(cIHBBuffer::eLockFlags(0x0020)));
    EXPECT_FALSE(mScreen->IsLocked());
}

TEST_F(ScreenBuffer, AfterUninitializeSwapStopsAndInitKeepsItStopped)
{
    ASSERT_TRUE(mScreen->Swap());
    mGraphicSystem->Draw();
    EXPECT_EQ(mDriver->mFlushes, 1);
    EXPECT_TRUE(mScreen->Uninitialize());
    EXPECT_FALSE(mScreen->Swap());
    mGraphicSystem->Draw();
    // The count stays at 1, so the second Draw did not flush once the buffer was uninitialized.
    EXPECT_EQ(mDriver->mFlushes, 1);
    // Init reports success and the buffer counts as initialized, yet it is not ready. Only the
    // Shutdown below lets a later Init make it ready again.
    EXPECT_TRUE(mScreen->Init(800, 600, false, {cHBBufferColorType::kColorType8888, 32}));
    EXPECT_FALSE(mScreen->IsReady());
    EXPECT_TRUE(mScreen->IsInitialized());
    // Shutdown allows a fresh start.
    mScreen->Shutdown();
    EXPECT_FALSE(mScreen->Uninitialize());
    EXPECT_TRUE(mScreen->Init(800, 600, false, {cHBBufferColorType::kColorType8888, 32}));
    EXPECT_TRUE(mScreen->IsReady());
    EXPECT_EQ(mScreen->GetBufferArea(), (cJXRect{0, 0, 800, 600}));
}

TEST_F(ScreenBuffer, FillClearsTheClippedRectangleThroughTheDriverAndRestoresItsViewport)
{
    struct Case
    {
        cJXRect rect;
        const cJXRect* clip;
        bool filled;
        std::vector<std::string> calls;
    };
    const cJXRect clip{0, 0, 50, 50};
    const std::vector<std::string> restore{"SetViewport 0 0 800 600"};
    // Rectangles count y from the top, viewports from the bottom of the 900 rows. The first has
    // its bottom at 70, so its viewport starts at 900 - 70 = 830; clipped to 50 it starts at 850
    // and is 40 x 30. Colour 0x336699 gives 51/255 = 0.2, then 0.4 and 0.6. A rectangle with
    // nothing left after clipping returns false and makes no driver call.
    const Case cases[] = {
        {{10, 20, 110, 70},
         nullptr,
         true,
         {"SetViewport 10 830 100 50", "ClearColor 0.2 0.4 0.6 1", "Clear 16384", "SetViewport 0 0 800 600"}},
        // Neither the clip nor the screen's edges are passed over.
        {{10, 20, 110, 70},
         &clip,
         true,
         {"SetViewport 10 850 40 30", "ClearColor 0.2 0.4 0.6 1", "Clear 16384", "SetViewport 0 0 800 600"}},
        {{1590, 890, 1700, 1000},
         nullptr,
         true,
         {"SetViewport 1590 0 10 10", "ClearColor 0.2 0.4 0.6 1", "Clear 16384", "SetViewport 0 0 800 600"}},
        {{2000, 0, 2100, 10}, nullptr, false, {}},
        {{60, 60, 70, 70}, &clip, false, {}},
    };
    for (const Case& c : cases)
    {
        // Each case compares the whole log, so calls from the one before must go first.
        mDriver->mCalls.clear();
        cJXRect* clipArgument = const_cast<cJXRect*>(c.clip);
        EXPECT_EQ(mScreen->Fill(0xFF336699, c.rect, clipArgument), c.filled);
        EXPECT_EQ(mDriver->mCalls, c.calls) << c.rect.left << "," << c.rect.top;
    }
}

TEST_F(ScreenBuffer, TheApplicationWindowMovesClientRectanglesAndSizesTheBuffer)
{
    cJXRect window{5, 7, 805, 607};
    EXPECT_TRUE(mScreen->ModifyAppWindow(window));
    cJXRect rect{10, 10, 20, 20};
    mScreen->AdjustClientRect(rect);
    EXPECT_EQ(rect, (cJXRect{15, 17, 25, 27}));
    cJXPoint point{1, 2};
    mScreen->AdjustClientPoint(point);
    EXPECT_EQ(point, (cJXPoint{6, 9}));
    // The area keeps its origin at 0, 0 and takes only the window's size: 805 - 5 = 800 and 607 -
    // 7 = 600.
    EXPECT_EQ(mScreen->GetBufferArea(), (cJXRect{0, 0, 800, 600}));
    EXPECT_EQ(mScreen->GetBufferWidthInPixels(), 800u);
    EXPECT_EQ(mScreen->GetBufferHeightInPixels(), 600u);
}

TEST_F(ScreenBuffer, ABlitWithAnEmptySourceDrawsNothing)
{
    cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
    image->Init(8, 8, {cHBBufferColorType::kColorType888, 32});
    // The source runs from x 4 to x 4, so it has no width; this counts as success, not as an
    // error.
    EXPECT_TRUE(mScreen->Blt(image, {4, 4, 4, 8}, {0, 0, 0, 4}, nullptr));
    EXPECT_TRUE(mDriver->mDrawnVertices.empty());
    EXPECT_TRUE(mScreen->Blt(image, {0, 0, 8, 8}, {100, 100, 108, 108}, nullptr));
    // One blitted rectangle reaches the driver as two triangles of three vertices.
    EXPECT_EQ(mDriver->mDrawnVertices.size(), 6u);
}
} // namespace
