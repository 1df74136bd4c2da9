#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Window/HBWinFadeClock.h"
#include "HBFrame/HBWin/Window/cHBFadeTmpWin.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/HBWin/tests/NotingFilter.h"
#include "HBFrame/Halberd/tests/TestFramework.h"

#include <gtest/gtest.h>

namespace
{
// The screen: a 40 x 40 memory buffer in 32-bit colour.
class ScreenGraphicSystem : public cTestGraphicSystem
{
public:
    ScreenGraphicSystem()
    {
        mScreen->Init(40, 40, GetScreenColorType());
        mScreen->Fill(0, nullptr);
    }
    cIHBBuffer* ActiveDrawBuffer() override { return mScreen; }
    cHBBufferColorType GetScreenColorType() override { return {cHBBufferColorType::kColorType8888, 32}; }

    cJXAutoRefCount<cIHBBuffer> mScreen{new cHBBuffer};
};

// Fills its whole area with one colour and notes its turn in a shared log.
class FillWin : public cHBWin
{
public:
    FillWin(FakeWinMgr& manager, std::vector<uint32>& log, uint32 rgb)
        : cHBWin(&manager, nullptr), mLog(log), mRGB(rgb)
    {
    }

    bool HBPaint() override
    {
        mLog.push_back(GetID());
        cIHBBuffer* target = GetBufferToDrawTo();
        const uint32 native =
            target->ConvertRGBValueToNative(uint8(mRGB >> 16), uint8(mRGB >> 8), uint8(mRGB));
        return target->Fill(native, GetDrawArea(), nullptr);
    }

private:
    std::vector<uint32>& mLog;
    uint32 mRGB;
};

uint32 sFadeNow = 0;
uint32 FadeNow()
{
    return sFadeNow;
}

// A root of 40 x 40 on the memory screen, windows painting in colours, and
// the fade clock in the test's hands.
struct Painting : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(framework.Start(graphicSystem));
        ASSERT_TRUE(framework.Start(controls));
        sFadeNow = 1000;
        HBWinFadeClock::Set(FadeNow);
        root = new FillWin(manager, log, 0x000000);
        held.emplace_back(root);
        root->SetID(1);
        root->SetArea(0, 0, 40, 40);
        root->Init();
    }
    void TearDown() override
    {
        held.clear();
        HBWinFadeClock::Set(nullptr);
    }

    FillWin* Add(cIHBWin* parent, uint32 id, const cJXRect& area, uint32 rgb, uint32 flags = 0)
    {
        auto* window = new FillWin(manager, log, rgb);
        window->SetID(id);
        window->SetArea(area);
        for (uint32 bit = 1; bit; bit <<= 1)
            if (flags & bit)
                window->SetFlag(cIHBWin::tWinFlag(bit), true);
        EXPECT_TRUE(parent->ChildAdd(window));
        return window;
    }
    uint32 ScreenRGB(uint32 x, uint32 y)
    {
        uint8 red = 0, green = 0, blue = 0;
        graphicSystem->mScreen->ConvertNativeValueToRGB(graphicSystem->mScreen->GetPixel(x, y), red, green,
                                                        blue);
        return uint32(red) << 16 | uint32(green) << 8 | blue;
    }
    static uint8 ShadeAlpha(cIHBWin* window)
    {
        cJXAutoRefCount<cIHBBufferShader> shader;
        uint8 red = 0, green = 0, blue = 0, alpha = 0;
        EXPECT_TRUE(
            window->GetPrivateBuffer()->QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()));
        // Opaque white reads as no shading at all.
        return shader->GetShadeColor(red, green, blue, alpha) ? alpha : 255;
    }

    TestFramework framework;
    cJXAutoRefCount<ScreenGraphicSystem> graphicSystem{new ScreenGraphicSystem};
    cJXAutoRefCount<cHBWinCtrlMgr> controls{new cHBWinCtrlMgr};
    FakeWinMgr manager;
    std::vector<uint32> log;
    std::vector<cJXAutoRefCount<cIHBWin>> held;
    FillWin* root = nullptr;
};

} // namespace

