#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMLib/Drawing/VQMFontStyle.h"
#include "VQMLib/Drawing/cVQMFontStyleSpecification.h"

#include <gtest/gtest.h>

namespace nFontStyleSpecificationTest
{
// Native colours as 0xFFRRGGBB.
class cRGBGraphicSystem : public cTestGraphicSystem
{
public:
    uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) override
    {
        return 0xFF000000u | uint32(red) << 16 | uint32(green) << 8 | blue;
    }
};

TEST(FontStyleSpecification, ReadsFaceSizeAndColourFields)
{
    const struct
    {
        const char* line;
        const char* face;
        uint32 size;
        uint32 colour;
    } cases[] = {
        {"Sans, 0x10", "Sans", 16, 0},
        {"Sans, 10, , ff00ff", "Sans", 10, 0xFF00FF},
        {"Sans, 1a, bold, 0x80FF0000", "Sans", 26, 0x80FF0000},
        {"\"Serif, Sans\", 12", "Serif, Sans", 12, 0},
        {"", "", 0, 0},
    };
    for (const auto& c : cases)
    {
        const cVQMFontStyleSpecification style{cJXString(c.line)};
        EXPECT_STREQ(style.mFace.ToChar(), c.face) << c.line;
        EXPECT_EQ(style.mSize, c.size) << c.line;
        EXPECT_EQ(style.mColour, c.colour) << c.line;
    }
}

TEST(FontStyleSpecification, AppliesStyleItemsInOrder)
{
    const cVQMFontStyleSpecification style{
        cJXString("Sans, 12, \"BOLD|Under|strikethrough|AA=BG|gamma=1.5|sharpness=0.5|xscale=2|yscale=0.5|"
                  "linespacing=-3|charspacing=+2x|xadvancescale=1.25|aa=sideways\"")};
    EXPECT_EQ(style.mStyle, 0x01 | 0x04 | 0x08);
    EXPECT_EQ(style.mAntialiasing, 3); // an unknown value leaves it
    EXPECT_FLOAT_EQ(style.mGamma, 1.5f);
    EXPECT_FLOAT_EQ(style.mSharpness, 0.5f);
    EXPECT_FLOAT_EQ(style.mXScale, 2.0f);
    EXPECT_FLOAT_EQ(style.mYScale, 0.5f);
    EXPECT_EQ(style.mLineSpacing, -3);
    EXPECT_EQ(style.mCharSpacing, 2);
    EXPECT_FLOAT_EQ(style.mAdvanceScale, 1.25f);

    const cVQMFontStyleSpecification odd{cJXString("Sans, 12, \"=italic|gamma=|shadow|whatever=1|italic\"")};
    EXPECT_EQ(odd.mStyle, 0x10 | 0x02);
    EXPECT_FLOAT_EQ(odd.mGamma, 0.0f);
}

TEST(FontStyleSpecification, CountsOnlyTheFirstTwelveStyleItems)
{
    const cVQMFontStyleSpecification style{cJXString("Sans, 12, \"x|x|x|x|x|x|x|x|x|x|x|bold|italic\"")};
    EXPECT_EQ(style.mStyle, 0x01);
}

// A framework with the font system knowing DejaVu Sans, a graphics system
// for colours and, unless a test says otherwise, the control manager.
struct FontStyleFixture : ::testing::Test
{
    void SetUp() override
    {
        // The class registry makes the fonts, and forgets this framework's
        // registry again when the test shuts it down.
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        ASSERT_TRUE(mFramework.Start(new cRGBGraphicSystem));
        ASSERT_TRUE(mFramework.Start(mFontSys));
        ASSERT_TRUE(mFontSys->AddFont(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    }
    void TearDown() override { mFramework->GetCOMObject()->RealShutdown(); }
    void StartControlManager() { ASSERT_TRUE(mFramework.Start(new cHBWinCtrlMgr)); }

    TestFramework mFramework;
    cHBFontSys* mFontSys = new cHBFontSys;
};

using FontStyle = FontStyleFixture;

TEST_F(FontStyle, MakesASharedFontWithTheSettingsOfTheLine)
{
    StartControlManager();
    uint32 colour = 7;
    cIHBFont* font = CreateFontStyleFromSpecification(
        cJXString("DejaVu Sans, 14, \"underline|aa=color|color=255,0,0|sharpness=0.5|gamma=0|xscale=1|"
                  "charspacing=2\", 00ff00"),
        colour);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(colour, 0x00FF00u);
    EXPECT_EQ(font->GetSize(), 14u);
    EXPECT_TRUE(font->GetStyle(0x04));
    EXPECT_EQ(font->GetAntialiasing(), 2);
    EXPECT_EQ(font->GetFontColor(), 0xFFFF0000u);
    EXPECT_EQ(font->GetFontBackgroundColor(), 0u); // given colours leave no background unset
    EXPECT_FLOAT_EQ(font->GetAntialiasingSharpness(), 0.5f);
    EXPECT_FLOAT_EQ(font->GetAntialiasingGammaCorrection(), 1.25f);
    int character = 0, line = 0;
    font->GetSpacingAdjustment(character, line);
    EXPECT_EQ(character, 2);

    // The same file, size and style: the same font.
    cIHBFont* again = CreateFontStyleFromSpecification(cJXString("DejaVu Sans, 14, underline"), colour);
    EXPECT_EQ(again, font);
    EXPECT_EQ(colour, 0u);
    EXPECT_EQ(font->GetFontColor(), 0xFF000000u); // black, no background
    EXPECT_EQ(font->GetFontBackgroundColor(), kFontColorUnset);
    mFontSys->FontRelease(again);
    mFontSys->FontRelease(font);
}

TEST_F(FontStyle, WithoutTheControlManagerKeepsOnlyTheStyleBits)
{
    uint32 colour = 7;
    cIHBFont* font = CreateFontStyleFromSpecification(cJXString("Nowhere, 12, \"italic|aa=bg\", 1"), colour);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(colour, 1u);
    EXPECT_EQ(font->GetAntialiasing(), 1);
    mFontSys->FontRelease(font);
}

TEST_F(FontStyle, SizeZeroGivesNoFontButStillTheColour)
{
    uint32 colour = 7;
    EXPECT_EQ(CreateFontStyleFromSpecification(cJXString("DejaVu Sans, 0, bold, 12"), colour), nullptr);
    EXPECT_EQ(colour, 0x12u);
}

TEST(FontStyleWithoutFontSystem, GivesNothingAndLeavesTheColour)
{
    TestFramework framework;
    uint32 colour = 7;
    EXPECT_EQ(CreateFontStyleFromSpecification(cJXString("DejaVu Sans, 12"), colour), nullptr);
    EXPECT_EQ(colour, 7u);
}
} // namespace nFontStyleSpecificationTest
