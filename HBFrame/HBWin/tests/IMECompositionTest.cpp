/*
 * Checks the composition window's colours, flags, underlines, caret, placement and focus handling.
 * Compose and Announce send records through the test bed's server, and the open window is then
 * read back through its getters or by counting painted pixels. Typed characters and the place
 * message are instead handed straight to the window with DoMessage. Where a test concerns
 * placement or focus, it sets the focus before Open, because opening is what captures input and
 * picks the position.
 */
#include "HBFrame/HBWin/Input/cHBIMECompositionStringData.h"
#include "HBFrame/HBWin/Input/cHBWinIMEComposition.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEServer.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32 kWhite = 0xFFFFFF;
constexpr uint32 kBlack = 0x000000;
constexpr uint32 kDarkRed = 0xC00000;
constexpr int32 kCharWidth = 8;

// A composition window opened over the test bed, the way the input-method
// proxy opens it: font first, then added to the main window.
struct IMEComposition : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        composition = new cHBWinIMEComposition;
        composition->SetFont(font);
    }
    void TearDown() override
    {
        if (composition->GetParentWin())
            main->ChildDelete(composition->AsIHBWin());
        ControlTestBed::TearDown();
    }
    // A failing ASSERT_TRUE leaves just this helper, so the test body carries on with the failure
    // recorded.
    void Open() { ASSERT_TRUE(main->ChildAdd(composition->AsIHBWin())); }
    void Announce(uint32 type, const cHBIMECompositionStringData& record)
    {
        server->MessageSend(cHBMessage{type, uint64(&record), 0, 0});
    }
    // The composition of `text` with one attribute per character.
    void Compose(const std::u16string& text, const std::vector<uint8>& attributes, uint32 language = 0)
    {
        // Text and attributes are copied into members so that the pointers in the record outlive
        // this call.
        units.assign(text.begin(), text.end());
        styles = attributes;
        cHBIMECompositionStringData record;
        record.text = units.data();
        record.attributes = styles.data();
        record.length = uint32(units.size());
        record.language = language;
        Announce(cIHBWinIMEServer::kCompositionString, record);
    }
    // The rows of the column under the middle of character `index` that are
    // painted in `rgb`.
    int CountedRows(uint32 index, uint32 rgb)
    {
        // The screen is cleared first so that pixels from an earlier count cannot be counted
        // again.
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
        const cJXRect& area = composition->GetAreaAbsolute();
        // Character 2 is sampled at left + 2 * 8 + 4, which is 20 pixels in from the window's
        // edge.
        const int32 x = area.left + int32(index) * kCharWidth + kCharWidth / 2;
        int rows = 0;
        for (int32 y = area.top; y < area.bottom; ++y)
            rows += graphics->ScreenRGB(uint32(x), uint32(y)) == rgb;
        return rows;
    }

    cJXAutoRefCount<cHBWinIMEComposition> composition;
    std::vector<uint16> units;
    std::vector<uint8> styles;
};

TEST_F(IMEComposition, FontColoursStopAtIndexSeven)
{
    Open();
    uint32 colour = 0;
    EXPECT_FALSE(composition->SetCompositionFontColor(8, 0xFF123456));
    EXPECT_FALSE(composition->GetCompositionFontColor(8, colour));
    EXPECT_TRUE(composition->SetCompositionFontColor(7, 0xFF123456));
    EXPECT_TRUE(composition->GetCompositionFontColor(7, colour));
    EXPECT_EQ(colour, 0xFF123456u);
}

TEST_F(IMEComposition, TheOutlineFlagDrivesTheEditorsOutline)
{
    Open();
    ASSERT_FALSE(composition->IsFlagSet(cIHBWinTextEdit::kFlagOutline));
    composition->SetCompositionFlag(0x1);
    EXPECT_TRUE(composition->IsFlagSet(cIHBWinTextEdit::kFlagOutline));
    composition->ClearCompositionFlag(0x1);
    EXPECT_FALSE(composition->IsFlagSet(cIHBWinTextEdit::kFlagOutline));
    // Sets the outline bit 0x1 together with 0x2. Clearing the editor's own flag next makes the
    // two disagree, so setting 0x1 again shows that an unchanged bit is not passed on to the
    // editor.
    composition->SetCompositionFlags(0x3);
    composition->ClearFlag(cIHBWinTextEdit::kFlagOutline);
    composition->SetCompositionFlag(0x1);
    EXPECT_FALSE(composition->IsFlagSet(cIHBWinTextEdit::kFlagOutline)) << "already set: nothing changes";
    EXPECT_EQ(composition->GetCompositionFlags(), 0x3);
}

