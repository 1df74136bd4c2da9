#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/Graphic/HBFont/tests/FontTestEnvironment.h"
#include "HBFrame/Graphic/HBFont/tests/FontTestFiles.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint32 kFontTestWhite = 0xFFFFFF;

cJXAutoRefCount<cHBFont> MakeFont(const std::string& path, uint32 size, int style = 0)
{
    cJXAutoRefCount<cHBFont> font(new cHBFont);
    font->SetFilePath(cJXString(path.c_str()));
    font->SetSize(size);
    font->SetStyle(style, true);
    font->SetCodePage(8);
    return font;
}

cJXAutoRefCount<cHBFont> MakeSans(uint32 size, int style = 0)
{
    auto font = MakeFont(FontTestFiles::DejaVu("DejaVuSans.ttf"), size, style);
    EXPECT_TRUE(font->Init());
    return font;
}

// Draws UTF-8 text in white at (x, y) and answers the pen's end.
cJXPoint DrawWhite(cHBFont* font, cHBBuffer* buffer, const std::string& text, int x, int y)
{
    cJXPoint pen{x, y};
    EXPECT_TRUE(font->DrawTextLine(static_cast<cIHBBuffer*>(buffer), x, y, text.data(), uint32(text.size()),
                                   kFontTestWhite, kFontColorUnset, nullptr, &pen));
    return pen;
}

std::vector<uint16> Units(std::initializer_list<uint16> units)
{
    return std::vector<uint16>(units);
}

// The font's UTF-16 form of the text, with the index map.
std::vector<uint16> Substituted(cHBFont* font, const std::vector<uint16>& text,
                                std::vector<uint32>* map = nullptr)
{
    font->SetCodePage(16);
    uint32 count = 0;
    const uint16* units =
        font->GetTextAsUnicode(text.data(), uint32(text.size()), cHBFont::kBufferLine, map != nullptr, count);
    if (map)
        *map = font->GetIndexMap();
    return std::vector<uint16>(units, units + count);
}
} // namespace

TEST(Font, SizesAreCutAndRefusedWhileGlyphsAreCached)
{
    FontTestEnvironment environment;
    auto font = MakeSans(16);
    EXPECT_FALSE(font->SetSize(0));
    EXPECT_EQ(font->GetSize(), 16u);
    EXPECT_TRUE(font->SetSize(5000));
    EXPECT_EQ(font->GetSize(), 2048u);
    EXPECT_TRUE(font->SetSize(20));
    const int lineHeight = font->GetLineHeight();
    EXPECT_GT(font->GetAdvanceWidth("W", 1), 0);
    EXPECT_FALSE(font->SetSize(30));
    EXPECT_EQ(font->GetSize(), 20u);
    EXPECT_EQ(font->GetLineHeight(), lineHeight);
}

TEST(Font, SettingsAreKeptWithinTheirRanges)
{
    cJXAutoRefCount<cHBFont> font(new cHBFont);
    font->SetAntialiasing(0);
    EXPECT_EQ(font->GetAntialiasing(), 1);
    font->SetScaling(0, 5000);
    float x = 0, y = 0;
    font->GetScaling(x, y);
    EXPECT_FLOAT_EQ(x, 0.01f);
    EXPECT_FLOAT_EQ(y, 1000.0f);
    font->SetAdvanceScaling(20, 3);
    font->GetAdvanceScaling(x, y);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // Measures of a font that is not initialised.
    EXPECT_EQ(font->GetAdvanceWidth("a", 1), 0);
    EXPECT_EQ(font->CharWidth("a", 1), 0);
    EXPECT_FALSE(font->DrawTextLine(nullptr, 0, 0, "a", 1, 0, 0, nullptr, nullptr));
}

TEST(Font, NameTypeAndStyleComeFromTheFace)
{
    FontTestEnvironment environment;
    struct Case
    {
        const char* file;
        const char* name;
        uint32 style;
        uint32 type;
    };
    const Case cases[] = {
        {"DejaVuSerif-BoldItalic.ttf", "DejaVu Serif", 0x03 | 0x04, cIHBFont::kTypeProportional},
        {"DejaVuSansMono.ttf", "DejaVu Sans Mono", 0x04, cIHBFont::kTypeFixedWidth},
    };
    for (const Case& test : cases)
    {
        // Bold asked for but not in the face: the face decides.
        auto font =
            MakeFont(FontTestFiles::DejaVu(test.file), 12, cIHBFont::kStyleBold | cIHBFont::kStyleUnderline);
        ASSERT_TRUE(font->Init()) << test.file;
        cJXString name;
        font->GetName(name);
        EXPECT_STREQ(name.ToChar(), test.name);
        EXPECT_EQ(font->GetStyle(), test.style) << test.file;
        EXPECT_EQ(font->GetType(), test.type);
    }
}

