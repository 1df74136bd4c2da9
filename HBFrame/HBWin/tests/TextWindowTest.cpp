/*
 * Checks a static text control: where its text rectangle lies, how it fits itself to its caption,
 * which font and colours it draws with, and which messages it passes on. A test adjusts fonts
 * first, then calls Start, which adds the window to the parent and sets the caption. Painting goes
 * through the main window, and the results are read from the fake font's record of draws or from
 * screen pixels. Expected numbers follow from that font's 8 x 10 glyphs and gutters of 2 on each
 * side.
 */
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32 kTextFontOwnColours = 0x08000000;

// A text window at (20, 30, 120, 70) in the noting parent (screen place
// (120, 130)). Joining the parent initialises it, so tests change fonts
// before Start.
struct TextWindow : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        text = new cHBWinText;
        text->SetArea(20, 30, 120, 70);
    }
    void Start(const char* caption)
    {
        ASSERT_TRUE(parent->ChildAdd(text));
        ASSERT_TRUE(text->GetFlag(cIHBWin::Initialized));
        text->SetCaption(cJXString(caption));
    }
    // Returns the fitted size as a rectangle at the origin, so that one comparison covers width
    // and height. The window keeps its new size, which the next call starts from.
    cJXRect FittedTo(const std::string& caption, bool measureLines, bool breakAtNewlines)
    {
        text->SetCaption(cJXString(caption.c_str()));
        text->FitWindowToText(measureLines, breakAtNewlines);
        return {0, 0, text->GetW(), text->GetH()};
    }
    // Paints the whole window tree and returns the newest entry in the font's record. The
    // reference points into a list that the next paint may add to, so read it before painting
    // again.
    const cFixedAdvanceFont::Drawn& LastDrawn()
    {
        main->Plot();
        EXPECT_FALSE(font->mDrawn.empty());
        return font->mDrawn.back();
    }

    cHBWinText* text = nullptr;
};
} // namespace

TEST_F(TextWindow, PassesMouseMessagesToItsParentOnlyWhenAsked)
{
    Start("Label");
    cHBMessage click = cHBMessage::Mouse(cHBMessage::MouseDownL, 5, 5, 0);
    EXPECT_FALSE(text->DoMessage(click));
    EXPECT_TRUE(parent->mMessages.empty());

    text->SetWinTextFlag(cIHBWinText::TextPassToParent, true);
    text->DoMessage(click);
    ASSERT_EQ(parent->mMessages.size(), 1u);
    EXPECT_EQ(parent->mMessages[0].mType, uint32(cHBMessage::MouseDownL));
    // The parent gets the click in its own coordinates: 5 + 20 and 5 + 30, from the window's place
    // at (20, 30).
    EXPECT_EQ(parent->mMessages[0].MouseX(), 25);
    EXPECT_EQ(parent->mMessages[0].MouseY(), 35);
}

TEST_F(TextWindow, KeysGoToTheNotificationTarget)
{
    Start("Label");
    text->SetNotificationTarget(parent);
    cHBMessage key{cHBMessage::KeyDown, 'a', 0, 0};
    text->DoMessage(key);
    ASSERT_EQ(parent->mMessages.size(), 1u);
    EXPECT_EQ(parent->mMessages[0].mType, uint32(cHBMessage::KeyDown));
    EXPECT_EQ(parent->mMessages[0].KeyCode(), uint32('a'));
    EXPECT_FALSE(text->GetFlag(cIHBWin::AcceptFocus));
}

TEST_F(TextWindow, AlignmentPlacesTheTextRectangle)
{
    Start("Hello");
    struct Case
    {
        unsigned alignment;
        cJXRect placed;
        int paragraph;
    };
    // 100 x 40 with gutters 2: a line is 10 high.
    const Case cases[] = {
        {0, {2, 2, 98, 38}, 0},
        {4, {2, 15, 98, 25}, 1},
        {5, {2, 28, 98, 38}, 1},
        {7, {2, 15, 98, 25}, 2},
    };
    for (const Case& test : cases)
    {
        ASSERT_TRUE(text->SetAlignment(test.alignment));
        EXPECT_EQ(text->GetTextRect(), test.placed) << test.alignment;
        const auto& drawn = LastDrawn();
        EXPECT_EQ(drawn.area, (cJXRect{test.placed.left + 120, test.placed.top + 130, test.placed.right + 120,
                                       test.placed.bottom + 130}))
            << "in screen coordinates";
        EXPECT_EQ(drawn.alignment, test.paragraph);
    }
    // A rejected alignment must leave the previous one, 7 from the last case, in force.
    EXPECT_FALSE(text->SetAlignment(9));
    unsigned alignment = 0;
    text->GetAlignment(alignment);
    EXPECT_EQ(alignment, 7u);

    // Size changes move it; an empty caption leaves it where it was.
    text->SetSize(100, 60);
    // Centred again for the new height: (60 - 10) / 2 = 25.
    EXPECT_EQ(text->GetTextRect(), (cJXRect{2, 25, 98, 35}));
    text->SetCaption(cJXString(""));
    text->SetSize(100, 20);
    EXPECT_EQ(text->GetTextRect(), (cJXRect{2, 25, 98, 35}));
}

