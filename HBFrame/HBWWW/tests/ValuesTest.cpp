/*
 * Checks the helpers that turn attribute text into colours, lengths and pixel counts, and those
 * that step through UTF-8 text by byte offset. They work on plain strings, with no document
 * involved. Results come back through a reference, so the variables are preset to values that show
 * whether a helper wrote to them or left them alone.
 */
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLShared.h"

#include <gtest/gtest.h>

namespace
{
// Its top byte is 0x12, while a parsed colour has 0xFF there, so the two cannot be confused.
constexpr uint32 kUntouched = 0x12345678;

TEST(HTMLValues, ColoursAreNamesOrSixHexDigits)
{
    // Six hexadecimal digits go below an opaque alpha: FF8000 becomes 0xFFFF8000. The "#" is
    // optional before digits but not allowed before a name.
    const struct
    {
        const char* text;
        uint32 colour;
    } cases[] = {
        {"#FF8000", 0xFFFF8000}, {"ff8000", 0xFFFF8000},   {"#ff8000", 0xFFFF8000}, {"red", 0xFFFF0000},
        {"Red", 0xFFFF0000},     {"RED", 0xFFFF0000},      {"aqua", 0xFF00FFFF},    {"silver", 0xFFC0C0C0},
        {"navy", 0xFF000080},    {"#F80", kUntouched},     {"#red", kUntouched},    {"grey", kUntouched},
        {"", kUntouched},        {"#FF80000", kUntouched}, {"#FF 800", kUntouched}, {"#navy", kUntouched},
    };
    for (const auto& c : cases)
    {
        // Text that is no colour must leave the caller's value alone, so a default set beforehand
        // survives.
        cJXColor colour(kUntouched);
        cHTMLShared::SetColor(cJXString(c.text), colour);
        EXPECT_EQ(colour.value, c.colour) << '"' << c.text << '"';
    }
}

TEST(HTMLValues, LengthsArePixelsOrPercent)
{
    // Unlike a colour, a length is written for any text here, with 0 when no digits lead it.
    const struct
    {
        const char* text;
        tLength length;
    } cases[] = {
        {"50%", {tLength::kPercent, 50}},
        {"100", {tLength::kPixels, 100}},
        {"", {tLength::kPixels, 0}},
        {"%", {tLength::kPercent, 0}},
        {"100px", {tLength::kPixels, 100}},
        // The first letter that is no digit is a hexadecimal one.
        {"1e", {tLength::kPixels, 30}},
        // Clamped, so no rectangle built from a length overflows.
        {"32767", {tLength::kPixels, 32767}},
        {"99999999999999999999", {tLength::kPixels, 32767}},
        {"40000%", {tLength::kPercent, 32767}},
        {"-5", {tLength::kPixels, 0}},
    };
    for (const auto& c : cases)
    {
        tLength length{tLength::kUnset, 99};
        cHTMLShared::SetLength(cJXString(c.text), length);
        EXPECT_EQ(length, c.length) << '"' << c.text << '"';
    }
    unsigned int pixels = 7;
    cHTMLShared::SetPixels(cJXString("12ab"), pixels);
    // The "a" makes the whole text hexadecimal: 0x12AB is 4779. "wide" starts with no digit of
    // either kind and gives 0.
    EXPECT_EQ(pixels, 0x12ABu);
    cHTMLShared::SetPixels(cJXString("wide"), pixels);
    EXPECT_EQ(pixels, 0u);
    cHTMLShared::SetPixels(cJXString("12abc"), pixels);
    // 0x12ABC is 76476, beyond the limit, and is cut down to it.
    EXPECT_EQ(pixels, cHTMLShared::kMaxPixels);
    cHTMLShared::SetPixels(cJXString(" -1"), pixels);
    EXPECT_EQ(pixels, 0u);
}

TEST(HTMLValues, PrefixesCompareExactBytes)
{
    EXPECT_TRUE(cHTMLShared::StringLeftEquals(cJXString("#x41"), 2, "#x"));
    EXPECT_FALSE(cHTMLShared::StringLeftEquals(cJXString("#"), 2, "#x"));
    EXPECT_FALSE(cHTMLShared::StringLeftEquals(cJXString("#X41"), 2, "#x"));
    // Three bytes are asked for but the prefix has two, so there is no match.
    EXPECT_FALSE(cHTMLShared::StringLeftEquals(cJXString("#x41"), 3, "#x"));
    // Comparing no bytes succeeds, even for empty text.
    EXPECT_TRUE(cHTMLShared::StringLeftEquals(cJXString(""), 0, "#x"));
    EXPECT_TRUE(cHTMLShared::StringLeftEquals(cJXString("#x"), '#'));
    EXPECT_FALSE(cHTMLShared::StringLeftEquals(cJXString(""), '#'));
}

TEST(HTMLValues, StepsByWholeCharactersAndNeverPastTheEnd)
{
    // Byte offsets: "a" 0, blank 1, the two-byte e acute 2 and 3, the non-breaking space 4 and 5,
    // tab 6, end 7.
    const cJXString text("a \xC3\xA9\xC2\xA0\t");
    EXPECT_FALSE(HTMLIsSpace(text, 0));
    EXPECT_TRUE(HTMLIsSpace(text, 1));
    // A non-breaking space is no white space; the last byte is tested; the
    // end is none.
    EXPECT_FALSE(HTMLIsSpace(text, 4));
    EXPECT_TRUE(HTMLIsSpace(text, 6));
    EXPECT_FALSE(HTMLIsSpace(text, 7));
    EXPECT_EQ(HTMLAdvance(text, 2), 4);
    EXPECT_EQ(HTMLBackspace(text, 4), 2);
    EXPECT_EQ(HTMLBackspace(cJXString("x\xC3\xA9"), 3), 1);
    EXPECT_EQ(HTMLBackspace(text, 0), 0);

    // A lead byte that promises more than is left ends at the end.
    const cJXString cut("ab\xF0\x9F");
    // 0xF0 announces four bytes but only two are left, so the step stops at the length, 4.
    EXPECT_EQ(HTMLAdvance(cut, 2), 4);
    EXPECT_EQ(HTMLAdvance(cut, 4), 4);
    EXPECT_EQ(HTMLAdvance(cJXString("\xE2"), 0), 1);
}
} // namespace
