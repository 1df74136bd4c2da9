/*
 * Checks the cost label that the 3D view shows at the cursor: its colour and opacity, its pixels,
 * when it is redrawn, and how it fades. The fixture starts the graphic, control and language
 * systems, publishes a budget with settable funds, and only then brings up the view. Tests set or
 * clear a cost, move the mouse and advance a clock by hand. They read the result from the font's
 * record of draws, the label's buffer and its window.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"

#include <gtest/gtest.h>

namespace
{
// A fixed advance lets the tests work out text positions exactly: four characters take 28 pixels.
constexpr int kAdvance = 7;
// "§100" in the language's money form: four characters.
constexpr int32 kTextWidth = 4 * kAdvance;

// A 32-bit screen: the label's cleared pixels are see-through, unlike its
// black outline.
class cTrueColourGraphicSystem : public cTestGraphicSystem
{
public:
    cHBBufferColorType GetScreenColorType() override { return {cHBBufferColorType::kColorType8888, 32}; }
};

class cCostIndicatorFunds : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return mFunds; }
    // Funds start at zero, so a test that leaves them alone cannot afford a cost that needs money.
    int64 mFunds = 0;
};

// The default value is fully transparent black, which is what a cleared pixel of the label is
// compared with.
struct tRGBA
{
    uint8 red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const tRGBA&) const = default;
};

class ViewCostIndicator : public View3DWin
{
protected:
    // The setup is here and not in a constructor because the ASSERT macros return from the
    // function, which a constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mGraphics));
        ASSERT_TRUE(mFramework.Start(mControls));
        ASSERT_TRUE(mFramework.Start(mLanguages));
        // Makes the font put real pixels into the buffer, which the outline test reads back.
        mFont->mbFillGlyphs = true;
        mControls->SetSystemFont(int(0xE2B14587), mFont);
        WL::spGS = mGraphics;
        WL::spBudgetSim = &mBudget;
        StartLiveView();
        // The label window must exist after this step; the helpers below use its buffer without
        // checking.
        ASSERT_TRUE(mView->City().DoPreCityInit());
        ASSERT_NE(Label(), nullptr);
        // The first frame sets the frame clock going.
        mView->HBPaint();
    }
    void TearDown() override
    {
        // The view is shut down while the budget and graphic system are still published, and the
        // globals are cleared afterwards.
        mView->Shutdown();
        WL::spBudgetSim = nullptr;
        WL::spGS = nullptr;
    }

    cIHBWin* Label() { return mView->CursorTexts().GetCostIndicatorWindow(); }
    cIHBBuffer& Buffer() { return *mView->CursorTexts().GetCostIndicatorBuffer(); }
    // Reads the opacity of the label as a whole from its buffer's shader, which is separate from
    // the alpha of single pixels.
    uint8 Alpha()
    {
        // Opaque white is no shading at all.
        cJXAutoRefCount<cIHBBufferShader> shader;
        tRGBA shade{255, 255, 255, 255};
        EXPECT_TRUE(Buffer().QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()));
        shader->GetShadeColor(shade.red, shade.green, shade.blue, shade.alpha);
        return shade.alpha;
    }
    // The font records colours in the buffer's own format, so expected colours have to be
    // converted before they are compared.
    uint32 Native(uint8 red, uint8 green, uint8 blue)
    {
        return Buffer().ConvertRGBValueToNative(red, green, blue);
    }
    tRGBA Pixel(uint32 x, uint32 y)
    {
        tRGBA rgba;
        Buffer().ConvertNativeValueToRGBA(Buffer().GetPixel(x, y), rgba.red, rgba.green, rgba.blue,
                                          rgba.alpha);
        return rgba;
    }
    // The label sits 15 pixels up and left of where it is anchored.
    static cJXRect LabelAt(int32 x, int32 y) { return {x - 15 - 128, y - 15, x - 15, y - 15 + 32}; }
    void Paint(uint64 milliseconds)
    {
        // The clock moves before the paint, so the frame sees the full time that has passed.
        sNowMilliseconds += milliseconds;
        mView->HBPaint();
    }

    TestFramework mFramework;
    cJXAutoRefCount<cTrueColourGraphicSystem> mGraphics{new cTrueColourGraphicSystem};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cJXLanguageManager> mLanguages{new cJXLanguageManager};
    cJXAutoRefCount<cFixedAdvanceFont> mFont{new cFixedAdvanceFont(kAdvance, 12)};
    cCostIndicatorFunds mBudget;
};

TEST_F(ViewCostIndicator, OnlyAnUnmetRequirementIsRed)
{
    struct Case
    {
        int64 funds;
        uint32 required;
        bool red;
    };
    // A requirement of 0 is met even with funds of -5000, and funds equal to the requirement are
    // enough: 99 of 100 is red, 100 of 100 is not.
    for (const Case& c : {Case{-5000, 0, false}, Case{0, 0, false}, Case{-1, 100, true}, Case{99, 100, true},
                          Case{100, 100, false}})
    {
        mBudget.mFunds = c.funds;
        // Hides the label first, so the visibility check at the end speaks for this case's call
        // alone.
        mView->ClearCostIndicator(false);
        mView->SetCostIndicator(100, c.required);
        ASSERT_FALSE(mFont->mDrawn.empty());
        EXPECT_EQ(mFont->mDrawn.back().colour, c.red ? Native(255, 40, 40) : Native(255, 255, 40))
            << c.funds << " " << c.required;
        // The red warning is fully opaque, while the ordinary label is partly see-through at 150.
        EXPECT_EQ(Alpha(), c.red ? 255 : 150) << c.funds << " " << c.required;
        EXPECT_TRUE(Label()->IsVisible());
    }
}

TEST_F(ViewCostIndicator, TheSameCostTwiceRedrawsNothing)
{
    mView->SetCostIndicator(100, 0);
    const size_t draws = mFont->mDrawn.size();
    EXPECT_EQ(draws, 9u) << "eight outline passes and the text";
    mView->SetCostIndicator(100, 0);
    EXPECT_EQ(mFont->mDrawn.size(), draws);
    mView->SetCostIndicator(101, 0);
    EXPECT_EQ(mFont->mDrawn.size(), draws + 9) << "another amount";
    // The amount is the same, but without the second argument it needs funds and there are none.
    // The change of colour alone must cause nine more draws.
    mView->SetCostIndicator(101);
    EXPECT_EQ(mFont->mDrawn.size(), draws + 18) << "now unaffordable";
}

TEST_F(ViewCostIndicator, TheLabelIsYellowOverABlackOutlineAtTheRightOfItsBuffer)
{
    mView->SetCostIndicator(100, 0);
    ASSERT_EQ(mFont->mDrawn.size(), 9u);
    // The literal is split because a hex escape takes in every hex digit after it, so the digits
    // of 100 would otherwise become part of the character.
    EXPECT_EQ(mFont->mDrawn[0].text, "\xC2\xA7"
                                     "100");
    // The text is set to end 4 pixels before the right edge; each pass
    // shifts it by its offset within the 3 x 3 outline block.
    const int32 left = 128 - 4 - kTextWidth;
    // Here left is 128 - 4 - 28 = 96. The passes start between 97 and 99 and end at 127 at most,
    // which keeps the last pixel column clear.
    for (const auto& drawn : mFont->mDrawn)
    {
        EXPECT_GE(drawn.area.left, left + 1);
        EXPECT_LE(drawn.area.right, left + 3 + kTextWidth);
        EXPECT_EQ(drawn.background, kFontColorUnset) << "no background behind the text";
    }
    // The text is drawn last, at 98 in the middle of the block, so it covers the outline passes
    // beneath it.
    const cFixedAdvanceFont::Drawn& text = mFont->mDrawn.back();
    EXPECT_EQ(text.area.left, left + 2);
    EXPECT_EQ(text.area.top, 2);

    EXPECT_EQ(Pixel(uint32(left + 2), 2), (tRGBA{255, 255, 40, 255})) << "the text";
    EXPECT_EQ(Pixel(uint32(left + 1), 2), (tRGBA{0, 0, 0, 255})) << "its outline to the left";
    EXPECT_EQ(Pixel(uint32(left + 2), 1), (tRGBA{0, 0, 0, 255})) << "and above";
    EXPECT_EQ(Pixel(uint32(left), 2), tRGBA{}) << "the rest is see-through";
    EXPECT_EQ(Pixel(127, 2), tRGBA{});
}

TEST_F(ViewCostIndicator, AFadeRisesTwoHundredPixelsInOneAndAHalfSecondsThenHides)
{
    mView->HBOnMouseMove(400, 300, 0);
    mView->SetCostIndicator(100, 0);
    // With the cursor at 400, 300 the label covers 257, 285 to 385, 317.
    EXPECT_EQ(Label()->GetArea(), LabelAt(400, 300));

    mView->ClearCostIndicator(true);
    EXPECT_EQ(mFont->mDrawn.back().colour, Native(255, 255, 255)) << "drawn white while it fades";
    mView->HBOnMouseMove(500, 450, 0);
    EXPECT_EQ(Label()->GetArea(), LabelAt(400, 300)) << "it stays where the fade began";
    // Two steps of 375 make 750 milliseconds, half of the fade: 100 of the 200 pixels risen, and
    // half of 255 rounded down to 127.
    Paint(375);
    Paint(375);
    EXPECT_EQ(Label()->GetArea(), LabelAt(400, 200));
    EXPECT_EQ(Alpha(), 127);
    EXPECT_TRUE(Label()->IsVisible());
    // This brings the total to 1499 milliseconds, just short of the end, with the label at its
    // full height. The 2 more below pass 1500 and hide it.
    Paint(374);
    Paint(375);
    EXPECT_EQ(Label()->GetArea(), LabelAt(400, 100));
    Paint(2);
    EXPECT_FALSE(Label()->IsVisible());
}

TEST_F(ViewCostIndicator, ANewCostDuringAFadeShowsItAtTheCursorAgain)
{
    mView->HBOnMouseMove(400, 300, 0);
    mView->SetCostIndicator(100);
    mView->ClearCostIndicator(true);
    Paint(375);
    mView->HBOnMouseMove(500, 450, 0);
    // The first cost was beyond the funds. With 1000 the same amount is affordable, so the label
    // must come back yellow at opacity 150, not at its faded value.
    mBudget.mFunds = 1000;
    mView->SetCostIndicator(100);
    EXPECT_EQ(Alpha(), 150);
    EXPECT_EQ(mFont->mDrawn.back().colour, Native(255, 255, 40));
    Paint(375);
    EXPECT_EQ(Label()->GetArea(), LabelAt(500, 450));
    EXPECT_TRUE(Label()->IsVisible());
    // Long enough for the interrupted fade to have finished and hidden the label, had it still
    // been running.
    Paint(1500);
    EXPECT_TRUE(Label()->IsVisible()) << "no fade left running";

    // Clearing without a fade hides the label at once, with no paint needed.
    mView->ClearCostIndicator(false);
    EXPECT_FALSE(Label()->IsVisible());
}
} // namespace
