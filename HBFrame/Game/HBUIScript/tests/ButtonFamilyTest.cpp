/*
 * Checks how the attributes of an HBWinBtn layout tag reach the button. Each test builds a one-tag
 * layout through Button, then looks at the button's state, the setter calls it recorded or the
 * parameters stored on it. Most tests walk a table of cases, and the last one also starts a file
 * system and a language manager to see a tip text replaced by a localized one.
 */
#include "HBFrame/Game/HBScript/cIHBScriptVocab.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
struct ButtonFamilyTest : FamilyTestBed
{
    cRecordingWinBtn* Button(const std::string& attributes)
    {
        // Every button is built with id 1, so what an earlier case left in the list is dropped
        // first.
        built.clear();
        return Build<cRecordingWinBtn>("<LEGACY clsid=HBWinBtn id=1 " + attributes + ">");
    }
};

TEST_F(ButtonFamilyTest, FlagKeywords)
{
    struct Case
    {
        const char* attributes;
        int flag;
        bool on;
    };
    // BtnNoFill is the reverse of its attribute: fill=no turns it on and fill=yes leaves it off.
    // Only the bare word counts, so the quoted "no" leaves the flag off as well. The toggle tag
    // stands twice because each row checks one flag.
    const Case cases[] = {
        {"fill=no", cIHBWinBtn::BtnNoFill, true},
        {"fill=yes", cIHBWinBtn::BtnNoFill, false},
        {"tipsdelay=no", cIHBWinBtn::BtnTipNoDelay, true},
        {"tipstimeout=off", cIHBWinBtn::BtnTipNoTimeout, true},
        {"toggle=1 autosize=no", cIHBWinBtn::BtnOn, true},
        {"toggle=1 autosize=no", cIHBWinBtn::BtnAutoSize, false},
        {"fill=\"no\"", cIHBWinBtn::BtnNoFill, false},
        // The tip text switches tool tips on after "tips" switched them off.
        {"tips=no tiptext=\"Hi\"", cIHBWinBtn::BtnTips, true},
        {"tips=yes tiptext=\"\"", cIHBWinBtn::BtnTips, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        cRecordingWinBtn* button = Button(c.attributes);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetBtnFlag(c.flag), c.on);
    }
}

TEST_F(ButtonFamilyTest, GuttersTakeTwoOrFourNumbers)
{
    struct Case
    {
        const char* gutters;
        std::vector<std::string> calls;
    };
    // Each number is cut to a byte: 258 becomes 2 and -1 becomes 255. A list of three, or one with
    // a bad number, sets nothing at all; (1,2,x,4) does not fall back to its good first pair.
    const Case cases[] = {
        // The pair setter repeats the pair for the right and bottom.
        {"(2,3)", {"SetGutters(2,3)", "SetGutters(2,3,2,3)"}},
        {"(1,2,3,4)", {"SetGutters(1,2,3,4)"}},
        {"(258,-1)", {"SetGutters(2,255)", "SetGutters(2,255,2,255)"}},
        {"(1,2,3)", {}},
        {"(1,x)", {}},
        {"(1,2,x,4)", {}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gutters);
        cRecordingWinBtn* button = Button(std::string("gutters=\"") + c.gutters + "\"");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->CallsOf("SetGutters"), c.calls);
    }
}

