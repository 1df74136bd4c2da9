#include "HBFrame/HBWWW/cHTMLIMG.h"
#include "HBFrame/HBWWW/tests/PageTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using InlineFlow = PageTestBed;

struct tPiece
{
    std::string text;
    int32 left;
    int32 top;
    bool operator==(const tPiece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const tPiece& piece)
{
    return out << "{\"" << piece.text << "\", " << piece.left << ", " << piece.top << "}";
}

std::vector<tPiece> Pieces(const cHTMLTextSegment& text)
{
    std::vector<tPiece> pieces;
    for (const cHTMLTextSegment::tRenderAreaInfo& area : text.GetRenderAreas())
        pieces.push_back({std::string(text.GetText().Data() + area.mnStart, area.mnLength), area.mRect.left,
                          area.mRect.top});
    return pieces;
}

TEST(TextSegmentText, ReferencesAndWhiteSpaceAreFixedWhenTheRunIsMade)
{
    struct tCase
    {
        const char* text;
        bool preformatted;
        const char* expected;
    };
    const tCase cases[] = {
        {"one  two\n\tthree", false, "one two three"},
        {"  lead and trail \r\n", false, " lead and trail "},
        {"\r\nx\ry", true, "\nx\ny"},
        {"keep  \t both\n", true, "keep  \t both\n"},
        {"&#233;t&#xE9;", false, "\xC3\xA9t\xC3\xA9"},
        // Only the low 8 bits of a number count: 8364 is 0x20AC.
        {"&#8364;", false, "\xC2\xAC"},
        {"&#x41;&#65;", false, "AA"},
        {"fish & chips", false, "fish & chips"},
    };
    for (const tCase& c : cases)
    {
        const cJXString decoded = cHTMLTextSegment::DecodeReferences(nullptr, cJXString(c.text));
        const cJXString fixed = cHTMLTextSegment::FixTextSegmentWhitespace(decoded, c.preformatted);
        EXPECT_EQ(std::string(fixed.ToChar()), c.expected) << c.text;
    }
}

TEST_F(InlineFlow, TheFontComesFromTheFirstFaceTheSystemHasOrTheDocumentsDefault)
{
    tFontAttributes listed = Font(18);
    listed.msFace = cJXString("Missing, Tahoma,Verdana");
    listed.mnStyle = tFontAttributes::kStyleBold;
    fonts->msOnlyFace = "Verdana";
    std::unique_ptr<cHTMLTextSegment> text(Text("x", listed));
    ASSERT_NE(text->GetRenderFont(), nullptr);
    std::vector<std::string> asked;
    for (const cFixedFontSystem::tAsked& a : fonts->mAsked)
        asked.push_back(a.names + "/" + std::to_string(a.size) + "/" + std::to_string(a.style));
    // A blank after a comma belongs to the next name.
    EXPECT_EQ(asked, (std::vector<std::string>{"Missing/18/1", " Tahoma/18/1", "Verdana/18/1"}));

    fonts->msOnlyFace.clear();
    fonts->mAsked.clear();
    tFontAttributes fixed = Font(10);
    fixed.mnKind = tFontAttributes::kKindFixedWidth;
    std::unique_ptr<cHTMLTextSegment> code(Text("x", fixed));
    ASSERT_EQ(fonts->mAsked.size(), 1u);
    // The document's face, at the run's own size.
    EXPECT_EQ(fonts->mAsked[0].names, "courier new");
    EXPECT_EQ(fonts->mAsked[0].size, 10u);
}

TEST_F(InlineFlow, TextWrapsAtWordsAndNoLineStartsWithASpace)
{
    Frame(8 * kAdvance, 200);
    cHTMLTextSegment* text = Text("aaa bbb cc dddd");
    auto body = Page(text);
    EXPECT_EQ(Pieces(*text), (std::vector<tPiece>{{"aaa bbb ", 0, 0}, {"cc dddd", 0, kLine}}));
    // The trailing blank takes room on the line but is outside the piece.
    EXPECT_EQ(text->GetRenderAreas()[0].mRect.right, 7 * kAdvance);
    EXPECT_EQ(body->mnHeight, 2 * kLine);
}

TEST_F(InlineFlow, AWordWiderThanTheLineIsSplitOnlyAtTheStartOfALine)
{
    Frame(4 * kAdvance, 200);
    cHTMLTextSegment* text = Text("ab abcdefghij");
    auto body = Page(text);
    EXPECT_EQ(Pieces(*text),
              (std::vector<tPiece>{
                  {"ab ", 0, 0}, {"abcd", 0, kLine}, {"efgh", 0, 2 * kLine}, {"ij", 0, 3 * kLine}}));
}

// A word far wider than its line costs the lines it fills: each line is
// measured on a stretch of text about its own length, never on all that is
// left, and no line cuts a character.
TEST_F(InlineFlow, ALongWordIsMeasuredInProportionToItsLength)
{
    for (const std::string character : {"x", "\xC3\xA9"})
    {
        std::string word;
        for (int count = 0; count < 20000; ++count)
            word += character;
        Frame(10 * kAdvance, 200);
        cHTMLTextSegment* text = Text(word.c_str());
        cWordWrapFixedFont::snMeasuredBytes = 0;
        auto body = Page(text);
        EXPECT_LE(cWordWrapFixedFont::snMeasuredBytes, 16 * word.size()) << character;
        const std::vector<tPiece> pieces = Pieces(*text);
        ASSERT_EQ(pieces.size(), 2000u) << character;
        for (const tPiece& piece : pieces)
            ASSERT_EQ(piece.text.size(), 10 * character.size()) << character;
    }
}

TEST_F(InlineFlow, AColumnNarrowerThanAnyCharacterShowsOneCharacterALineAndEnds)
{
    for (int32 width : {kAdvance - 3, 0})
    {
        Frame(std::max(width, 1), 200);
        cHTMLTextSegment* text = Text("ab c");
        auto body = Page(text);
        EXPECT_EQ(Pieces(*text), (std::vector<tPiece>{{"a", 0, 0}, {"b ", 0, kLine}, {"c", 0, 2 * kLine}}))
            << width;
        EXPECT_TRUE(text->IsPlaced());
    }
}

TEST_F(InlineFlow, PreformattedTextKeepsItsLines)
{
    Frame(400, 200);
    cHTMLTextSegment* text = Text("one\r\n  two  \rthree", Font(kLine, true));
    auto body = Page(text);
    EXPECT_EQ(Pieces(*text),
              (std::vector<tPiece>{{"one\n", 0, 0}, {"  two  \n", 0, kLine}, {"three", 0, 2 * kLine}}));
}

TEST_F(InlineFlow, RunsOfOneLineShareTheirBaseline)
{
    Frame(400, 200);
    cHTMLTextSegment* small = Text("small ", Font(10));
    cHTMLTextSegment* large = Text("LARGE", Font(20));
    auto body = Page(small, large);
    // Ascents: 20 - 4 for the large run, 10 - 2 for the small one.
    EXPECT_EQ(Pieces(*small), (std::vector<tPiece>{{"small ", 0, 16 - 8}}));
    EXPECT_EQ(Pieces(*large), (std::vector<tPiece>{{"LARGE", 6 * kAdvance, 0}}));
    EXPECT_EQ(body->mnHeight, 20);
}

cHTMLIMG* Image(uint32 width, uint32 height, cHTMLIMG::tAlignment alignment = cHTMLIMG::kAlignBottom)
{
    auto* image = new cHTMLIMG;
    image->mnWidth = width;
    image->mnHeight = height;
    image->mAlignment = alignment;
    return image;
}

TEST_F(InlineFlow, ImagesSitInTheLineOrFloatToAMargin)
{
    struct tCase
    {
        cHTMLIMG::tAlignment alignment;
        cJXRect image;
        int32 textLeft;
        int32 textTop;
    };
    // A 4-character line of text "ab" after a 20 x 30 image, in 200 pixels.
    const tCase cases[] = {
        // On the baseline (ascent 30 beats the text's 12).
        {cHTMLIMG::kAlignBottom, {0, 0, 20, 30}, 20, 30 - 12}, {cHTMLIMG::kAlignTop, {0, 0, 20, 30}, 20, 0},
        {cHTMLIMG::kAlignMiddle, {0, 0, 20, 30}, 20, 15 - 12}, {cHTMLIMG::kFloatLeft, {0, 0, 20, 30}, 20, 0},
        {cHTMLIMG::kFloatRight, {180, 0, 200, 30}, 0, 0},
    };
    for (const tCase& c : cases)
    {
        Frame(200, 200);
        cHTMLIMG* image = Image(20, 30, c.alignment);
        cHTMLTextSegment* text = Text("ab");
        auto body = Page(image, text);
        EXPECT_EQ(image->GetRect(), c.image) << c.alignment;
        ASSERT_EQ(text->GetRenderAreas().size(), 1u);
        EXPECT_EQ(text->GetRenderAreas()[0].mRect.left, c.textLeft) << c.alignment;
        EXPECT_EQ(text->GetRenderAreas()[0].mRect.top, c.textTop) << c.alignment;
    }
}

TEST_F(InlineFlow, AnImageTooWideMovesDownButLeadsALineAnyway)
{
    Frame(100, 200);
    cHTMLIMG* first = Image(60, 10);
    cHTMLIMG* second = Image(60, 10);
    cHTMLIMG* huge = Image(500, 10);
    cHTMLIMG* none = Image(0, 10);
    auto body = Page(first, second, huge, none);
    EXPECT_EQ(first->GetRect(), (cJXRect{0, 0, 60, 10}));
    EXPECT_EQ(second->GetRect(), (cJXRect{0, 10, 60, 20}));
    EXPECT_EQ(huge->GetRect(), (cJXRect{0, 20, 500, 30}));
    EXPECT_FALSE(none->HasDrawRect());
}

TEST_F(InlineFlow, ImageSidesAreBoundedSoNoBoxOverflows)
{
    Frame(100, 100);
    cHTMLIMG* image = Image(0xFFFFFFFFu, 0x80000000u);
    auto body = Page(image);
    EXPECT_EQ(image->GetRect(), (cJXRect{0, 0, int32(cHTMLIMG::kMaxSide), int32(cHTMLIMG::kMaxSide)}));
    EXPECT_TRUE(body->Draw(context));
}

TEST_F(InlineFlow, TextIsDrawnInItsColourAtItsPiecesAndScrollsWithThePage)
{
    Frame(100, 60);
    buffer->Fill(Native(0xFFFFFF), nullptr);
    tFontAttributes red = Font();
    red.mnColor = Native(0xFF0000);
    cHTMLTextSegment* text = Text("ab cd", red);
    auto body = Page(text);
    text->Draw(context);
    auto* font = static_cast<cWordWrapFixedFont*>(text->GetRenderFont());
    ASSERT_EQ(font->mDrawn.size(), 1u);
    EXPECT_EQ(font->mDrawn[0].text, "ab cd");
    EXPECT_EQ(font->mDrawn[0].colour, red.mnColor);
    EXPECT_EQ(font->mDrawn[0].clip, context.mrPaintArea);
    EXPECT_EQ(font->mDrawn[0].area.top, 0);

    context.mrVisibleArea = {0, 5, 100, 65};
    text->Draw(context);
    EXPECT_EQ(font->mDrawn[1].area.top, -5);
}
} // namespace