TEST_F(Painting, WindowsDrawBackToFrontAtTheirScreenPlaces)
{
    FillWin* back = Add(root, 2, {5, 5, 25, 25}, 0xFF0000);
    Add(back, 3, {5, 5, 10, 10}, 0x00FF00);
    Add(root, 4, {20, 20, 30, 30}, 0x0000FF);

    EXPECT_TRUE(root->Plot());
    EXPECT_EQ(log, (std::vector<uint32>{1, 2, 3, 4}));
    EXPECT_EQ(ScreenRGB(6, 6), 0xFF0000u);
    EXPECT_EQ(ScreenRGB(12, 12), 0x00FF00u);
    EXPECT_EQ(ScreenRGB(22, 22), 0x0000FFu);
    EXPECT_EQ(ScreenRGB(30, 30), 0u);
}

TEST_F(Painting, AFilterTakingPaintKeepsTheWindowAndItsChildrenFromDrawing)
{
    FillWin* panel = Add(root, 2, {0, 0, 20, 20}, 0xFF0000);
    Add(panel, 3, {0, 0, 5, 5}, 0x00FF00);
    NotingFilter filter(cHBMessage::Paint);
    panel->AddMessageFilter(&filter);

    EXPECT_TRUE(panel->PlotComposite());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ScreenRGB(1, 1), 0u);
    panel->RemoveMessageFilter(&filter);
}

TEST_F(Painting, DelayedWindowsAndWhatOverlapsThemDrawAfterThem)
{
    FillWin* delayed = Add(root, 2, {0, 0, 20, 20}, 0xFF0000, cIHBWin::DelayedPlot);
    Add(delayed, 3, {0, 0, 5, 5}, 0x0000FF);
    Add(root, 4, {10, 10, 30, 30}, 0x00FF00);
    Add(root, 5, {30, 0, 40, 10}, 0xFFFFFF);

    EXPECT_TRUE(root->Plot());
    EXPECT_TRUE(manager.mPlotQueue.empty());
    // The sibling clear of the delayed window goes at once; the overlapping
    // one and the delayed window's child wait for it.
    EXPECT_EQ(log, (std::vector<uint32>{1, 5, 2, 4, 3}));
    EXPECT_EQ(ScreenRGB(15, 15), 0x00FF00u);
    EXPECT_EQ(ScreenRGB(2, 2), 0x0000FFu);
    EXPECT_EQ(ScreenRGB(8, 8), 0xFF0000u);
}

// A window drawn straight to the screen inside a buffered panel, such as a
// picture the renderer draws, shows at its place and stays under a later
// window over the panel.
TEST_F(Painting, AWindowOverADelayedWindowInsideItsSiblingDrawsAfterIt)
{
    FillWin* panel = Add(root, 2, {0, 0, 20, 20}, 0xFF0000, cIHBWin::PBuff);
    Add(panel, 3, {5, 5, 15, 15}, 0x0000FF, cIHBWin::DelayedPlot);
    Add(root, 4, {10, 10, 30, 30}, 0x00FF00);

    EXPECT_TRUE(root->Plot());
    EXPECT_EQ(log, (std::vector<uint32>{1, 2, 3, 4}));
    EXPECT_EQ(ScreenRGB(12, 12), 0x00FF00u);
    EXPECT_EQ(ScreenRGB(6, 6), 0x0000FFu);
    EXPECT_EQ(ScreenRGB(2, 2), 0xFF0000u);
}

TEST_F(Painting, BufferedWindowsRepaintOnlyWhenInvalidatedAndPresentTheirImage)
{
    FillWin* panel = Add(root, 2, {10, 10, 20, 20}, 0xFF0000, cIHBWin::PBuff);
    FillWin* inside = Add(panel, 3, {2, 2, 4, 4}, 0x00FF00);
    ASSERT_NE(panel->GetPrivateBuffer(), nullptr);
    EXPECT_EQ(inside->GetBufferToDrawTo(), panel->GetPrivateBuffer());

    EXPECT_TRUE(root->Plot());
    EXPECT_EQ(ScreenRGB(10, 10), 0xFF0000u);
    EXPECT_EQ(ScreenRGB(12, 12), 0x00FF00u);
    EXPECT_EQ(ScreenRGB(20, 20), 0u);
    EXPECT_TRUE(panel->GetFlag(cIHBWin::PBuffPainted));

    log.clear();
    EXPECT_TRUE(root->Plot());
    EXPECT_EQ(log, (std::vector<uint32>{1}));
    inside->InvalidateSelfAndParents();
    log.clear();
    EXPECT_TRUE(root->Plot());
    EXPECT_EQ(log, (std::vector<uint32>{1, 2, 3}));
}