TEST(Font, BadFilesLeaveTheFontUninitialised)
{
    FontTestFiles files;
    std::vector<uint8> truncated = FontTestFiles::ReadAll(FontTestFiles::DejaVu("DejaVuSans.ttf"));
    truncated.resize(truncated.size() / 3);
    std::vector<uint8> corrupt = FontTestFiles::ReadAll(FontTestFiles::DejaVu("DejaVuSans.ttf"));
    std::fill(corrupt.begin() + 12, corrupt.begin() + 200, uint8(0xEE));
    const std::string paths[] = {"", "/nonexistent/font.ttf", files.Write("truncated.ttf", truncated),
                                 files.Write("corrupt.ttf", corrupt)};
    for (const std::string& path : paths)
        EXPECT_FALSE(MakeFont(path, 16)->Init()) << path;
}

TEST(Font, ZeroWidthCharactersAndMissingCharacters)
{
    FontTestEnvironment environment;
    auto font = MakeSans(16);
    font->SetCodePage(16);
    const uint16 zeroWidth[] = {0x200B, 0xFEFF};
    for (uint16 unit : zeroWidth)
        EXPECT_EQ(font->GetAdvanceWidth(&unit, 1), 0) << std::hex << unit;
    // Thai is not in DejaVu Sans: its characters are drawn as the space.
    const uint16 ko = 0x0E01, space = ' ';
    EXPECT_EQ(font->GetAdvanceWidth(&ko, 1), font->GetAdvanceWidth(&space, 1));
    font->SetSpacingAdjustment(3, 0);
    EXPECT_EQ(font->GetAdvanceWidth(&zeroWidth[0], 1), 3);
}

TEST(Font, UnderlineIsOneUnbrokenLineOfTheSizesThickness)
{
    FontTestEnvironment environment;
    for (const uint32 size : {15u, 16u})
    {
        auto font = MakeSans(size, cIHBFont::kStyleUnderline);
        auto buffer = MakeDrawBuffer(200, 40);
        const cJXPoint end = DrawWhite(font, buffer, "Hi, all of you", 2, 0);
        int fullRows = 0;
        for (uint32 y = 0; y < 40; ++y)
        {
            bool full = true;
            for (int32 x = 2; x < end.x && full; ++x)
                full = buffer->GetPixel(uint32(x), y) == kFontTestWhite;
            fullRows += full;
        }
        EXPECT_EQ(fullRows, size < 16 ? 1 : 2) << "size " << size;
    }
}

TEST(Font, ThaiPresentationFormsOnlyInThai)
{
    FontTestEnvironment environment;
    auto font = MakeSans(16);
    struct Case
    {
        std::vector<uint16> text;
        std::vector<uint16> thai;
    };
    const Case cases[] = {
        {Units({0x0E1B, 0x0E48}), Units({0x0E1B, 0xF705})},
        {Units({0x0E01, 0x0E48}), Units({0x0E01, 0xF70A})},
        {Units({0x0E01, 0x0E34, 0x0E48}), Units({0x0E01, 0x0E34, 0x0E48})},
        {Units({0x0E1B, 0x0E35, 0x0E48}), Units({0x0E1B, 0xF702, 0xF713})},
        {Units({0x0E1B, 0x0E38, 0x0E48}), Units({0x0E1B, 0x0E38, 0xF705})},
        {Units({0x0E0D, 0x0E38}), Units({0xF70F, 0x0E38})},
        {Units({0x0E01, 0x0E4C}), Units({0x0E01, 0xF70E})},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Substituted(font, test.text), test.text) << "not Thai";
    environment.SetLanguage(cHBFont::kLanguageThai);
    for (const Case& test : cases)
        EXPECT_EQ(Substituted(font, test.text), test.thai);
}

