#include "HBFrame/Game/HBScript/cIHBScriptVocab.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/cHBWinCustom.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"

#include <gtest/gtest.h>

namespace
{
using StaticFamiliesTest = FamilyTestBed;

TEST_F(StaticFamiliesTest, TextAlignmentWordsAndNumbers)
{
    unsigned unaligned = 99;
    auto* plain = Build<cRecordingWinText>("<LEGACY clsid=HBWinText id=1>");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->CallsOf("SetAlignment").empty());
    plain->GetAlignment(unaligned);
    built.clear();

    struct Case
    {
        const char* align;
        const char* call;
        unsigned alignment;
    };
    // "center" is the common word 0xF008, read as the centred alignment;
    // "left" (0xF006) goes through and the text refuses it. The first
    // number wins.
    const Case cases[] = {
        {"center align=lefttop", "SetAlignment(4)", 4},
        {"4", "SetAlignment(4)", 4},
        {"\"8\" align=rightbottom", "SetAlignment(8)", 8},
        {"left", "SetAlignment(61446)", unaligned},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        auto* text =
            Build<cRecordingWinText>(std::string("<LEGACY clsid=HBWinText id=1 align=") + c.align + ">");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->CallsOf("SetAlignment"), (std::vector<std::string>{c.call}));
        unsigned alignment = 99;
        text->GetAlignment(alignment);
        EXPECT_EQ(alignment, c.alignment);
        built.clear();
    }
}

TEST_F(StaticFamiliesTest, TextFlagsGuttersColoursAndFont)
{
    auto* text = Build<cRecordingWinText>("<LEGACY clsid=HBWinText id=1 wrapped=no opaque=no notify=yes "
                                          "forecolor=(1,2,3) gutters=(300,-2) font=5>");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->GetWinTextFlag(cIHBWinText::TextMultiLine));
    EXPECT_FALSE(text->GetWinTextFlag(cIHBWinText::TextOpaque));
    EXPECT_TRUE(text->GetWinTextFlag(cIHBWinText::TextPassToParent));
    EXPECT_TRUE(text->GetFlag(cIHBWin::PBuffTrans)) << "a text that is not opaque is transparent";
    unsigned colour = 0;
    ASSERT_TRUE(text->GetTextColor(cIHBWinText::TextColor, colour));
    EXPECT_EQ(colour, 0xFF010203u) << "converted to the screen's native value";
    EXPECT_TRUE(text->Called("SetGutters(44,-2)")) << "each gutter is a signed low byte";
    unsigned font = 0;
    ASSERT_TRUE(text->GetFontStyle(font));
    EXPECT_EQ(font, 5u);
    EXPECT_EQ(Uint32Param(text, kParamFontSlot), 5u);

    auto* plain = Build<cRecordingWinText>("<LEGACY clsid=HBWinText id=2 gutters=(1) font=\"main12\">", 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->CallsOf("SetGutters"), (std::vector<std::string>{"SetGutters(0,0)"}))
        << "gutters that are not a pair give none";
    cJXString name;
    ASSERT_TRUE(Param(plain, kParamFontSlot)->GetValString(name));
    EXPECT_STREQ(name.Data(), "main12");
}

TEST_F(StaticFamiliesTest, AutoFitCountsWhateverItsValueAndRunsInBothPasses)
{
    auto* fitted = Build<cRecordingWinText>("<LEGACY clsid=HBWinText id=1 caption=\"Hello\" autofit=no>");
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->CallsOf("FitWindowToText").size(), 2u);
    EXPECT_TRUE(Param(fitted, kParamAutoFit)->AsBool());

    auto* unfitted = Build<cRecordingWinText>("<LEGACY clsid=HBWinText id=2>", 2);
    ASSERT_NE(unfitted, nullptr);
    EXPECT_TRUE(unfitted->CallsOf("FitWindowToText").empty());
    EXPECT_FALSE(Param(unfitted, kParamAutoFit)->AsBool());
}

TEST_F(StaticFamiliesTest, FlatRectangleStylesAddUpAndEdgeColoursStayRGB)
{
    struct Case
    {
        const char* styles;
        int flags;
    };
    const Case cases[] = {
        {"style=top style=raised", 0x12},
        {"", 0},
        {"style=lrb style=sunken style=nofill style=center", 0x6D},
        {"style=\"top\"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.styles);
        auto* rectangle =
            Build<cRecordingWinFlatRect>(std::string("<LEGACY clsid=HBWinFlatRect id=1 ") + c.styles + ">");
        ASSERT_NE(rectangle, nullptr);
        EXPECT_EQ(rectangle->CallsOf("SetOutlineFlags"),
                  (std::vector<std::string>{"SetOutlineFlags(" + std::to_string(c.flags) + ")"}));
        built.clear();
    }
    auto* coloured =
        Build<cRecordingWinFlatRect>("<LEGACY clsid=HBWinFlatRect id=1 colortop=(1,2,3) colorbottom=(4,5)>");
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->CallsOf("SetOutlineColor"), (std::vector<std::string>{"SetOutlineColor(1,1,2,3)"}));
}