TEST_F(IMEComposition, UnderlinesFollowTheAttributes)
{
    Open();
    Compose(u"abcdef", {0, 1, 2, 3, 4, 2});
    // Attributes 0 to 3 are kept and the 4 is stored as 0, so character 4 is expected to have no
    // underline in either colour.
    EXPECT_EQ(composition->GetAttributes(), (std::vector<uint8>{0, 1, 2, 3, 0, 2}));
    // Six characters of 8 pixels plus 4 make 52.
    EXPECT_EQ(composition->GetW(), 6 * kCharWidth + 4);
    struct Case
    {
        uint32 index;
        uint32 rgb;
        int rows;
    };
    // Attribute 1 gives one black row, 2 gives two black rows and 3 gives one dark red row.
    for (const Case& c : {Case{0, kBlack, 0}, Case{1, kBlack, 1}, Case{2, kBlack, 2}, Case{3, kDarkRed, 1},
                          Case{4, kBlack, 0}, Case{4, kDarkRed, 0}})
        EXPECT_EQ(CountedRows(c.index, c.rgb), c.rows) << "character " << c.index;
}

TEST_F(IMEComposition, KoreanDrawsNoUnderlinesAndKeepsTheExactLineHeight)
{
    Open();
    Compose(u"ab", {3, 3});
    // Remembered from the underlined layout, because the Korean height is checked as two pixels
    // less than this.
    const int32 underlined = composition->GetH();
    EXPECT_EQ(CountedRows(0, kDarkRed), 1);
    Compose(u"ab", {3, 3}, cHBWinIMEComposition::kLanguageKorean);
    cHBMessage place{cIHBWinIMEServer::kCompositionPlace, 0, 0, 0};
    composition->DoMessage(place);
    EXPECT_EQ(composition->GetH(), underlined - 2);
    EXPECT_EQ(CountedRows(0, kDarkRed), 0);
    // A count equal to the window's height means that no row of the column has another colour.
    EXPECT_EQ(CountedRows(1, kBlack), composition->GetH()) << "filled in the highlight text colour";
}

TEST_F(IMEComposition, TheCaretStopsAtTheEndOfTheText)
{
    Open();
    // The accented letter takes two bytes in the editor's text and the a takes one, so carets 0, 1
    // and 2 become insertion indices 0, 2 and 3. Caret 50 stops at 3 as well.
    Compose(u"\u00e9a", {1, 1});
    for (auto [caret, index] : {std::pair{0u, 0u}, {1u, 2u}, {2u, 3u}, {50u, 3u}})
    {
        cHBIMECompositionStringData record;
        // The record carries no text; a caret message moves the caret within the text composed
        // above.
        record.caret = caret;
        Announce(cIHBWinIMEServer::kCompositionCaret, record);
        // Starts at a value no case expects, so an index that was never written fails the
        // comparison.
        unsigned int at = 99;
        composition->GetInsertionIndex(at);
        EXPECT_EQ(at, index) << "caret " << caret;
    }
}

TEST_F(IMEComposition, CharactersGoToTheFocusWindowWhichGetsTheFocusBack)
{
    cJXAutoRefCount<cHBWinTextEdit> editor(new cHBWinTextEdit);
    editor->SetArea(10, 20, 210, 60);
    ASSERT_TRUE(main->ChildAdd(editor->AsIHBWin()));
    ASSERT_NE(windows->HBSetFocus(editor->AsIHBWin()), nullptr);
    Open();
    EXPECT_EQ(windows->HBGetCapture(), composition->AsIHBWin());
    // The editor's corner is at (10, 20) and its text is still empty, so the caret sits at the
    // corner plus the text gutters.
    EXPECT_EQ(composition->GetL(), 10 + int32(editor->GetTextGutterX())) << "at the editor's caret";
    EXPECT_EQ(composition->GetT(), 20 + int32(editor->GetTextGutterY()));

    cHBMessage typed{cHBMessage::Character, 'x', 0, 0};
    // The composition window has the capture, yet the character must end up in the editor and
    // leave the composition's own text empty.
    composition->DoMessage(typed);
    EXPECT_STREQ(editor->GetText().Data(), "x");
    EXPECT_EQ(composition->GetTextLength(), 0u);

    main->ChildDelete(composition->AsIHBWin());
    EXPECT_EQ(windows->HBGetFocus(), editor->AsIHBWin());
    EXPECT_NE(windows->HBGetCapture(), composition->AsIHBWin());
}

TEST_F(IMEComposition, PlacedAtFixedPointsWithoutAnEditor)
{
    // The focused window here is no text editor, so there is no caret to follow and the window
    // falls back to (102, 102).
    ASSERT_NE(windows->HBSetFocus(parent), nullptr);
    Open();
    EXPECT_EQ(composition->GetL(), 102);
    EXPECT_EQ(composition->GetT(), 102);
}
} // namespace