TEST_F(TextWindow, FitsTheWindowToTheText)
{
    Start("");
    // The fake font: 8 wide, 10 high; 60 line heights make 600 pixels.
    EXPECT_EQ(FittedTo("Hi", true, false), (cJXRect{0, 0, 20, 14}));
    // The 100 glyphs need 800 px, so they wrap at the 600 limit into 75 and 25: 600 + 4 wide, two
    // lines + 4 high.
    EXPECT_EQ(FittedTo(std::string(100, 'a'), true, false), (cJXRect{0, 0, 604, 24}));
    // The longer line sets the width: 4 * 8 + 4 = 36.
    EXPECT_EQ(FittedTo("ab\nabcd", true, true), (cJXRect{0, 0, 36, 24}));
    text->SetSize(100, 14);
    // Without measuring lines the width stays at 100 and only the height changes: 96 px hold 12
    // glyphs, so 20 take two lines.
    EXPECT_EQ(FittedTo(std::string(20, 'a'), false, false), (cJXRect{0, 0, 100, 24})) << "wrapped at 96";
    text->SetWinTextFlag(cIHBWinText::TextMultiLine, false);
    // With multi-line off the width follows the text again: 5 * 8 + 4 = 44.
    EXPECT_EQ(FittedTo("Hello", false, false), (cJXRect{0, 0, 44, 14}));
}

TEST_F(TextWindow, DrawsInTheFontsColoursUntilAnotherIsSet)
{
    font->SetFontColor(0xFF112233, 0xFF445566);
    Start("Hello");
    EXPECT_TRUE(text->GetWinTextFlag(cIHBWinText::TextFontColours));
    // With no colour set, the window passes this marker value to the font in place of a colour.
    EXPECT_EQ(LastDrawn().colour, kTextFontOwnColours);

    ASSERT_TRUE(text->SetTextColor(0xFFFF0000));
    EXPECT_FALSE(text->GetWinTextFlag(cIHBWinText::TextFontColours));
    EXPECT_EQ(LastDrawn().colour, 0xFFFF0000u);
    // Setting the text colour replaces just that; the background still comes from the font.
    EXPECT_EQ(LastDrawn().background, 0xFF445566u);

    ASSERT_TRUE(text->ClearTextColor());
    EXPECT_TRUE(text->GetWinTextFlag(cIHBWinText::TextFontColours));
    cJXColor packed;
    // Index 2 is refused for reading and for writing.
    EXPECT_FALSE(text->GetTextColor(cIHBWinText::tFontColorIdx(2), packed));
    EXPECT_FALSE(text->SetTextColor(cIHBWinText::tFontColorIdx(2), cJXColor(0x123456)));
}

TEST_F(TextWindow, PaintsBackgroundTextAndOutline)
{
    font->mbFillGlyphs = true;
    Start("Hi");
    text->SetTextColor(0xFFFF0000);
    text->cHBWin::SetFillColorRGB(0x3366CC);
    text->SetOutlineUse(true, 0x00FF00);
    for (const bool throughContext : {false, true})
    {
        if (throughContext)
        {
            // The second round repeats the checks through a draw context. The windows are pointed
            // at their draw target again after the switch, and the screen is cleared so that
            // pixels from the first round cannot satisfy the checks.
            graphics->DrawThroughContext();
            main->SetBufferToDrawToRecursive();
            graphics->mScreen->Fill(0, nullptr);
        }
        main->Plot();
        EXPECT_EQ(graphics->ScreenRGB(120, 130), 0x00FF00u) << "outline " << throughContext;
        // The far corner of the 100 x 40 window: 120 + 99 and 130 + 39.
        EXPECT_EQ(graphics->ScreenRGB(219, 169), 0x00FF00u) << "outline " << throughContext;
        EXPECT_EQ(graphics->ScreenRGB(123, 133), 0xFF0000u)
            << "first glyph at the gutters " << throughContext;
        // The text covers x 122 to 137 and y 132 to 141, so this point shows plain background.
        EXPECT_EQ(graphics->ScreenRGB(150, 160), 0x3366CCu) << "background " << throughContext;
    }

    text->SetBackgroundOpaque(false);
    EXPECT_TRUE(text->GetFlag(cIHBWin::PBuffTrans));
    EXPECT_TRUE(text->GetFlag(cIHBWin::PBuffErase));
}

TEST_F(TextWindow, WithoutAnyFontOnlyTheBackgroundIsDrawn)
{
    // The font has to go before Start, because joining the parent initialises the window and
    // settles which font it uses.
    controls->SetSystemFont(kDefaultFontID, nullptr);
    Start("Hello");
    EXPECT_EQ(text->GetFont(), nullptr);
    text->cHBWin::SetFillColorRGB(0x3366CC);
    main->Plot();
    // This is where the first glyph would show if there were a font.
    EXPECT_EQ(graphics->ScreenRGB(123, 133), 0x3366CCu);
    EXPECT_TRUE(font->mDrawn.empty());
    text->FitWindowToText(true, false);
    EXPECT_EQ(text->GetW(), 5);
    unsigned native = 0;
    EXPECT_FALSE(text->GetTextColor(native)) << "never set";
}

TEST_F(TextWindow, FontStyleChoosesTheControlManagersFont)
{
    cJXAutoRefCount<cFixedAdvanceFont> wide(new cFixedAdvanceFont(16, 20));
    controls->SetSystemFont(0x1234, wide);
    unsigned id = 0;
    EXPECT_FALSE(text->GetFontStyle(id));
    text->SetFontStyle(0x1234);
    Start("Hi");
    EXPECT_EQ(text->GetFont(), static_cast<cIHBFont*>(wide));
    text->FitWindowToText(true, false);
    // Two glyphs of the 16 px font and the gutters: 2 * 16 + 4.
    EXPECT_EQ(text->GetW(), 36);
}
