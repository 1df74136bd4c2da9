/*
 * Checks conversion between code pages in its forms: raw buffers, conversion by way of UTF-16, raw
 * text into a string, a string into raw text, and string to string. The raw forms return how many
 * source units were used and report through dstLen how many target units were written, so a
 * partial conversion can be told from a full one. The string forms that return a bool report only
 * whether the conversion was complete. A result of zero can mean an empty source, a pair of pages
 * without a rule, or a refusal that leaves the target alone.
 */
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace
{
// One conversion with its expected outcome. Capacity and dstLen count units of the target page,
// while result counts source units, so the two can differ: C3 A9 to UTF-16 uses 2 and writes 1.
struct tConversionCase
{
    const char* name;
    std::vector<uint8> src;
    int32 srcPage;
    int32 dstPage;
    uint32 capacity;
    uint32 result;
    uint32 dstLen;
    std::vector<uint8> out;
};

void ExpectConversion(const tConversionCase& c,
                      uint32 (*convert)(const void*, uint32, int32, void*, uint32&, int32))
{
    // A UTF-16 target needs two bytes for each unit of capacity.
    std::vector<uint8> dst(size_t(c.capacity) * (c.dstPage == 16 ? 2 : 1));
    // Goes in as the room available and comes back as the units written.
    uint32 dstLen = c.capacity;
    EXPECT_EQ(convert(c.src.data(), UnitCount(c.src, c.srcPage), c.srcPage, dst.data(), dstLen, c.dstPage),
              c.result)
        << c.name;
    EXPECT_EQ(dstLen, c.dstLen) << c.name;
    // Trims the buffer to the expected size before comparing. Bytes past that are not looked at;
    // the check of dstLen covers how much was reported as written.
    dst.resize(std::min(dst.size(), c.out.size()));
    EXPECT_EQ(dst, c.out) << c.name;
}

// ConvertStringEncoding is overloaded; this wrapper fixes the raw-buffer form in the shape that
// ExpectConversion takes.
uint32 Core(const void* src, uint32 srcLen, int32 srcPage, void* dst, uint32& dstLen, int32 dstPage)
{
    return ConvertStringEncoding(src, srcLen, srcPage, dst, dstLen, dstPage);
}
} // namespace

TEST(CodePage, FrameworkAndSystemPages)
{
    // Only the character-type locale may follow the environment; numbers keep '.'.
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(GetCurrentFrameworkCodePage(), 8);
    EXPECT_EQ(GetCurrentSystemCodePage(), 0);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // -1 and -2 stand for the system page and the framework page; a concrete number such as 932
    // comes back as it is.
    EXPECT_EQ(ResolveCodePage(-1), GetCurrentSystemCodePage());
    EXPECT_EQ(ResolveCodePage(-2), 8);
    EXPECT_EQ(ResolveCodePage(932), 932);
}