TEST_F(ButtonFamilyTest, StyleAndImage)
{
    // Only {5,6} has an image. The row with {7,8} therefore shows a well-formed key whose image
    // does not load.
    resources->Add(0x5, 0x6, 64, 16);
    struct Case
    {
        const char* attributes;
        const char* call;
        bool keyKept;
    };
    // The last three numbers are 1,64,16 when the image was found and 0,-1,-1 otherwise, whether
    // the key was missing, malformed or unknown.
    const Case cases[] = {
        {"style=toggle", "SetStyle(3,0,-1,-1)", false},
        {"style=togglebtn", "SetStyle(3,0,-1,-1)", false},
        {"style=radiocheck image=\"{5,6}\"", "SetStyle(4,1,64,16)", true},
        {"style=standardhilite image=\"{5,6}\"", "SetStyle(0,1,64,16)", true},
        {"style=label image=\"{7,8}\"", "SetStyle(1,0,-1,-1)", true},
        {"style=label image=\"{5}\"", "SetStyle(1,0,-1,-1)", false},
        {"", "SetStyle(0,0,-1,-1)", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        cRecordingWinBtn* button = Button(c.attributes);
        ASSERT_NE(button, nullptr);
        // The button may style itself later, in its Init.
        ASSERT_FALSE(button->CallsOf("SetStyle").empty());
        EXPECT_EQ(button->CallsOf("SetStyle").front(), c.call);
        // What is stored depends on the key being well formed, not on the image loading: {7,8} is
        // kept, {5} is not. The sizes are those of three and of two 32-bit numbers.
        EXPECT_EQ(BytesParam(button, 0x2B343BEC).size(), c.keyKept ? 12u : 0u);
        EXPECT_EQ(BytesParam(button, kParamImageSlot).size(), c.keyKept ? 8u : 0u);
    }
}

TEST_F(ButtonFamilyTest, TipsSoundsCaptionStyleAndFont)
{
    cRecordingWinBtn* plain = Button("");
    ASSERT_NE(plain, nullptr);
    int placement = 0;
    plain->GetTipPlacementType(placement);
    EXPECT_EQ(placement, 0x1000000);
    EXPECT_EQ(plain->GetSoundID(cIHBWinBtn::BtnSndDown), 0u);
    EXPECT_EQ(plain->GetSoundID(cIHBWinBtn::BtnSndUp), 0u);
    // Starts at 1 so that a getter which answers true without writing the value fails the check
    // below.
    unsigned font = 1;
    EXPECT_FALSE(plain->GetFontStyle(font) && font != 0);

    cRecordingWinBtn* button =
        Button("tipflag=3 tipoffsets=(4,-5) btnclicksnd=\"{a,b}\" btnupsnd=\"{c}\" align=left font=\"big\" "
               "colorfonthilited=(1,2,3) showcaption=yes");
    ASSERT_NE(button, nullptr);
    button->GetTipPlacementType(placement);
    EXPECT_EQ(placement, 3);
    int x = 0, y = 0;
    button->GetTipPlacementOffsets(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(4, -5));
    // Key numbers are read as hexadecimal, and the sound ID is the second of them: {a,b} gives
    // 0xB, while the stored parameter keeps both.
    EXPECT_EQ(button->GetSoundID(cIHBWinBtn::BtnSndDown), 0xBu);
    EXPECT_EQ(BytesParam(button, 0x0A5BE39D), KeyBytes({0xA, 0xB}));
    EXPECT_EQ(button->GetSoundID(cIHBWinBtn::BtnSndUp), 0u) << "a sound key of one number counts as absent";
    EXPECT_TRUE(BytesParam(button, 0x4A5BE2F8).empty());
    int captionStyle = -1;
    button->GetCaptionStyle(captionStyle);
    EXPECT_EQ(captionStyle, cIHBWinBtn::CaptionLeft);
    unsigned colour = 0;
    button->GetFontColor(cIHBWinBtn::HighlightText, colour);
    // The three components fill the low bytes in order and the top byte is set to FF, so (1,2,3)
    // becomes 0xFF010203.
    EXPECT_EQ(colour, 0xFF010203u);
    cJXString name;
    ASSERT_TRUE(Param(button, kParamFontSlot)->GetValString(name));
    EXPECT_STREQ(name.Data(), "big");
    EXPECT_EQ(button->CallsOf("SetBtnFlag(4,"),
              (std::vector<std::string>{"SetBtnFlag(4,1)", "SetBtnFlag(4,1)"}))
        << "before and after Init";
}

TEST_F(ButtonFamilyTest, TipTextResources)
{
    resources->AddText(0x10, 0x20, "Loaded tip");
    resources->AddText(0x6A231EAA, 0x0A6CF0D3, "Import");
    // Both attributes are given, so "Given" comes back exactly when the resource supplies no text.
    auto tipOf = [this](const char* tipres)
    {
        cRecordingWinBtn* button = Button(std::string("tiptext=\"Given\" tipres=\"") + tipres + "\"");
        cJXString tip;
        button->GetTipText(tip);
        return std::string(tip.Data());
    };
    EXPECT_EQ(tipOf("{10,20}"), "Loaded tip");
    EXPECT_EQ(tipOf("{10,21}"), "Given");
    // Looks at the button of the call just above, so this check has to stay before the next tipOf,
    // which builds another window with id 1.
    EXPECT_EQ(BytesParam(main->GetChildWindowFromIDRecursive(1), 0x2B340FFE),
              KeyBytes({kScriptTextResourceType, 0x10, 0x21}))
        << "the key of a text that did not load is kept";
    EXPECT_EQ(tipOf("{6a231eaa,a6cf0d3}"), "Import") << "without the application's strings";

    ScratchFolder data;
    auto* files = new cHBFileSystem;
    auto* languages = new cJXLanguageManager;
    ASSERT_TRUE(framework.Start(files) && framework.Start(languages));
    ASSERT_TRUE(files->SetDataDirectory(cJXString((data.Path() + "/").c_str())));
    cJXString language;
    // The folder is named by the language manager, so the test need not assume what language 0 is
    // called.
    ASSERT_TRUE(languages->GetLanguageDirectoryName(language, 0));
    std::filesystem::create_directories(data.Path() + "/" + language.Data());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next tip is built.
    std::ofstream(data.Path() + "/" + language.Data() + "/LocalizedStrings.txt")
        << "ImportTooltipReplacement = Importer \xC3\xA0 la carte\n";
    // The same key gave "Import" before the services were started; now the localized line wins
    // over the resource. The key {10,20}, which has no such line, still gets its resource text.
    EXPECT_EQ(tipOf("{6a231eaa,a6cf0d3}"), "Importer \xC3\xA0 la carte");
    EXPECT_EQ(tipOf("{10,20}"), "Loaded tip");
}
} // namespace
