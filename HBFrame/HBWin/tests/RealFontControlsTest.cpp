#include "HBFrame/Graphic/HBDraw/cHBDrawFontRenderer.h"
#include "HBFrame/Graphic/HBFont/cFontCOMDirector.h"
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace
{
// Debian's DejaVu Sans (fonts-dejavu-core, pulled in by the SDL and
// FreeType packages).
constexpr const char* kRealFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr uint32 kCaptionBlue = 0x0000FF;
constexpr uint32 kLabelRed = 0xFF0000;

// Where the pixels of one colour lie on the screen.
struct Inked
{
    int count = 0;
    cJXRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

// The control manager's fonts are DejaVu Sans at 16 pixels, drawn
// without antialiasing so text pixels have exactly the text colour.
struct RealFontControls : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        realFont->SetFilePath(cJXString(kRealFontPath));
        realFont->SetSize(16);
        realFont->SetCodePage(8);
        realFont->SetAntialiasing(1);
        ASSERT_TRUE(realFont->Init()) << kRealFontPath;
        controls->SetSystemFont(kDefaultFontID, realFont);
        controls->SetSystemFont(kFallbackFontID, realFont);
    }

    Inked Find(uint32 rgb)
    {
        Inked inked;
        for (int32 y = 0; y < 480; ++y)
            for (int32 x = 0; x < 640; ++x)
                if (graphics->ScreenRGB(uint32(x), uint32(y)) == rgb)
                {
                    ++inked.count;
                    inked.bounds = {std::min(inked.bounds.left, x), std::min(inked.bounds.top, y),
                                    std::max(inked.bounds.right, x + 1),
                                    std::max(inked.bounds.bottom, y + 1)};
                }
        return inked;
    }

    static bool Inside(const cJXRect& inner, const cJXRect& outer)
    {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }

    // A button with "OK" and a label with "Population" in the noting
    // parent, plotted; checks where their text pixels land.
    void DrawAndCheckButtonAndLabel();

    cJXAutoRefCount<cHBFont> realFont{new cHBFont};
};
} // namespace

void RealFontControls::DrawAndCheckButtonAndLabel()
{
    auto* button = new cHBWinBtn;
    button->AsIHBWin()->SetArea(10, 10, 90, 40);
    ASSERT_TRUE(parent->ChildAdd(button->AsIHBWin()));
    button->SetButtonStyle(cIHBWinBtn::BtnStyleStandard);
    button->SetCaption(cJXString("OK"));
    button->SetFontColor(cIHBWinBtn::NormalText, graphics->ConvertRGBValueToNative(0, 0, 0xFF));

    auto* label = new cHBWinText;
    label->SetArea(10, 50, 190, 80);
    ASSERT_TRUE(parent->ChildAdd(label));
    label->SetCaption(cJXString("Population"));
    label->SetTextColor(graphics->ConvertRGBValueToNative(0xFF, 0, 0));
    label->cHBWin::SetFillColorRGB(0xFFFFFF);

    main->Plot();

    // Screen places: the parent sits at (100, 100).
    const cJXRect buttonOnScreen{110, 110, 190, 140};
    const cJXRect labelOnScreen{110, 150, 290, 180};
    const Inked caption = Find(kCaptionBlue);
    EXPECT_GT(caption.count, 20);
    EXPECT_TRUE(Inside(caption.bounds, buttonOnScreen));
    EXPECT_NEAR((caption.bounds.left + caption.bounds.right) / 2, 150, 3) << "centred";

    const Inked text = Find(kLabelRed);
    EXPECT_GT(text.count, 50);
    EXPECT_TRUE(Inside(text.bounds, labelOnScreen));
    EXPECT_GE(text.bounds.left, 112) << "after the gutter";
    EXPECT_LE(text.bounds.left, 115);
    EXPECT_EQ(graphics->ScreenRGB(285, 175), 0xFFFFFFu) << "the label's opaque background";
}

TEST_F(RealFontControls, ButtonAndLabelDrawTheirCaptionsInsideThemselves)
{
    DrawAndCheckButtonAndLabel();
}

// With a draw context the font draws through the draw system's renderer, as
// in the game, which honours the context's origin; over memory it hands the
// glyphs to the buffer renderer, which it finds in the class registry.
TEST_F(RealFontControls, ThroughADrawContextTheCaptionsLandInTheSamePlaces)
{
    static const bool sFontClassesAdded = (JXGetCOMDllDirector()->AddDirector(GetFontComDirector()), true);
    (void)sFontClassesAdded;
    realFont->SetRenderer(cJXAutoRefCount<cIHBFontRenderer>(new cHBDrawFontRenderer));
    graphics->DrawThroughContext();
    DrawAndCheckButtonAndLabel();
}