TEST(CodePage, ConvertsBetweenPages)
{
    // Conversion stops at the first character it cannot decode or fit, and never writes part of
    // one: U+0061 and U+20AC need 1 + 3 bytes, so with room for 3 only the first is written and
    // the result is 1. A pair without a rule sets dstLen to 0, whereas the refused double-byte to
    // UTF-16 case leaves it at the 2 passed in. 7-bit text passes to and from double-byte pages
    // because its bytes mean the same there.
    const tConversionCase cases[] = {
        {"utf-8 to utf-16", Bytes("\xC3\xA9"), 8, 16, 4, 2, 1, Units({0xE9})},
        {"framework page to utf-16", Bytes("a\xC3\xA9"), -2, 16, 4, 3, 2, Units({0x61, 0xE9})},
        {"overlong decodes to nothing", Bytes("\xE0\x80\x80"), 8, 16, 4, 0, 0, {}},
        {"cut sequence stops before it", Bytes("a\xC3"), 8, 16, 4, 1, 1, Units({0x61})},
        {"bad continuation stops", Bytes("a\xC3(b"), 8, 16, 4, 1, 1, Units({0x61})},
        {"above U+FFFF keeps the low bits", Bytes("\xF0\x9F\x98\x80"), 8, 16, 4, 4, 1, Units({0xF600})},
        {"six-byte sequence", Bytes("\xFC\x84\x80\x80\x80\x81"), 8, 16, 4, 6, 1, Units({0x0001})},
        {"surrogate code point decodes", Bytes("\xED\xA0\xBD"), 8, 16, 4, 3, 1, Units({0xD83D})},
        {"full utf-16 output stops",
         Bytes("a\xC3\xA9"
               "b"),
         8, 16, 2, 3, 2, Units({0x61, 0xE9})},
        {"utf-16 to utf-8", Units({0xE9, 0x20AC, 0x41}), 16, 8, 8, 3, 6,
         Bytes("\xC3\xA9\xE2\x82\xAC"
               "A")},
        {"surrogate unit on its own", Units({0xD83D}), 16, 8, 3, 1, 3, Bytes("\xED\xA0\xBD")},
        {"no room for a whole character", Units({0xE9}), 16, 8, 1, 0, 0, {}},
        {"stops before the unit that does not fit", Units({0x61, 0x20AC}), 16, 8, 3, 1, 1, Bytes("a")},
        {"utf-16 to raw bytes keeps low bytes", Units({0x141, 0xE9}), 16, 0, 4, 2, 2, Bytes("A\xE9")},
        {"utf-16 copy", Units({0xE9, 0x41}), 16, 16, 1, 1, 1, Units({0xE9})},
        {"latin-1 to utf-8", Bytes("\xE9"), 28591, 8, 6, 1, 2, Bytes("\xC3\xA9")},
        {"latin-1 to utf-16",
         Bytes("\xE9"
               "a"),
         28591, 16, 2, 2, 2, Units({0xE9, 0x61})},
        {"raw bytes to utf-8 copy unchanged", Bytes("\xE9"), 0, 8, 6, 1, 1, Bytes("\xE9")},
        {"raw bytes widen to utf-16", Bytes("a\xE9"), 0, 16, 2, 2, 2, Units({0x61, 0xE9})},
        {"7-bit text to a double-byte page", Bytes("abc"), 8, 932, 3, 3, 3, Bytes("abc")},
        {"7-bit text from a double-byte page", Bytes("ab"), 932, 16, 2, 2, 2, Units({0x61, 0x62})},
        {"copy limited by room", Bytes("abcd"), 8, 8, 2, 2, 2, Bytes("ab")},
        {"utf-8 to latin-1 has no rule", Bytes("\xC3\xA9"), 8, 28591, 4, 0, 0, {}},
        {"utf-8 to another 8-bit page", Bytes("\xC3\xA9"), 8, 1252, 4, 0, 0, {}},
        {"double-byte to utf-8 has no rule", Bytes("\x82\xA0"), 932, 8, 6, 0, 0, {}},
        {"double-byte to utf-16 is refused", Bytes("\x82\xA0"), 932, 16, 2, 0, 2, {}},
        {"empty utf-8", Bytes(""), 8, 16, 4, 0, 0, {}},
        {"empty utf-16", Units({}), 16, 8, 4, 0, 0, {}},
        {"empty double-byte", Bytes(""), 932, 16, 4, 0, 0, {}},
    };
    for (const auto& c : cases)
        ExpectConversion(c, Core);
}