TEST(Font, SaraAmSplitsAndKeepsItsSourceIndex)
{
    FontTestEnvironment environment;
    environment.SetLanguage(cHBFont::kLanguageThai);
    auto font = MakeSans(16);
    std::vector<uint32> map;
    EXPECT_EQ(Substituted(font, Units({0x0E01, 0x0E33}), &map), Units({0x0E01, 0x0E4D, 0x0E32}));
    EXPECT_EQ(map, (std::vector<uint32>{0, 1, 1, 2}));
    EXPECT_EQ(Substituted(font, Units({0x0E01, 0x0E48, 0x0E33}), &map),
              Units({0x0E01, 0x0E4D, 0x0E48, 0x0E32}));
    EXPECT_EQ(map, (std::vector<uint32>{0, 2, 1, 2, 3}));
    // From UTF-8 the same.
    font->SetCodePage(8);
    const std::string utf8 = "\xE0\xB8\x81\xE0\xB8\xB3";
    uint32 count = 0;
    const uint16* units =
        font->GetTextAsUnicode(utf8.data(), uint32(utf8.size()), cHBFont::kBufferLine, false, count);
    EXPECT_EQ(std::vector<uint16>(units, units + count), Units({0x0E01, 0x0E4D, 0x0E32}));
}

TEST(Font, AScrambledFaceDrawsTheSamePixels)
{
    FontTestEnvironment environment;
    FontTestFiles files;
    const std::string scrambled = files.Write(
        "sans.qzf", FontTestFiles::Scramble(FontTestFiles::ReadAll(FontTestFiles::DejaVu("DejaVuSans.ttf")),
                                            100000, 0x3C));
    std::vector<uint32> pixels[2];
    const std::string paths[2] = {FontTestFiles::DejaVu("DejaVuSans.ttf"), scrambled};
    for (int i = 0; i < 2; ++i)
    {
        auto font = MakeFont(paths[i], 18);
        ASSERT_TRUE(font->Init());
        font->SetAntialiasing(3);
        auto buffer = MakeDrawBuffer(160, 24);
        DrawWhite(font, buffer, "Quellmark 4!", 1, 1);
        for (uint32 y = 0; y < 24; ++y)
            for (uint32 x = 0; x < 160; ++x)
                pixels[i].push_back(buffer->GetPixel(x, y));
    }
    EXPECT_EQ(pixels[0], pixels[1]);
    EXPECT_NE(std::count(pixels[0].begin(), pixels[0].end(), 0u), std::ptrdiff_t(pixels[0].size()));
}

TEST(Font, PaletteModeBlendsTowardWhiteForBlackText)
{
    FontTestEnvironment environment;
    auto font = MakeSans(12);
    font->SetAntialiasing(2);
    auto buffer = MakeDrawBuffer(40, 20);
    struct Case
    {
        uint32 colour;
        uint32 background;
    };
    for (const Case& test : {Case{0, 0xFFFFFFFF}, Case{0x123456, 0}})
    {
        ASSERT_TRUE(font->DrawTextLine(static_cast<cIHBBuffer*>(buffer), 0, 0, "ab", 2, test.colour,
                                       kFontColorUnset, nullptr, nullptr));
        ASSERT_NE(font->GetCurrentPalette(), nullptr);
        EXPECT_EQ(font->GetCurrentPalette()[0], test.background);
        EXPECT_EQ(font->GetCurrentPalette()[127], test.colour);
    }
}

namespace
{
// Counts what a font asks of its renderer.
class cCountingRenderer : public cJXCountedInterface<cIHBFontRenderer>
{
public:
    bool Init(cIHBFont*) override { return true; }
    bool Shutdown(cIHBFont*) override { return true; }
    bool DrawBegin(cIHBFont*, void*, eRenderingMode) override { return ++begins, true; }
    bool DrawEnd(cIHBFont*, void*, eRenderingMode) override { return ++ends, true; }
    bool DrawChars(cIHBFont*, void*, sGlyphInfo*, uint32 count, eRenderingMode, const uint32*,
                   const cJXRect*) override
    {
        ++draws;
        glyphs += int(count);
        return true;
    }
    int begins = 0, ends = 0, draws = 0, glyphs = 0;
};
} // namespace

TEST(Font, OnlyTheOutermostSurfaceLockReachesTheRenderer)
{
    FontTestEnvironment environment;
    auto font = MakeSans(14);
    cJXAutoRefCount<cCountingRenderer> renderer(new cCountingRenderer);
    font->SetRenderer(renderer);
    auto buffer = MakeDrawBuffer(8, 8);
    void* surface = static_cast<cIHBBuffer*>(buffer);
    font->LockSurfaceForFontUse(surface);
    font->LockSurfaceForFontUse(surface);
    font->DrawTextLine(surface, 0, 0, "ab", 2, 0, kFontColorUnset, nullptr, nullptr);
    font->UnlockSurfaceForFontUse(surface);
    EXPECT_EQ(renderer->begins, 1);
    EXPECT_EQ(renderer->ends, 0);
    font->UnlockSurfaceForFontUse(surface);
    EXPECT_EQ(renderer->ends, 1);
    EXPECT_EQ(renderer->draws, 1);
    // Glyphs wholly outside the clip are not handed over; the pen still moves.
    // Control codes below 32 and the space have no image.
    const cJXRect clip{1000, 1000, 1010, 1010};
    cJXPoint pen{0, 0};
    font->DrawTextLine(surface, 0, 0, "ab", 2, 0, kFontColorUnset, &clip, &pen);
    EXPECT_EQ(renderer->draws, 1);
    EXPECT_EQ(pen.x, font->GetAdvanceWidth("a", 1) + font->GetAdvanceWidth("b", 1));
}

