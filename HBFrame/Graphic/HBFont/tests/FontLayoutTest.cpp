#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/Graphic/HBFont/tests/FontTestFiles.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Named, so that a unity build keeps these helpers apart from other tests'.
namespace nFontLayoutTest
{
constexpr int32 kLayoutCodePage = 8; // UTF-8

// Keeps what a font hands over for drawing: the codes and left edges of
// every DrawChars call, one call per line.
class cRecordingFontRenderer : public cIHBFontRenderer
{
public:
    struct Line
    {
        std::u16string codes;
        int32 firstLeft;
    };

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    bool Init(cIHBFont*) override { return true; }
    bool Shutdown(cIHBFont*) override { return true; }
    bool DrawBegin(cIHBFont*, void*, eRenderingMode) override
    {
        ++mBegins;
        return mbAcceptDraw;
    }
    bool DrawEnd(cIHBFont*, void*, eRenderingMode) override
    {
        ++mEnds;
        return true;
    }
    bool DrawChars(cIHBFont*, void*, sGlyphInfo* glyphs, uint32 count, eRenderingMode, const uint32*,
                   const cJXRect*) override
    {
        Line line{{}, glyphs[0].left};
        for (uint32 i = 0; i < count; ++i)
            line.codes.push_back(char16_t(glyphs[i].code));
        mLines.push_back(line);
        return true;
    }

    uint32 mRefCount = 1;
    bool mbAcceptDraw = true;
    int mBegins = 0;
    int mEnds = 0;
    std::vector<Line> mLines;
};

// DejaVu Sans Mono at 16 pixels, reading UTF-8: every character advances
// by the same width.
struct FontLayout : ::testing::Test
{
    FontLayout()
    {
        mFont->AddRef();
        mFont->SetFilePath(cJXString(FontTestFiles::DejaVu("DejaVuSansMono.ttf").c_str()));
        mFont->SetCodePage(kLayoutCodePage);
        mFont->SetRenderer(&mRenderer);
        EXPECT_TRUE(mFont->Init());
        mAdvance = uint32(mFont->GetAdvanceWidth("a", 1));
        EXPECT_GT(mAdvance, 1u);
    }
    ~FontLayout() override
    {
        int codePage = 0;
        mFont->GetCodePage(codePage);
        EXPECT_EQ(codePage, kLayoutCodePage); // every operation gives it back
        mFont->Release();
    }

    uint32 WordsToFit(const std::string& text, uint32 width, cIHBFont::WordWrapMode mode,
                      uint32* outWidth = nullptr)
    {
        return mFont->CalculateWordsToFitInWidth(text.data(), uint32(text.size()), width, outWidth, mode);
    }
    uint32 Lines(const std::string& text, uint32 width)
    {
        return mFont->CalculateNumberOfLines(text.data(), uint32(text.size()), width);
    }
    uint32 WidthOfLines(const std::string& text, uint32 height)
    {
        return mFont->CalculateWidthOfLines(text.data(), uint32(text.size()), height);
    }
    uint32 Width(const std::string& text) { return mFont->GetStringWidth(text.data(), uint32(text.size())); }
    bool Paragraph(const std::string& text, const cJXRect& rect, int alignment, void* surface, cJXPoint* pen)
    {
        return mFont->DrawTextParagraph(surface, rect, text.data(), uint32(text.size()), alignment, 0,
                                        kFontColorUnset, nullptr, pen);
    }

