#include "HBFrame/Game/HBScript/cIHBScriptVocab.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/tests/EntryFamilyTestBed.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using TextEntryFamiliesTest = EntryFamilyTestBed;
using tEdit = cIHBWinTextEdit;

TEST_F(TextEntryFamiliesTest, FamilyWordsAndTheWordsFamiliesShare)
{
    cJXAutoRefCount<cHBLegacyControl> control(new cHBLegacyControl);
    cIHBScriptVocab* vocabulary = control->GetControlVocabulary();
    ASSERT_NE(vocabulary, nullptr);
    const std::pair<const char*, uint32> words[] = {
        {"HBWinTextEdit", 0x231A1C58},
        {"HBWinListBox", 0x598},
        {"HBWinCombo", 0x59B},
        {"HBWinSlider", 0x21325208},
        {"HBWinScrollbar", 0x61325A2E},
        {"HBWinLineInput", 0x21335C5A},
        {"HBWinSpinner", 0x612CE0C4},
        {"HBWinOutline", 0x4303E5B6},
        {"HBWinTextTicker", 0xE32F0B31},
        {"HBWinFolders", 0x078E8055},
        {"IHBWinTextTicker", 0x032F0B3C},
        // Words several families read keep the number of the first.
        {"highlightcolor", 0x408},
        {"outlinecolor", 0x40B},
        {"editable", 0x400},
        {"initvalue", 0x40A},
        {"listelement", 0x502},
        {"initselection", 0x501},
        {"node", 0x1102},
        {"HSCROLLIMAGERECT", 0x414},
        {"coloroutlineb", 0x100A},
        {"selection", 0xE0B},
        {"center", 0xF008},
    };
    for (const auto& [word, number] : words)
    {
        cIHBVariant* value = nullptr;
        ASSERT_TRUE(vocabulary->GetTranslation(cJXString(word), &value)) << word;
        EXPECT_EQ(value->AsUint32(), number) << word;
        value->Release();
    }
}

// Only the value 1 sets a bit; an absent keyword leaves it as the editor
// was made.
TEST_F(TextEntryFamiliesTest, EditorFlagsAreSetOnlyByOne)
{
    auto* plain = Tag<cRecordingWinTextEdit>("HBWinTextEdit", "");
    ASSERT_NE(plain, nullptr);
    const int made = plain->GetFlags();
    built.clear();
    struct Case
    {
        const char* attributes;
        int bit;
        bool on;
    };
    const Case cases[] = {
        {"editable=2", tEdit::kFlagEditable, false},
        {"editable=yes", tEdit::kFlagEditable, true},
        {"notifyonreturn=yes", tEdit::kFlagNotifyOnReturn, true},
        {"notifyonreturn=2", tEdit::kFlagNotifyOnReturn, false},
        {"outline=no", tEdit::kFlagOutline, false},
        {"outline=yes", tEdit::kFlagOutline, true},
        {"caretvisible=no", tEdit::kFlagCaretVisible, false},
        {"wrapped=yes", tEdit::kFlagWrapped, true},
        {"opaque=no", tEdit::kFlagOpaque, false},
        {"notifyonlostfocus=1", tEdit::kFlagNotifyOnLostFocus, true},
        {"enableclipboard=0", tEdit::kFlagEnableClipboard, false},
        {"editable=\"1\"", tEdit::kFlagEditable, (made & tEdit::kFlagEditable) != 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto* edit = Tag<cRecordingWinTextEdit>("HBWinTextEdit", c.attributes);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ((edit->GetFlags() & c.bit) != 0, c.on);
        EXPECT_EQ(edit->GetFlags() & ~c.bit, made & ~c.bit) << "another bit changed";
        built.clear();
    }
}

TEST_F(TextEntryFamiliesTest, EditorOutlineInsertModeAndCaretPeriod)
{
    struct Case
    {
        const char* attributes;
        bool outline;
        bool insert;
        unsigned period;
    };
    // The editor is made with its outline on; "outlinecolor" without
    // "outline" leaves it on.
    const Case cases[] = {
        {"outlinecolor=(255,0,0) outline=yes overwrite=yes caretperiod=100", true, false, 250},
        {"outlinecolor=(255,0,0) outline=no overwrite=no caretperiod=20000", false, true, 10000},
        {"outlinecolor=(255,0,0) caretperiod=600", true, true, 600},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto* edit = Tag<cRecordingWinTextEdit>("HBWinTextEdit", c.attributes);
        ASSERT_NE(edit, nullptr);
        bool use = !c.outline;
        unsigned colour = 0;
        ASSERT_TRUE(edit->GetOutlineUse(use, colour));
        EXPECT_EQ(use, c.outline);
        EXPECT_EQ(colour, 0xFFFF0000u);
        EXPECT_EQ(edit->GetInsertMode(), c.insert);
        unsigned period = 0;
        ASSERT_TRUE(edit->GetCaretPeriod(period));
        EXPECT_EQ(period, c.period);
        built.clear();
    }
}

TEST_F(TextEntryFamiliesTest, EditorFitsToWholeLinesInTheSecondPassOnly)
{
    auto* edit = Tag<cRecordingWinTextEdit>("HBWinTextEdit", "autofit gutters=(3,4)");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->CallsOf("ResizeWindowForExactLineHeights"),
              std::vector<std::string>{"ResizeWindowForExactLineHeights(1)"});
    EXPECT_EQ(Uint32Param(edit, kParamAutoFit), 1u);
    EXPECT_EQ(edit->GetTextGutterX(), 3u);
    EXPECT_EQ(edit->GetTextGutterY(), 4u);
    // 100 high: nine lines of 10 and the two gutters of 4.
    EXPECT_EQ(edit->GetH(), 98);
    built.clear();

    edit = Tag<cRecordingWinTextEdit>("HBWinTextEdit", "gutters=(3)");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->CallsOf("ResizeWindowForExactLineHeights").empty());
    EXPECT_EQ(Uint32Param(edit, kParamAutoFit), 0u);
    EXPECT_NE(edit->GetTextGutterX(), 3u) << "an incomplete pair is ignored";
}