TEST_F(Painting, TransparentBuffersTakeTheControlManagersKeyColour)
{
    FillWin* panel = Add(root, 2, {0, 0, 10, 10}, 0xFF0000, cIHBWin::PBuff | cIHBWin::PBuffTrans);
    uint32 key = 1;
    ASSERT_TRUE(panel->GetPrivateBuffer()->GetTransparentColor(key));
    EXPECT_EQ(key, controls->DefaultColor(0x08963F6C));
    panel->SetFlag(cIHBWin::PBuffTrans, false);
    EXPECT_FALSE(panel->GetPrivateBuffer()->GetTransparency());
}

TEST_F(Painting, AFadeRunsOnTheFadeClockAndEnds)
{
    FillWin* panel = Add(root, 2, {0, 0, 10, 10}, 0xFF0000, cIHBWin::PBuff);
    panel->HideWindow();
    panel->SetFlag(cIHBWin::FadeEffects, true);
    panel->ShowWindow();
    ASSERT_NE(panel->GetPrivateBuffer(), nullptr);
    EXPECT_EQ(ShadeAlpha(panel), 0);

    struct Step
    {
        uint32 elapsed;
        uint8 alpha;
    };
    // Past 255 the fade is over.
    for (const Step& step : {Step{250, 127}, Step{499, 254}, Step{500, 255}, Step{502, 255}})
    {
        sFadeNow = 1000 + step.elapsed;
        EXPECT_TRUE(panel->PlotComposite());
        EXPECT_EQ(ShadeAlpha(panel), step.alpha) << step.elapsed;
    }
    cJXAutoRefCount<cIHBVariant> period;
    ASSERT_TRUE(panel->GetParam(0xE6E998FD, reinterpret_cast<cIHBVariant**>(period.AsPPVoidParam())));
    EXPECT_EQ(period->GetValSint32(), 0);
}

TEST_F(Painting, HidingAPaintedFadingWindowLeavesAFadeWindowThatDiesAfterTheFadeOut)
{
    FillWin* panel = Add(root, 2, {5, 5, 15, 15}, 0xFF0000, cIHBWin::PBuff | cIHBWin::FadeEffects);
    root->Plot();
    cIHBBuffer* image = panel->GetPrivateBuffer();
    ASSERT_NE(image, nullptr);

    panel->HideWindow();
    ASSERT_EQ(root->GetChildCount(), 2u);
    // The stand-in sits just behind the hidden window.
    cIHBWin* fade = nullptr;
    root->EnumChildren(
        cIHBWin::kIID,
        [](cIHBWin*, uint32, void* child, void* out)
        {
            *static_cast<cIHBWin**>(out) = static_cast<cIHBWin*>(child);
            return true;
        },
        &fade);
    ASSERT_NE(fade, panel);
    cJXAutoRefCount<cIHBVariant> marker;
    EXPECT_TRUE(fade->GetParam(cHBFadeTmpWin::kFadeWindowParam,
                               reinterpret_cast<cIHBVariant**>(marker.AsPPVoidParam())));
    EXPECT_EQ(fade->GetPrivateBuffer(), image);
    EXPECT_EQ(panel->GetPrivateBuffer(), nullptr);
    EXPECT_TRUE(fade->GetFlag(cIHBWin::IgnoreMouse));

    sFadeNow = 1250;
    root->Plot();
    EXPECT_EQ(ShadeAlpha(fade), 127);
    EXPECT_EQ(ScreenRGB(7, 7), 0xFF0000u);
    sFadeNow = 1501;
    root->Plot();
    EXPECT_EQ(root->GetChildCount(), 2u);
    root->Plot();
    EXPECT_EQ(root->GetChildCount(), 1u);
}