TEST_F(StaticFamiliesTest, BitmapAlphaFlagsAndImageArea)
{
    struct Case
    {
        const char* alpha;
        float expected;
    };
    const Case cases[] = {{"300", 1.0f}, {"0", 0.0f}, {"51", 0.2f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        auto* bitmap = Build<cHBWinBMP>(std::string("<LEGACY clsid=HBWinBMP id=1 alpha=") + c.alpha + ">");
        ASSERT_NE(bitmap, nullptr);
        bool on = false;
        float alpha = -1;
        bitmap->GetAlphaBlending(on, alpha);
        EXPECT_TRUE(on);
        EXPECT_EQ(alpha, c.expected);
        built.clear();
    }

    auto* framed = Build<cHBWinBMP>("<LEGACY clsid=HBWinBMP id=1 edgeimage=yes transparentbkg=no "
                                    "imagerect=(1,2,3,4)>");
    ASSERT_NE(framed, nullptr);
    EXPECT_TRUE(framed->GetWinBMPFlag(cIHBWinBMP::BMPNineFrame));
    EXPECT_FALSE(framed->GetWinBMPFlag(cIHBWinBMP::BMPNoFill));
    EXPECT_TRUE(framed->GetWinBMPFlag(cIHBWinBMP::BMPUseImageArea));
    cJXRect area;
    framed->GetImageArea(area);
    EXPECT_EQ(area, (cJXRect{1, 2, 3, 4}));

    auto* whole = Build<cHBWinBMP>("<LEGACY clsid=HBWinBMP id=2 imagerect=(1,2,3)>", 2);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->GetWinBMPFlag(cIHBWinBMP::BMPUseImageArea));
}

TEST_F(StaticFamiliesTest, BitmapImagesSizeTheWindowAndTheirKeysAreKept)
{
    resources->Add(0xA, 0xB, 16, 8);
    auto* shown = Build<cHBWinBMP>("<LEGACY clsid=HBWinBMP id=1 image=\"{a,b}\">");
    ASSERT_NE(shown, nullptr);
    cJXAutoRefCount<cIHBBuffer> image;
    EXPECT_TRUE(shown->GetBMP(cIHBBuffer::kIID, image.AsPPVoidParam()));
    EXPECT_EQ(shown->GetArea().Width(), 16);
    EXPECT_EQ(shown->GetArea().Height(), 8);

    auto* missing = Build<cHBWinBMP>("<LEGACY clsid=HBWinBMP id=2 size=(50,40) image=\"{c,d}\">", 2);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->GetBMP(cIHBBuffer::kIID, image.AsPPVoidParam()));
    EXPECT_EQ(missing->GetArea().Width(), 50) << "the window keeps its size";
    EXPECT_EQ(BytesParam(missing, cHBLegacyControl::kParamBackgroundImageKey),
              KeyBytes({kScriptImageResourceType, 0xC, 0xD}));
    EXPECT_EQ(BytesParam(missing, kParamImageSlot), KeyBytes({0xC, 0xD}));

    auto* halfKey = Build<cHBWinBMP>("<LEGACY clsid=HBWinBMP id=3 image=\"{a}\">", 3);
    ASSERT_NE(halfKey, nullptr);
    EXPECT_TRUE(BytesParam(halfKey, cHBLegacyControl::kParamBackgroundImageKey).empty())
        << "a key of one number counts as absent";
    EXPECT_TRUE(BytesParam(halfKey, kParamImageSlot).empty());
}

TEST_F(StaticFamiliesTest, FamiliesRegisterTheirWordsAfterTheCommonOnes)
{
    cJXAutoRefCount<cHBLegacyControl> control(new cHBLegacyControl);
    cIHBScriptVocab* vocabulary = control->GetControlVocabulary();
    ASSERT_NE(vocabulary, nullptr);
    const std::pair<const char*, uint32> words[] = {
        {"center", 0xF008},           {"HBWinText", 0x592},          {"IHBWinText", 0x212CDC1F},
        {"textoffsets", 0x305},       {"HBWinFlatRect", 0xC2AFA76E}, {"trb", 0x208},
        {"HBWinBMP", 0x82FE68C4},     {"edgeimage", 0xB02},          {"HBWinCustom", 0x478D1E6F},
        {"IHBWinCustom", 0x678D1E84},
    };
    for (const auto& [word, number] : words)
    {
        cIHBVariant* value = nullptr;
        ASSERT_TRUE(vocabulary->GetTranslation(cJXString(word), &value)) << word;
        EXPECT_EQ(value->AsUint32(), number) << word;
        value->Release();
    }
}

TEST_F(StaticFamiliesTest, ACustomWindowTakesTheCommonKeywordsOnly)
{
    auto* custom = Build<cHBWinCustom>("<LEGACY clsid=HBWinCustom id=1 area=(1,2,3,4) align=center>");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->GetArea(), (cJXRect{1, 2, 3, 4}));
    EXPECT_EQ(Uint32Param(custom, cHBLegacyControl::kParamInterfaceID), 0x678D1E84u);
}
} // namespace