    cRecordingFontRenderer mRenderer;
    cHBFont* mFont = new cHBFont;
    uint32 mAdvance = 0;
    int mSurface = 0; // any surface will do for the recording renderer
};

TEST_F(FontLayout, MeasuresStringsAndTheirVisiblePart)
{
    EXPECT_EQ(Width("abc"), 3 * mAdvance);
    EXPECT_EQ(Width(""), 0u);
    uint32 visibleLength = 99;
    EXPECT_EQ(mFont->GetStringVisibleWidth("\xC3\xA9"
                                           "b  ",
                                           5, visibleLength),
              2 * mAdvance);
    EXPECT_EQ(visibleLength, 3u); // bytes of the two letters
    EXPECT_EQ(mFont->GetStringVisibleWidth("   ", 3, visibleLength), 0u);
    EXPECT_EQ(visibleLength, 0u);

    // A Thai consonant with its upper vowel and tone mark advances once.
    mFont->SetSpacingAdjustment(3, 0);
    const uint16 thai[] = {0x0E1B, 0x0E35, 0x0E48};
    mFont->SetCodePage(16);
    EXPECT_EQ(mFont->GetStringWidth(thai, 3), uint32(mFont->GetAdvanceWidth(thai, 1)));
    mFont->SetCodePage(kLayoutCodePage);
}

TEST_F(FontLayout, FitsCharactersUpToTheWidth)
{
    uint32 outWidth = 99;
    EXPECT_EQ(mFont->CalculateCharsToFitInWidth("abcdef", 6, 3 * mAdvance + 1, &outWidth), 3u);
    EXPECT_EQ(outWidth, 3 * mAdvance);
    EXPECT_EQ(mFont->CalculateCharsToFitInWidth("abcdef", 6, 3 * mAdvance, nullptr), 3u);
    EXPECT_EQ(mFont->CalculateCharsToFitInWidth("\xC3\xA9\xC3\xA9", 4, mAdvance, &outWidth), 2u);
    EXPECT_EQ(mFont->CalculateCharsToFitInWidth("abc", 3, 0, &outWidth), 0u);
    EXPECT_EQ(outWidth, 0u);
}

TEST_F(FontLayout, AWordWiderThanTheLineIsHandledAsTheModeSays)
{
    const std::string text = "abcdefghij-xyz klm";
    const uint32 width = 4 * mAdvance + mAdvance / 2;
    const struct
    {
        cIHBFont::WordWrapMode mode;
        uint32 units;
    } cases[] = {
        {cIHBFont::kWrapWholeWords, 0},
        {cIHBFont::kWrapToBlank, 15}, // up to the blank, which joins the line
        {cIHBFont::kWrapBreakWords, 4},
    };
    for (const auto& c : cases)
    {
        uint32 outWidth = 99;
        EXPECT_EQ(WordsToFit(text, width, c.mode, &outWidth), c.units) << c.mode;
        EXPECT_EQ(outWidth, Width(text.substr(0, c.units))) << c.mode;
    }
    // However narrow the line, breaking takes one character.
    EXPECT_EQ(WordsToFit(text, 1, cIHBFont::kWrapBreakWords), 1u);
    EXPECT_EQ(WordsToFit("\xC3\xA9\xC3\xA9", 1, cIHBFont::kWrapBreakWords), 2u);
    EXPECT_EQ(WordsToFit(text, 0, cIHBFont::kWrapBreakWords), 0u);
}

TEST_F(FontLayout, WrapsAfterTheBlankThatFollowsAFittedWord)
{
    const uint32 width = 3 * mAdvance + 1; // "ab", the blank and one letter more
    EXPECT_EQ(WordsToFit("ab cd", width, cIHBFont::kWrapWholeWords), 3u);
    EXPECT_EQ(WordsToFit("ab\ncd", 10 * mAdvance, cIHBFont::kWrapWholeWords), 3u);
    EXPECT_EQ(Lines("ab cd", width), 2u);
    EXPECT_EQ(Lines("ab\ncd", 10 * mAdvance), 2u);
    EXPECT_EQ(Lines("aaaa aaaa aaaa", 10 * mAdvance), 2u);
    EXPECT_EQ(Lines("abc", 0), 3u); // a width of 0 counts as 1
    EXPECT_EQ(Lines("", 100), 0u);
}

TEST_F(FontLayout, FindsTheNarrowestWidthOfLinesForAHeight)
{
    const std::string text = "aaaa aaaa aaaa aaaa";
    const uint32 height = uint32(2 * mFont->GetLineHeight());
    const uint32 width = WidthOfLines(text, height);
    ASSERT_NE(width, 0u);
    EXPECT_EQ(width % 10, 0u);
    EXPECT_LE(Lines(text, width), 2u);
    EXPECT_GT(Lines(text, width - 10), 2u);

    std::string manyLines;
    for (int i = 0; i < 8; ++i)
        manyLines += "a\n";
    EXPECT_EQ(WidthOfLines(manyLines, height), 0u);
}

TEST_F(FontLayout, SizesTextAreas)
{
    const int lineHeight = mFont->GetLineHeight();
    cJXRect rect{5, 7, 0, 0};
    mFont->CalculateTextArea("abc", 3, rect, false, false);
    EXPECT_EQ(rect, (cJXRect{5, 7, 5 + int32(3 * mAdvance), 7 + lineHeight}));
    rect = {0, 0, int32(3 * mAdvance), 0};
    mFont->CalculateTextArea("ab cd ef", 8, rect, true, true);
    EXPECT_EQ(rect.bottom, 3 * lineHeight);

    // Short text: one line of its own width; a bit more than twelve "a":
    // two balanced lines.
    rect = {10, 10, 0, 0};
    EXPECT_TRUE(mFont->CalculateTextArea("abc", 3, rect, -1, -1, 0));
    EXPECT_EQ(rect, (cJXRect{10, 10, 10 + int32(3 * mAdvance), 10 + lineHeight}));
    const std::string longer = "aaaaaaa aaaaaaa";
    rect = {0, 0, 0, 0};
    EXPECT_TRUE(
        mFont->CalculateTextArea(longer.data(), uint32(longer.size()), rect, -1, -1, 10 * lineHeight));
    EXPECT_EQ(rect.bottom, 2 * lineHeight);
    EXPECT_LT(uint32(rect.right), Width(longer));

    EXPECT_EQ(mFont->TextArea("ab", 2, rect), 2 * mAdvance);
    EXPECT_EQ(rect, (cJXRect{0, 0, int32(2 * mAdvance), mFont->CharHeight("ab", 2)}));
}

TEST_F(FontLayout, CutsTextToAnEllipsis)
{
    const cJXString ellipsis("...");
    const struct
    {
        const char* text;
        int32 width;
        const char* result;
    } cases[] = {
        {"abcdefghij", int32(10 * mAdvance), "abcdefghij"}, // fits
        {"abcdefghij", int32(6 * mAdvance), "abc..."},
        {"ab cdefghij", int32(6 * mAdvance), "ab..."}, // no blank before the ellipsis
        {"abcdefghij", int32(2 * mAdvance), ""},       // narrower than the ellipsis
    };
    for (const auto& c : cases)
    {
        cJXString text(c.text);
        EXPECT_EQ(mFont->FormatForEllipsis(text, ellipsis, cJXRect{0, 0, c.width, 20}, false),
                  uint32(std::strlen(c.text)));
        EXPECT_STREQ(text.ToChar(), c.result) << c.text;
    }
    cJXString left("abcdefghij");
    mFont->FormatForEllipsis(left, ellipsis, cJXRect{0, 0, 1, 20}, true);
    EXPECT_STREQ(left.ToChar(), "abcdefghij");
}

TEST_F(FontLayout, DrawsParagraphLinesAlignedWithoutTheirLineBreaks)
{
    const cJXRect rect{10, 20, 10 + int32(6 * mAdvance), 200};
    const int lineHeight = mFont->GetLineHeight();
    cJXPoint pen;
    ASSERT_TRUE(Paragraph("aa bb\nccc", rect, 2, &mSurface, &pen));
    ASSERT_EQ(mRenderer.mLines.size(), 2u);
    EXPECT_EQ(mRenderer.mLines[0].codes, u"aa bb");
    EXPECT_EQ(mRenderer.mLines[1].codes, u"ccc");
    const int xOffset = mFont->GetXOffset("a", 1);
    EXPECT_EQ(mRenderer.mLines[0].firstLeft - xOffset + int32(5 * mAdvance), rect.right);
    EXPECT_EQ(mRenderer.mLines[1].firstLeft - mFont->GetXOffset("c", 1) + int32(3 * mAdvance), rect.right);
    EXPECT_EQ(pen.x, rect.right);
    EXPECT_EQ(pen.y, rect.top + lineHeight);
    EXPECT_EQ(mRenderer.mBegins, 1);
    EXPECT_EQ(mRenderer.mEnds, 1);

    // Laid out only: the pen gets the start of the last line.
    ASSERT_TRUE(Paragraph("aa bb\nccc", rect, 0, nullptr, &pen));
    EXPECT_EQ(pen.x, rect.left);
    EXPECT_EQ(pen.y, rect.top + lineHeight);

    // Nothing at all without room.
    mRenderer.mLines.clear();
    pen = {-1, -1};
    EXPECT_TRUE(Paragraph("aa", cJXRect{10, 20, 10, 200}, 0, &mSurface, &pen));
    EXPECT_TRUE(mRenderer.mLines.empty());
    EXPECT_EQ(pen.x, -1);

    mRenderer.mbAcceptDraw = false;
    EXPECT_FALSE(Paragraph("aa", rect, 0, &mSurface, nullptr));
}

// A line spacing of minus the height gives lines of no height; they count
// as one pixel high, so nothing divides by zero and paragraphs still end.
TEST_F(FontLayout, LinesWithoutHeightCountAsOnePixelHigh)
{
    mFont->SetSpacingAdjustment(0, -mFont->GetLineHeight());
    ASSERT_EQ(mFont->GetLineHeight(), 0);
    const std::string text = "aaaa aaaa aaaa";
    EXPECT_NE(WidthOfLines(text, 3), 0u);
    cJXRect rect{0, 0, 0, 0};
    EXPECT_TRUE(mFont->CalculateTextArea(text.data(), uint32(text.size()), rect, -1, -1, 5));
    rect = {0, 0, 0, 0};
    mFont->CalculateTextArea(text.data(), uint32(text.size()), rect, true, false);
    EXPECT_EQ(rect.right, 0); // no line fits into no height
    ASSERT_TRUE(Paragraph(text, cJXRect{0, 0, int32(4 * mAdvance), 2}, 0, &mSurface, nullptr));
    EXPECT_EQ(mRenderer.mLines.size(), 2u);
}
// A proportional face, so that every character's advance counts: string
// widths against the sum of the characters' own advances, and line counts
// against wrapping line by line with CalculateWordsToFitInWidth, over ASCII,
// accented, Cyrillic, ideographic and Thai text with line breaks; again after
// a scaling change has emptied the glyph caches, and with character spacing.
TEST(FontMeasures, AgreeWithCharacterByCharacterMeasures)
{
    cHBFont* font = new cHBFont;
    font->AddRef();
    font->SetFilePath(cJXString(FontTestFiles::DejaVu("DejaVuSans.ttf").c_str()));
    font->SetSize(13);
    font->SetCodePage(kLayoutCodePage);
    ASSERT_TRUE(font->Init());
    const std::string texts[] = {
        "Mill power costs a budget of 12% (residential)",
        "caf\xC3\xA9 d\xC3\xA9j\xC3\xA0 \xD0\xB3\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4 road\nnext",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE0\xB8\x9B\xE0\xB8\xB5\xE0\xB9\x88 "
        "\xE0\xB8\x81\xE0\xB8\xB3 words after",
    };
    const auto charWidths = [&](const std::string& text)
    {
        uint32 width = 0;
        for (size_t i = 0; i < text.size();)
        {
            const uint32 length =
                std::max<uint32>(1, GetCharLength(text.data() + i, uint32(text.size() - i), kLayoutCodePage));
            width += uint32(font->GetAdvanceWidth(text.data() + i, length));
            i += length;
        }
        return width;
    };
    const auto linesOneByOne = [&](const std::string& text, uint32 width)
    {
        uint32 lines = 0;
        for (size_t position = 0; position < text.size(); ++lines)
            position += std::max<uint32>(
                1, font->CalculateWordsToFitInWidth(text.data() + position, uint32(text.size() - position),
                                                    width, nullptr, cIHBFont::kWrapBreakWords));
        return lines;
    };
    for (int step = 0; step < 2; ++step)
    {
        font->SetAdvanceScaling(step ? 1.5f : 1.0f, 1.0f);
        font->SetSpacingAdjustment(step, 0);
        for (const std::string& text : texts)
        {
            if (text.find("\xE0") == std::string::npos) // Thai clusters advance once
            {
                EXPECT_EQ(font->GetStringWidth(text.data(), uint32(text.size())), charWidths(text)) << text;
            }
            for (uint32 width : {1u, 30u, 100u, 400u})
                EXPECT_EQ(font->CalculateNumberOfLines(text.data(), uint32(text.size()), width),
                          linesOneByOne(text, width))
                    << text << " at " << width;
        }
    }
    font->Release();
}
} // namespace nFontLayoutTest