TEST(CodePage, ViaUTF16IsAllOrNothing)
{
    // Where the direct conversion keeps what it managed, this one reports nothing: "a" with a cut
    // sequence gives 0 and 0 here, but 1 and 1 in the table above. Likewise three bytes of output
    // into room for two count as a failure.
    const tConversionCase cases[] = {
        {"latin-1 to utf-8", Bytes("a\xE9"), 28591, 8, 6, 2, 3, Bytes("a\xC3\xA9")},
        {"cut source", Bytes("a\xC3"), 8, 16, 4, 0, 0, {}},
        {"output too small", Bytes("a\xE9"), 28591, 8, 2, 0, 0, {}},
        {"second step without a rule", Bytes("\xC3\xA9"), 8, 28591, 4, 0, 0, {}},
        {"empty", Bytes(""), 28591, 8, 4, 0, 0, {}},
    };
    for (const auto& c : cases)
        ExpectConversion(c, ConvertStringEncoding_via_UTF16);

    // Past the size the intermediate units keep on the stack.
    const std::vector<uint8> latin1(1000, 0xE9);
    // E9 in Latin-1 becomes the two bytes C3 A9, so 1000 characters fill this buffer exactly and
    // the last pair lands at 1998 and 1999.
    std::vector<uint8> utf8(2000);
    uint32 dstLen = 2000;
    EXPECT_EQ(ConvertStringEncoding(latin1.data(), 1000, 28591, utf8.data(), dstLen, 8), 1000u);
    EXPECT_EQ(dstLen, 2000u);
    EXPECT_EQ(utf8[1998], 0xC3);
    EXPECT_EQ(utf8[1999], 0xA9);
}

TEST(CodePage, ConvertsInPlaceOnlyWhereItCan)
{
    // A copy onto itself claims the whole source, whatever the room.
    auto text = Bytes("abc");
    uint32 dstLen = 1;
    EXPECT_EQ(ConvertStringEncoding(text.data(), 3, 8, text.data(), dstLen, 0), 3u);
    EXPECT_EQ(dstLen, 3u);

    // Narrowing in place works because the byte written for unit i lies at i, never ahead of the
    // unit being read at 2 * i. The vector holds bytes, so elements 0 and 1 are the two results:
    // 0x141 keeps 0x41 and 0x162 keeps 0x62.
    auto units = Units({0x141, 0x162});
    dstLen = 2;
    EXPECT_EQ(ConvertStringEncoding(units.data(), 2, 16, units.data(), dstLen, 0), 2u);
    EXPECT_EQ(units[0], 0x41);
    EXPECT_EQ(units[1], 0x62);

    // Going to 16-bit units can need more room than the source, so writing could overrun bytes not
    // yet read. The call is refused, with dstLen and the buffer left as they were.
    auto utf8 = Bytes("\xC3\xA9xx");
    dstLen = 2;
    EXPECT_EQ(ConvertStringEncoding(utf8.data(), 2, 8, utf8.data(), dstLen, 16), 0u);
    EXPECT_EQ(dstLen, 2u);
    EXPECT_EQ(utf8, Bytes("\xC3\xA9xx"));
}

TEST(CodePage, RawTextIntoAString)
{
    // UTF-8 sources are copied without being checked, so a cut sequence or a stray E9 reaches the
    // string as it is. A caller that needs well-formed text has to validate it afterwards.
    const struct
    {
        const char* name;
        std::vector<uint8> src;
        int32 srcPage;
        uint32 result;
        const char* out;
    } cases[] = {
        {"latin-1", Bytes("a\xE9"), 28591, 2, "a\xC3\xA9"},
        {"utf-16", Units({0xE9, 0x20AC}), 16, 2, "\xC3\xA9\xE2\x82\xAC"},
        {"utf-8 copied as it stands", Bytes("a\xC3"), 8, 2, "a\xC3"},
        {"framework page copied", Bytes("\xE9"), -2, 1, "\xE9"},
        {"double-byte has no rule", Bytes("\x82\xA0"), 932, 0, ""},
        {"empty", Bytes(""), 28591, 0, ""},
    };
    for (const auto& c : cases)
    {
        // The old content shows what failure does: a source without a rule, like an empty one,
        // leaves the string empty and not unchanged.
        cJXString out("old");
        EXPECT_EQ(ConvertStringEncoding(c.src.data(), UnitCount(c.src, c.srcPage), c.srcPage, out), c.result)
            << c.name;
        EXPECT_STREQ(out.ToChar(), c.out) << c.name;
    }

    // Past the size the working buffer keeps on the stack.
    const std::vector<uint8> latin1(100, 0xE9);
    cJXString out;
    EXPECT_EQ(ConvertStringEncoding(latin1.data(), 100, 28591, out), 100u);
    // Each of the 100 characters takes two bytes in UTF-8.
    EXPECT_EQ(out.Strlen(), 200u);
    EXPECT_TRUE(IsStringValid(out.Data(), out.Strlen(), 8));
}