TEST(Font, HugeSizesStayInsideTheBuffer)
{
    FontTestEnvironment environment;
    for (int antialiasing : {1, 3})
    {
        auto font = MakeSans(2048, cIHBFont::kStyleUnderline | cIHBFont::kStyleStrikethrough);
        font->SetAntialiasing(antialiasing);
        auto buffer = MakeDrawBuffer(64, 64);
        // The baseline at row 32: the underline crosses the buffer.
        DrawWhite(font, buffer, "W\xC3\xA9g", -100, 32 - font->GetSizeAboveBaseline());
        EXPECT_LT(CountColor(*buffer, 0), 64 * 64);
    }
}

TEST(Font, AFullGlyphStripFailsTheLineAndStartsAgainForTheNext)
{
    FontTestEnvironment environment;
    auto font = MakeSans(2048);
    auto buffer = MakeDrawBuffer(64, 64);
    // Some fifty glyphs some 1400 columns wide, 2400 rows deep: far more
    // than the strip may hold at once.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    EXPECT_FALSE(font->DrawTextLine(static_cast<cIHBBuffer*>(buffer), 0, 0, letters.data(),
                                    uint32(letters.size()), kFontTestWhite, kFontColorUnset, nullptr,
                                    nullptr));
    const cHBFont::CachedBitmapData& strip = *font->GetAppropriateCachedBitmapData();
    EXPECT_LE(strip.block.size(), cHBFont::kStripMaxBytes);

    const cJXPoint pen = DrawWhite(font, buffer, "Wg", 0, 0);
    EXPECT_GT(pen.x, 2048);
    EXPECT_GT(font->CharWidth("W", 1), 0);
}

TEST(Font, ScalingWidensGlyphsFarBeyondTheSize)
{
    FontTestEnvironment environment;
    auto plain = MakeSans(16);
    auto wide = MakeFont(FontTestFiles::DejaVu("DejaVuSans.ttf"), 16);
    wide->SetScaling(12, 1);
    ASSERT_TRUE(wide->Init());
    EXPECT_GE(wide->CharWidth("W", 1), 11 * plain->CharWidth("W", 1));
    EXPECT_GE(wide->GetAdvanceWidth("W", 1), 11 * plain->GetAdvanceWidth("W", 1));
}

namespace
{
// DejaVu Sans claiming 16 units to the em: every advance it gives is some
// hundred times the size.
std::vector<uint8> SansWithTinyUnitsPerEm()
{
    std::vector<uint8> face = FontTestFiles::ReadAll(FontTestFiles::DejaVu("DejaVuSans.ttf"));
    const auto word = [&](size_t at, int bytes)
    {
        uint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | face.at(at + i);
        return value;
    };
    for (uint32 table = 0; table < word(4, 2); ++table)
    {
        const size_t entry = 12 + 16 * size_t(table);
        if (word(entry, 4) == 0x68656164) // "head"
        {
            const size_t unitsPerEm = word(entry + 8, 4) + 18;
            face.at(unitsPerEm) = 0;
            face.at(unitsPerEm + 1) = 16;
        }
    }
    return face;
}
} // namespace

TEST(Font, AdvancesFarBeyondTheSizeAreCutToTheGlyphLimit)
{
    FontTestEnvironment environment;
    FontTestFiles files;
    auto font = MakeFont(files.Write("tiny-em.ttf", SansWithTinyUnitsPerEm()), 16, cIHBFont::kStyleUnderline);
    ASSERT_TRUE(font->Init());
    const int32 limit = 4 * 16 + 64;
    for (const char* text : {" ", "i"})
    {
        EXPECT_GT(font->GetAdvanceWidth(text, 1), 0) << text;
        EXPECT_LE(font->GetAdvanceWidth(text, 1), limit) << text;
    }
    const cHBFont::CachedBitmapData& strip = *font->GetAppropriateCachedBitmapData();
    EXPECT_LE(strip.block.size(), size_t(32 * limit * (2 * limit + 4)));
}