// A loaded image is set; one that does not load is only recorded; a key
// missing a number is neither.
TEST_F(TextEntryFamiliesTest, EditorScrollBarImagesAndTheirKeys)
{
    resources->Add(1, 2, 48, 16);
    auto* edit = Tag<cRecordingWinTextEdit>(
        "HBWinTextEdit", "hscrollimage={1,2} hscrollimageRect=(0,0,32,16) vscrollimage={1,3}");
    ASSERT_NE(edit, nullptr);
    cIHBBuffer* image = nullptr;
    cJXRect area;
    ASSERT_TRUE(edit->GetScrollBarImageHorizontal(image, area));
    EXPECT_EQ(area, (cJXRect{0, 0, 32, 16}));
    EXPECT_FALSE(edit->GetScrollBarImageVertical(image, area));
    EXPECT_EQ(BytesParam(edit, 0x8B4BFEFC), KeyBytes({0x856DDBAC, 1, 2}));
    EXPECT_EQ(BytesParam(edit, 0x8B4BFEFD), KeyBytes({0x856DDBAC, 1, 3}));
    EXPECT_EQ(BytesParam(edit, kParamImageSlot), KeyBytes({1, 2}));
    EXPECT_EQ(BytesParam(edit, kParamImageSlot + 1), KeyBytes({1, 3}));
    built.clear();

    edit = Tag<cRecordingWinTextEdit>("HBWinTextEdit", "hscrollimage={1}");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->GetScrollBarImageHorizontal(image, area));
    EXPECT_TRUE(BytesParam(edit, 0x8B4BFEFC).empty());
}

struct LineInputCase
{
    int32 first;
    int32 second;
    unsigned start;
    unsigned end;
};

// The selection is applied to the text the field holds by the second pass:
// from the first number for as many characters as the second is further,
// clipped by the field.
TEST_F(TextEntryFamiliesTest, LineInputSelectionIsClippedByTheField)
{
    const LineInputCase cases[] = {{2, 5, 2, 5}, {5, 2, 5, 8}, {20, 30, 7, 8}};
    for (const LineInputCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
        cJXAutoRefCount<cHBWinLineInput> line(new cHBWinLineInput(true));
        line->SetArea(0, 0, 200, 20);
        ASSERT_TRUE(main->ChildAdd(line));
        ASSERT_TRUE(line->Init());
        line->SetText(cJXString("abcdefgh"));
        ParameterList parameters;
        const std::string selection = "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")";
        parameters.Text(0xE0B, selection.c_str());
        cHBLegacyControl::InterpretPropertiesHBWinLineInput(line, *parameters, false);
        unsigned start = 0;
        unsigned length = 0;
        ASSERT_TRUE(line->GetSelection(start, length));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(start + length, c.end);
        main->ChildRemove(line);
        line->Shutdown();
    }
}

TEST_F(TextEntryFamiliesTest, LineInputGuttersStyleAndAlpha)
{
    struct Case
    {
        const char* attributes;
        signed char gutters[4];
        cIHBWinLineInput::tOutlineType type;
    };
    auto* plain = Tag<cHBWinLineInput>("HBWinLineInput", "");
    ASSERT_NE(plain, nullptr);
    signed char made[4] = {};
    plain->GetGutters(made[0], made[1], made[2], made[3]);
    cIHBWinLineInput::tOutlineType madeType = cIHBWinLineInput::OutlineNone;
    plain->GetOutlineType(madeType);
    built.clear();
    const Case cases[] = {
        {"gutters=(3,4) style=outline3d", {3, 4, 3, 4}, cIHBWinLineInput::Outline3D},
        {"gutters=(1,2,3,-4) style=outline3dex", {1, 2, 3, -4}, cIHBWinLineInput::OutlineDouble3D},
        {"gutters=(3) style=normal", {made[0], made[1], made[2], made[3]}, cIHBWinLineInput::OutlineSingle},
        {"gutters=(1,2,3) style=sunken", {made[0], made[1], made[2], made[3]}, madeType},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto* line = Tag<cHBWinLineInput>("HBWinLineInput", c.attributes);
        ASSERT_NE(line, nullptr);
        signed char gutters[4] = {};
        line->GetGutters(gutters[0], gutters[1], gutters[2], gutters[3]);
        EXPECT_EQ(std::vector<signed char>(gutters, gutters + 4),
                  std::vector<signed char>(c.gutters, c.gutters + 4));
        cIHBWinLineInput::tOutlineType type = cIHBWinLineInput::OutlineNone;
        line->GetOutlineType(type);
        EXPECT_EQ(type, c.type);
        built.clear();
    }

    auto* line = Tag<cHBWinLineInput>("HBWinLineInput", "fillalphahilite=300 charlimit=8 editable=no");
    ASSERT_NE(line, nullptr);
    float alpha = 0;
    ASSERT_TRUE(line->GetHighlightFillAlpha(alpha));
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    unsigned limit = 0;
    ASSERT_TRUE(line->GetCharacterLimit(limit));
    EXPECT_EQ(limit, 8u);
    EXPECT_FALSE(line->IsEditable());
}
} // namespace