TEST(CodePage, StringIntoRawText)
{
    const cJXString text("a\xC3\xA9");
    uint16 units[4];
    uint32 dstLen = 4;
    // Three source bytes are used for two units, since C3 A9 becomes the single unit E9.
    EXPECT_EQ(ConvertStringEncoding(text, units, dstLen, 16), 3u);
    EXPECT_EQ(dstLen, 2u);
    EXPECT_EQ(units[1], 0xE9);

    // UTF-8 targets are copied by bytes, even when that splits a character.
    char bytes[4];
    dstLen = 2;
    EXPECT_EQ(ConvertStringEncoding(text, bytes, dstLen, -2), 2u);
    EXPECT_EQ(dstLen, 2u);
    EXPECT_EQ(std::memcmp(bytes, "a\xC3", 2), 0);

    dstLen = 4;
    // UTF-8 to Latin-1 has no rule, so nothing is used and dstLen drops from 4 to 0.
    EXPECT_EQ(ConvertStringEncoding(text, bytes, dstLen, 28591), 0u);
    EXPECT_EQ(dstLen, 0u);
}

TEST(CodePage, StringToStringReportsCompleteness)
{
    // Failure has two outcomes. UTF-16 cannot be held in a string, so it is refused up front and
    // the target keeps "old"; a pair of pages without a rule clears the target.
    const struct
    {
        const char* name;
        const char* src;
        bool toUTF8; // otherwise from UTF-8
        int32 page;
        bool converted;
        const char* out;
    } cases[] = {
        {"latin-1 in", "a\xE9", true, 28591, true, "a\xC3\xA9"},
        {"utf-8 in is a copy", "a\xC3", true, 8, true, "a\xC3"},
        {"utf-16 is never held in a string", "ab", true, 16, false, "old"},
        {"double-byte in has no rule", "\x82\xA0", true, 932, false, ""},
        {"7-bit out to a double-byte page", "abc", false, 932, true, "abc"},
        {"utf-8 out is a copy", "\xC3\xA9", false, -2, true, "\xC3\xA9"},
        {"raw bytes out pass through", "\xC3\xA9", false, 0, true, "\xC3\xA9"},
        {"latin-1 out has no rule", "\xC3\xA9", false, 28591, false, ""},
        {"utf-16 out is refused", "ab", false, 16, false, "old"},
    };
    for (const auto& c : cases)
    {
        const cJXString src(c.src);
        cJXString out("old");
        // The position of the page number selects the direction: in the middle it names the source
        // page, at the end the target page.
        const bool converted =
            c.toUTF8 ? ConvertStringEncoding(src, c.page, out) : ConvertStringEncoding(src, out, c.page);
        EXPECT_EQ(converted, c.converted) << c.name;
        EXPECT_STREQ(out.ToChar(), c.out) << c.name;

        // The same string as source and target.
        cJXString both(c.src);
        const bool inPlace =
            c.toUTF8 ? ConvertStringEncoding(both, c.page, both) : ConvertStringEncoding(both, both, c.page);
        EXPECT_EQ(inPlace, c.converted) << c.name;
        // With one string in both roles, a refused call leaves the source text itself, so rows
        // that expect "old" compare with src here. The other rows must give the same result as
        // with two strings, which fails if the target is cleared before the source is read.
        EXPECT_STREQ(both.ToChar(), std::strcmp(c.out, "old") ? c.out : c.src) << c.name;
    }
}
