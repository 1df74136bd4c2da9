/*
 * Runs one frame through the real screen path and checks its pixels. Drawing the graphics system
 * leads to a paint message, which the painter answers by filling a rectangle in the active draw
 * buffer; the driver's Flush then copies the colour buffer before presenting it. The test compares
 * that copy with the rectangle. The fixture starts the message server and the draw system before
 * it opens the window, and skips the test where no real display is available.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/ScreenPathWindow.h"
#include "HBFrame/Graphic/cIHBCanvasMessage.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32 kPaintColour = 0xFF00FF00;
// Right and bottom are exclusive: the rectangle covers x 100 to 299 and y 80 to 199, which is 200
// by 120 pixels.
const cJXRect kPaintedRect{100, 80, 300, 200};

// The real driver, which copies its colour buffer just before each frame is
// presented: what the frame drew, not what the screen shows after the swap.
class cSnapshotDriver : public nKGLDX7::cGDriver
{
public:
    void Flush() override
    {
        cJXAutoRefCount<cIHBGSnapshotExtension> snapshots;
        if (QueryInterface(cIHBGSnapshotExtension::kIID, snapshots.AsPPVoidParam()))
        {
            // Each flush copies into a new buffer. Without the extension mFrame keeps its former
            // value, null at first, which the test's assertion on mFrame catches.
            mFrame = new cHBBuffer;
            const cJXRect viewport = GetViewport();
            snapshots->CopyColorBuffer(0, 0, viewport.Width(), viewport.Height(), mFrame);
        }
        ++mPresented;
        nKGLDX7::cGDriver::Flush();
    }

    cJXAutoRefCount<cHBBuffer> mFrame;
    int mPresented = 0;
};

// A window that paints one rectangle through the screen's active draw buffer.
class cRectanglePainter : public cIHBMessageTarget2, public cJXUnknown
{
public:
    // Both bases declare the three reference counting methods, so they are overridden here and
    // passed to cJXUnknown, which keeps the count.
    bool QueryInterface(uint32 iid, void** out) override { return cJXUnknown::QueryInterface(iid, out); }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBCanvasMessage> canvas;
        if (message->QueryInterface(cIHBCanvasMessage::kIID, canvas.AsPPVoidParam()) &&
            canvas->EventType() == cIHBCanvasMessage::kPaint)
        {
            cIHBBuffer* target = JX::GS()->ActiveDrawBuffer();
            // Becomes false when there is no active buffer or the fill fails, so a paint that
            // never happened can be told from one that was lost on its way to the screen.
            mbFilled = target && target->Fill(kPaintColour, kPaintedRect, nullptr);
        }
        return true;
    }

    bool mbFilled = false;
};

// The game's screen path on the real display: the platform graphics system
// with the draw system, the canvas in an 800 x 600 window and the Direct3D 7
// driver.
class ScreenFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to precede the framework's start, so that settings looked up through this variable
        // come from the scratch folder and not from the user's own.
        mEnvironment.Set("XDG_CONFIG_HOME", mFolder.Path().c_str());
        if (const std::string missing = MissingRealDisplay(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        mFramework->GetCOMObject()->RealInit();
        ASSERT_TRUE(mFramework.Start(mServer));
        ASSERT_TRUE(mFramework.Start(mDrawSystem));
        ASSERT_TRUE(OpenScreenPathWindow(mFramework, mGraphicSystem, mDriver, mCanvas));
        // The driver draws from its first frame end after the window opened.
        mDriver->Flush();
        // Forgets the flush above, so the count covers only the frames a test draws itself.
        mDriver->mPresented = 0;
        mServer->AddNotification(mPainter, cIHBCanvasMessage::kType);
    }

    void TearDown() override
    {
        // The painter is detached first, so the canvas shutting down cannot send it another paint
        // message.
        mServer->RemoveNotification(mPainter, cIHBCanvasMessage::kType);
        mCanvas->Shutdown();
        mFramework->RemoveSystemService(mCanvas);
    }

    // Members are destroyed in reverse order: the services' references go before the framework,
    // and the environment object goes before the folder its variable points to.
    ScratchFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer{new cHBMessageServer2};
    cJXAutoRefCount<cHBDrawSystem> mDrawSystem{new cHBDrawSystem};
    cJXAutoRefCount<cSnapshotDriver> mDriver{new cSnapshotDriver};
    cJXAutoRefCount<cHBCanvasW32> mCanvas{new cHBCanvasW32};
    cJXAutoRefCount<cHBGraphicSystemW32> mGraphicSystem{new cHBGraphicSystemW32};
    cJXAutoRefCount<cRectanglePainter> mPainter{new cRectanglePainter};
};

TEST_F(ScreenFrame, ARectanglePaintedInAFrameIsInThatFrameWhenItIsPresented)
{
    ASSERT_EQ(mGraphicSystem->CanvasRect(), (cJXRect{0, 0, 800, 600}));
    ASSERT_TRUE(mGraphicSystem->Draw());
    EXPECT_TRUE(mPainter->mbFilled);
    // Exactly one flush per Draw ties the copied frame to the paint checked above.
    ASSERT_EQ(mDriver->mPresented, 1);
    ASSERT_TRUE(mDriver->mFrame);
    cHBBuffer& frame = *mDriver->mFrame;
    ASSERT_EQ(frame.Width(), 800u);
    // Every corner of the rectangle and its middle, nothing beside it.
    for (const auto& [x, y] : {std::pair{100, 80}, {299, 80}, {100, 199}, {299, 199}, {200, 140}})
        EXPECT_EQ(frame.GetPixel(uint32(x), uint32(y)) & 0xFFFFFF, kPaintColour & 0xFFFFFF) << x << "," << y;
    // These points lie one pixel outside the left, right, top and bottom edges, plus one far away.
    // The masks drop the alpha byte, so only red, green and blue are compared.
    for (const auto& [x, y] : {std::pair{99, 80}, {300, 80}, {100, 79}, {100, 200}, {10, 10}})
        EXPECT_NE(frame.GetPixel(uint32(x), uint32(y)) & 0xFFFFFF, kPaintColour & 0xFFFFFF) << x << "," << y;
}
} // namespace
