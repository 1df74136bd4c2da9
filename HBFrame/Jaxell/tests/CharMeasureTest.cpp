/*
 * Table-driven checks of how text is measured in characters, bytes and 16-bit units on different
 * code pages. Page 8 and the framework page -2 are UTF-8, 16 is UTF-16, 0 is raw bytes, 28591 is
 * Latin-1, and 932, 936, 949 and 950 are double-byte pages. Text is kept as bytes whatever the
 * page, and UnitCount turns its size into the length the functions expect, which for UTF-16 counts
 * units. Measuring is lenient about malformed text, whereas IsStringValid is the strict check.
 */
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/tests/TestBytes.h"

#include <gtest/gtest.h>

namespace
{
// One row for the measuring functions; expected is a length in units of the page or a glyph count,
// depending on the test that uses it.
struct tMeasureCase
{
    const char* name;
    std::vector<uint8> text;
    int32 page;
    uint32 expected;
};
} // namespace

TEST(CharMeasure, GetCharLength)
{
    // A broken sequence still has a length of at least 1, so a caller can step over it, and the
    // length never passes the end of the text: F0 asks for four bytes but gets 2 when two are
    // there. Some literals are split because a hex escape takes in every hex digit that follows,
    // so "\xE3a" would be one escape.
    const tMeasureCase cases[] = {
        {"empty", Bytes(""), 8, 0},
        {"three-byte sequence", Bytes("\xE3\x81\x82"), 8, 3},
        {"lead without continuation",
         Bytes("\xE3"
               "a"),
         8, 1},
        {"overlong lead accepted", Bytes("\xC0\x80"), 8, 2},
        {"four-byte sequence", Bytes("\xF0\x9F\x98\x80"), 8, 4},
        {"five-byte lead", Bytes("\xF8\x88\x80\x80\x80"), 8, 5},
        {"six-byte lead", Bytes("\xFC\x84\x80\x80\x80\x80"), 8, 6},
        {"cut sequence stays within length", Bytes("\xF0\x9F"), 8, 2},
        {"lone lead at the end", Bytes("\xC3"), 8, 1},
        {"framework page", Bytes("\xC3\xA9"), -2, 2},
        {"raw bytes", Bytes("\xC3\xA9"), 0, 1},
        {"utf-16 unit", Units({0x00E9}), 16, 1},
        {"latin-1", Bytes("\xE9\xE9"), 28591, 1},
        {"double-byte character", Bytes("\x82\xA0"), 932, 2},
        {"double-byte lead at the end", Bytes("\x82"), 932, 1},
        {"single byte in a double-byte page", Bytes("AB"), 932, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCharLength(c.text.data(), UnitCount(c.text, c.page), c.page), c.expected) << c.name;
}

TEST(CharMeasure, GetPreviousCharLengthLooksBackFromTheEnd)
{
    // On a double-byte page the last bytes alone do not settle the answer, since 0x81 can be a
    // lead or a trail. Pairs have to be counted from the start: three of them are one pair and a
    // single byte, giving 1, while four are two pairs, giving 2.
    const tMeasureCase cases[] = {
        {"empty", Bytes(""), 8, 0},
        {"sequence after a letter", Bytes("a\xE3\x81\x82"), 8, 3},
        {"only continuation bytes", Bytes("\x81\x82"), 8, 2},
        {"letter", Bytes("ab"), 8, 1},
        {"raw bytes", Bytes("\xC3\xA9"), 0, 1},
        {"utf-16", Units({0x41, 0x42}), 16, 1},
        {"double-byte character", Bytes("\x82\xA0"), 932, 2},
        {"trail value after a single byte", Bytes("\x41\xA0"), 932, 1},
        {"lead after a character", Bytes("\x82\xA0\x82"), 932, 1},
        {"pairs counted from the start", Bytes("\x81\x81\x81"), 950, 1},
        {"pairs counted from the start, even", Bytes("\x81\x81\x81\x81"), 950, 2},
    };
    // The pointer passed is one past the last unit, and the length says how many units lie before
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(GetPreviousCharLength(c.text.data() + c.text.size(), UnitCount(c.text, c.page), c.page),
                  c.expected)
            << c.name;
}

TEST(CharMeasure, GlyphCountAndLengthFromGlyphCount)
{
    // A lead byte without its trail still counts as a glyph, so "a" and a lone 0x82 make 2.
    const tMeasureCase counts[] = {
        {"utf-8",
         Bytes("\xC3\xA9"
               "a"),
         8, 2},
        {"raw bytes",
         Bytes("\xC3\xA9"
               "a"),
         0, 3},
        {"utf-16", Units({0xE9, 0x41, 0x20AC}), 16, 3},
        {"double-byte",
         Bytes("\x82\xA0"
               "a"),
         932, 2},
        {"double-byte lead at the end", Bytes("a\x82"), 932, 2},
        {"empty", Bytes(""), 8, 0},
    };
    for (const auto& c : counts)
        EXPECT_EQ(GetGlyphCountFromString(c.text.data(), UnitCount(c.text, c.page), c.page), c.expected)
            << c.name;

    const auto utf8 = Bytes("\xC3\xA9"
                            "a\xE3\x81\x82");
    // The characters take 2, 1 and 3 bytes, so two glyphs end at byte 3 and three at byte 6. No
    // text length is passed, so the glyph count must not exceed what the text holds.
    EXPECT_EQ(LengthFromGlyphCount(utf8.data(), 2, 8), 3u);
    EXPECT_EQ(LengthFromGlyphCount(utf8.data(), 3, 8), 6u);
    const auto doubleByte = Bytes("\x82\xA0"
                                  "a");
    EXPECT_EQ(LengthFromGlyphCount(doubleByte.data(), 2, 932), 3u);
    const auto units = Units({0xE9, 0x41});
    // The answer is in 16-bit units, 2, and not in the 4 bytes they occupy.
    EXPECT_EQ(LengthFromGlyphCount(units.data(), 2, 16), 2u);
}

TEST(CharMeasure, LeadAndFollowBytes)
{
    // The values sit at the edges of the ranges. C0 and C1 could only start overlong forms and
    // have no follow bytes, while F8 to FD keep the old five- and six-byte lengths.
    const struct
    {
        uint8 byte;
        uint32 follow;
    } utf8Follow[] = {{0x00, 0}, {0x80, 0}, {0x81, 0}, {0xC0, 0}, {0xC1, 0}, {0xC2, 1},
                      {0xDF, 1}, {0xE0, 2}, {0xEF, 2}, {0xF0, 3}, {0xF7, 3}, {0xF8, 4},
                      {0xFB, 4}, {0xFC, 5}, {0xFD, 5}, {0xFE, 0}, {0xFF, 0}};
    for (const auto& c : utf8Follow)
        EXPECT_EQ(UTF8GetFollowByteCount(c.byte), c.follow) << int(c.byte);

    // Lead and follow are separate answers: on page 8, C0 is a lead byte with a follow count of 0.
    // On 932 the lead bytes form two ranges, so 9F and E0 qualify while A0 between them does not.
    const struct
    {
        uint8 byte;
        int32 page;
        bool lead;
        uint32 follow;
    } cases[] = {
        {0xC0, 8, true, 0},     {0xC3, -2, true, 1},     {0xFD, 8, true, 5},    {0xFE, 8, false, 0},
        {0xBF, 8, false, 0},    {0x82, 28591, false, 0}, {0xC3, 0, false, 0},   {0x82, 932, true, 1},
        {0x9F, 932, true, 1},   {0xA0, 932, false, 0},   {0xE0, 932, true, 1},  {0xFC, 932, true, 1},
        {0xFD, 932, false, 0},  {0xA1, 936, true, 1},    {0xA0, 936, false, 0}, {0xB0, 949, true, 1},
        {0xC9, 949, false, 0},  {0x81, 950, true, 1},    {0xFE, 950, true, 1},  {0x80, 950, false, 0},
        {0x82, 1252, false, 0},
    };
    for (const auto& c : cases)
    {
        // Where char is signed, these bytes arrive as negative numbers, so the functions must
        // treat them as unsigned before comparing ranges.
        EXPECT_EQ(IsLeadByte(char(c.byte), c.page), c.lead) << int(c.byte) << " in " << c.page;
        EXPECT_EQ(GetFollowByteCount(char(c.byte), c.page), c.follow) << int(c.byte) << " in " << c.page;
    }
    EXPECT_TRUE(MBCSIsLeadByte(char(0x82), 932));
    // This function knows only double-byte pages; a UTF-8 lead byte is not one for it.
    EXPECT_FALSE(MBCSIsLeadByte(char(0xC3), 8));
}

TEST(CharMeasure, UTF16CharacterAtAndBeforeAPosition)
{
    struct tUTF16Case
    {
        const char* name;
        std::vector<uint8> text;
        int32 page;
        uint16 unit;
        uint32 length;
    };
    // Both decoders use length in two directions: the units available go in and the units used
    // come out. For the backward decoder the pointer starts at the end of the text.
    const auto expect = [](const tUTF16Case& c, uint16 (*decode)(const void*, uint32&, int32), bool before)
    {
        uint32 length = UnitCount(c.text, c.page);
        EXPECT_EQ(decode(c.text.data() + (before ? c.text.size() : 0), length, c.page), c.unit) << c.name;
        EXPECT_EQ(length, c.length) << c.name;
    };

    // U+1F600 does not fit one unit, so its low 16 bits, F600, come back with the full length of
    // 4. Malformed text gives unit 0 and length 0, so a loop that advances by the length has to
    // handle 0 or it would never move on.
    const tUTF16Case at[] = {
        {"letter", Bytes("abcdefghij"), 8, 0x61, 1},
        {"two-byte sequence", Bytes("\xC3\xA9"), 8, 0xE9, 2},
        {"above U+FFFF keeps the low bits", Bytes("\xF0\x9F\x98\x80"), 8, 0xF600, 4},
        {"cut sequence", Bytes("\xC3"), 8, 0, 0},
        {"overlong", Bytes("\xE0\x80\x80"), 8, 0, 0},
        {"latin-1", Bytes("\xE9"), 28591, 0xE9, 1},
        {"utf-16", Units({0x20AC, 0x41}), 16, 0x20AC, 1},
        {"empty", Bytes(""), 8, 0, 0},
    };
    for (const auto& c : at)
        expect(c, GetUTF16Character, false);

    // A cut sequence at the end yields nothing; the search does not go further back to the letter
    // before it.
    const tUTF16Case before[] = {
        {"letter", Bytes("xa"), 8, 0x61, 1},
        {"two-byte sequence", Bytes("a\xC3\xA9"), 8, 0xE9, 2},
        {"cut sequence", Bytes("a\xE3\x81"), 8, 0, 0},
        {"utf-16", Units({0x41, 0x20AC}), 16, 0x20AC, 1},
        {"empty", Bytes(""), 8, 0, 0},
    };
    for (const auto& c : before)
        expect(c, GetPreviousUTF16Character, true);
}

TEST(CharMeasure, IsStringValid)
{
    // The long overlong rows hold the largest value that fits one byte less: F8 87 BF BF BF is
    // 1FFFFF, the four-byte maximum, while F8 88 80 80 80 is 200000 and valid. For raw bytes only
    // 7-bit values pass, and the row with E9 at index 16 catches a check that reads whole words
    // and skips the tail.
    const struct
    {
        const char* name;
        std::vector<uint8> text;
        int32 page;
        bool valid;
    } cases[] = {
        {"utf-8", Bytes("a\xC3\xA9"), 8, true},
        {"empty utf-8", Bytes(""), 8, true},
        {"surrogate code point", Bytes("\xED\xA0\x80"), 8, true},
        {"four bytes above U+FFFF", Bytes("\xF0\x9F\x98\x80"), 8, true},
        {"five bytes", Bytes("\xF8\x88\x80\x80\x80"), -2, true},
        {"six bytes", Bytes("\xFC\x84\x80\x80\x80\x80"), 8, true},
        {"overlong four bytes", Bytes("\xF0\x80\x80\x80"), 8, false},
        {"overlong three bytes", Bytes("\xE0\x80\x80"), 8, false},
        {"overlong two bytes", Bytes("\xC0\x80"), 8, false},
        {"overlong five bytes", Bytes("\xF8\x87\xBF\xBF\xBF"), 8, false},
        {"overlong six bytes", Bytes("\xFC\x83\xBF\xBF\xBF\xBF"), 8, false},
        {"cut at the end", Bytes("a\xC3"), 8, false},
        {"cut four bytes", Bytes("\xF0\x9F\x98"), 8, false},
        {"bad continuation", Bytes("\xC3\x28"), 8, false},
        {"lone continuation", Bytes("\x80"), 8, false},
        {"byte 0xFE", Bytes("\xFE"), 8, false},
        {"7-bit bytes", Bytes("plain text longer than a word"), 0, true},
        {"high byte in raw bytes", Bytes("\xC3\xA9"), 0, false},
        {"high byte after whole words", Bytes("0123456789abcdef\xE9xy"), 0, false},
        {"utf-16", Units({0x41, 0xFFFD}), 16, true},
        {"utf-16 non-character", Units({0x41, 0xFFFE}), 16, false},
        {"utf-16 zero unit", Units({0x0000}), 16, false},
        {"double-byte page takes anything", Bytes("\xFF\x00\x82"), 936, true},
        {"latin-1 takes anything", Bytes("\xFF"), 28591, true},
    };
    for (const auto& c : cases)
    {
        // IsStringValid takes units as well, so a UTF-16 row passes half its byte count.
        const uint32 length = UnitCount(c.text, c.page);
        EXPECT_EQ(IsStringValid(c.text.data(), length, c.page), c.valid) << c.name;
    }
}
