/*
 * Fixes the exact output of the formatter, including where it departs from standard printf, along
 * with its limits on size and memory. `Format` passes its arguments on to `JXVFormat`, and
 * `FORMAT_CASE` keeps the source text of each call beside the result for `ExpectAll` to report.
 * The global allocation operators are replaced for the whole test binary, so that
 * `AllocationsDuring` can count what a piece of work allocates. The last test covers the growth of
 * the stack buffer.
 */
#include "HBFrame/Jaxell/Text/JXFormat.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Text/cStackString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>

namespace
{
// Atomic because any thread may allocate. It is initialised at compile time, so allocations made
// by static constructors are counted too.
std::atomic<int> sAllocations{0};

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cJXString text;
    JXVFormat(text, format, args);
    va_end(args);
    // Built from the pointer and the length, so the comparison covers the full reported length.
    return std::string(text.Data(), text.Strlen());
}

struct sCase
{
    const char* call;
    std::string actual;
    std::string expected;
};

// Keeps the call's own text beside its result, so a failure names the format.
#define FORMAT_CASE(expected, ...)                                                                           \
    sCase                                                                                                    \
    {                                                                                                        \
#__VA_ARGS__, Format(__VA_ARGS__), expected                                                          \
    }

void ExpectAll(std::initializer_list<sCase> cases)
{
    for (const sCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.call;
}

// The counter is shared by the whole process, so an allocation by another thread during `work`
// would be counted as well.
template <typename F> int AllocationsDuring(F&& work)
{
    const int before = sAllocations.load();
    work();
    return sAllocations.load() - before;
}
} // namespace

// Counts every allocation of the test binary. Kept out of line so that the
// compiler does not pair this malloc/free with the new/delete at call sites.
[[gnu::noinline]] void* operator new(size_t size)
{
    ++sAllocations;
    // `malloc(0)` may return null, which would look like a failure; `new` must give a distinct
    // pointer even for size 0.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](size_t size)
{
    // Forwards to the single form, so an array is counted once.
    return operator new(size);
}
// The non-throwing forms must come from the same allocator as the deletes below.
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    ++sAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void* operator new[](size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
// The language calls this form only when a constructor throws after a non-throwing `new`.
[[gnu::noinline]] void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete[](void* block) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

TEST(Format, FlagsWidthAndIntegerPrecision)
{
    // Several rows differ from standard C. `#` adds its prefix even to zero ("0x0", "00"), and
    // zero padding goes in front of that prefix: "0xff" in eight places becomes "00000xff". The
    // `0` flag still works beside a precision, an empty precision prints a zero value, and a
    // negative `*` width is dropped instead of aligning left. As in C, `-` overrides `0`, `+`
    // overrides the space, and a negative `*` precision counts as none.
    ExpectAll({
        FORMAT_CASE("-0042", "%05d", -42),
        FORMAT_CASE("42   |", "%-5d|", 42),
        FORMAT_CASE("42   |", "%-05d|", 42),
        FORMAT_CASE("+0", "%+d", 0),
        FORMAT_CASE(" 5", "% d", 5),
        FORMAT_CASE("+5", "%+ d", 5),
        FORMAT_CASE("0x0", "%#x", 0),
        FORMAT_CASE("00", "%#o", 0),
        FORMAT_CASE("010", "%#o", 8),
        FORMAT_CASE("00000xff", "%#08x", 255),
        FORMAT_CASE("    0XFF", "%#8X", 255),
        FORMAT_CASE("123", "%#u", 123),
        FORMAT_CASE("00000005", "%08.3d", 5),
        FORMAT_CASE("   -005", "%7.3d", -5),
        FORMAT_CASE("0", "%.d", 0),
        FORMAT_CASE("3", "%*d", -5, 3),
        FORMAT_CASE("    3", "%*d", 5, 3),
        FORMAT_CASE("3", "%.*d", -2, 3),
        FORMAT_CASE("%", "%%"),
        FORMAT_CASE("a%b", "a%-%b"),
        FORMAT_CASE("-2147483648 4294967295", "%d %u", std::numeric_limits<int32>::min(), -1),
        FORMAT_CASE("beef BEEF 17", "%x %X %o", 0xbeef, 0xbeef, 15),
    });
}

TEST(Format, SizeModifiers)
{
    // Only `I64` is a size modifier: in "%I32d" the `I` is an unknown letter, so the rest is plain
    // text and the 5 goes to the next `%d`. `h` keeps the low 16 bits, so 65541 becomes 5, and
    // `%c` keeps the low byte, so 0x141 becomes 0x41, an "A".
    ExpectAll({
        FORMAT_CASE("-1 -1 -1", "%I64d %lld %ld", int64(-1), int64(-1), int64(-1)),
        FORMAT_CASE("-9223372036854775808", "%I64d", std::numeric_limits<int64>::min()),
        FORMAT_CASE("18446744073709551615", "%llu", ~uint64(0)),
        FORMAT_CASE("ffffffffff", "%I64x", uint64(0xffffffffff)),
        FORMAT_CASE("I32d5", "%I32d%d", 5),
        FORMAT_CASE("I6", "%I6"),
        FORMAT_CASE("-1", "%hd", 65535),
        FORMAT_CASE("5", "%hu", 65541),
        FORMAT_CASE("A", "%c", 0x141),
        FORMAT_CASE("  x", "%3c", 'x'),
    });
}

TEST(Format, FloatingPoint)
{
    // An empty precision means six places here, where C takes it as none. Zero padding goes
    // between sign and digits, as in "-0003.14". The last row prints 2 to the power 256, whose 78
    // digits before the point must come out in full.
    ExpectAll({
        FORMAT_CASE("2.500000", "%.f", 2.5),
        FORMAT_CASE("-0.00", "%.2f", -0.0),
        FORMAT_CASE("-0003.14", "%08.2f", -3.14159),
        FORMAT_CASE("   -3.14", "%8.2f", -3.14159),
        FORMAT_CASE("+2.0", "%+.1f", 2.0),
        FORMAT_CASE("3.", "%#.0f", 3.0),
        FORMAT_CASE("1.234568e+04 1E-10 0.5", "%e %G %g", 12345.678, 1e-10, 0.5),
        FORMAT_CASE("nan", "%f", std::nan("")),
        FORMAT_CASE("1.5" + std::string(60, '0'), "%.61f", 1.5),
        FORMAT_CASE("1.5" + std::string(61, '0'), "%.62f", 1.5),
        FORMAT_CASE("1e+300", "%g", 1e300),
        FORMAT_CASE("115792089237316195423570985008687907853269984665640564039457584007913129639936.000000",
                    "%f", std::ldexp(1.0, 256)),
    });
}

TEST(Format, TextsCountCharactersNotBytes)
{
    // Width and precision count UTF-8 characters. In the "%5.2s" row, two characters take four
    // bytes, and three spaces fill the field to five. The `0` flag pads texts with zeros as well.
    ExpectAll({
        FORMAT_CASE("    \xC3\xA9", "%5s", "\xC3\xA9"),
        FORMAT_CASE("\xC3\xA9  |", "%-3s|", "\xC3\xA9"),
        FORMAT_CASE("\xC3\xA9", "%.1s",
                    "\xC3\xA9"
                    "a"),
        FORMAT_CASE("   \xE3\x81\x82"
                    "a",
                    "%5.2s",
                    "\xE3\x81\x82"
                    "ab"),
        FORMAT_CASE("abc", "%.10s", "abc"),
        FORMAT_CASE("", "%.0s", "abc"),
        FORMAT_CASE("00ab", "%04s", "ab"),
    });
}

TEST(Format, UnknownLettersTakeNoArgument)
{
    // An unknown letter is printed as plain text after the padding for an empty field, so "%5C"
    // gives five spaces and then the C. It must not consume an argument: in the last row 3 and 4
    // still reach the two `%d`. In "%5%d" the second percent sign starts a new conversion, and a
    // format that ends early prints just its padding.
    ExpectAll({
        FORMAT_CASE("S", "%S"),
        FORMAT_CASE("     C", "%5C"),
        FORMAT_CASE("y", "%y"),
        FORMAT_CASE("F", "%F"),
        FORMAT_CASE("     7", "%5%d", 7),
        FORMAT_CASE("abc", "abc%"),
        FORMAT_CASE("abc  ", "abc%-2"),
        FORMAT_CASE("S3 a4", "%S%d %a%d", 3, 4),
    });
}

TEST(Format, UnsafeConversionsAreDefused)
{
    int32 count = 77;
    // `%n` disappears from the output, unlike an unknown letter, which would be printed.
    EXPECT_EQ(Format("ab%ncd", &count), "abcd");
    EXPECT_EQ(count, 77) << "%n must write nothing";

    ExpectAll({
        FORMAT_CASE("(null)", "%s", static_cast<const char*>(nullptr)),
        FORMAT_CASE("  (nu", "%5.3s", static_cast<const char*>(nullptr)),
    });
}

TEST(Format, HugeWidthsAndPrecisionsAreClampedWithoutOverflow)
{
    // Widths and number precisions stop at this many characters. The digits in the second format
    // exceed even 64 bits, so parsing them must not wrap round to a small or negative width.
    const size_t limit = 65536;
    EXPECT_EQ(Format("%2147483647d", 1).size(), limit);
    EXPECT_EQ(Format("%99999999999999999999d", 1).size(), limit);
    EXPECT_EQ(Format("%*d", std::numeric_limits<int>::max(), 1).size(), limit);
    // The bar after the padded field is the one extra character.
    EXPECT_EQ(Format("%-*d|", std::numeric_limits<int>::max(), 1).size(), limit + 1);
    EXPECT_EQ(Format("%.2147483647d", 1).size(), limit);
    EXPECT_EQ(Format("%.*f", std::numeric_limits<int>::max(), 1.0), "1." + std::string(limit, '0'));
    // Precision on a text only limits it: a long text is never cut by the clamp.
    const std::string longText(limit * 2, 'a');
    EXPECT_EQ(Format("%.*s", std::numeric_limits<int>::max(), longText.c_str()), longText);
}

TEST(Format, PrecisionNeverReadsPastTheText)
{
    // Exactly sized heap blocks, so a read one byte too far is caught by ASan.
    const auto block = [](const char* bytes, size_t size)
    {
        auto copy = std::make_unique<char[]>(size);
        std::memcpy(copy.get(), bytes, size);
        return copy;
    };
    // There is no terminator, so reading has to stop as soon as the precision is used up.
    const auto unterminated = block("abc", 3);
    EXPECT_EQ(Format("%.3s", unterminated.get()), "abc");
    const auto unterminatedUTF8 = block("a\xC3\xA9", 3);
    EXPECT_EQ(Format("%.2s", unterminatedUTF8.get()), "a\xC3\xA9");
    // The lead byte announces three bytes, but the terminator comes after two. Skipping by the
    // announced length would run past the block.
    const auto cutSequence = block("\xE3\x81", 3);
    EXPECT_EQ(Format("%.5s", cutSequence.get()), "\xE3\x81");
    const auto loneLead = block("\xC3", 2);
    EXPECT_EQ(Format("%.5s", loneLead.get()), "\xC3");
}

TEST(Format, OwnTextMayBeAnArgument)
{
    cJXString text("abc");
    // The arguments point into the string being replaced, so the old text must stay intact until
    // the whole output has been built.
    text.Sprintf("<%s|%s>", text.ToChar(), text.ToChar());
    EXPECT_STREQ(text.ToChar(), "<abc|abc>");

    // The same with a long text, where assigning the result may also move the string's storage.
    const std::string large(1500, 'q');
    text.FromChar(large.c_str());
    text.Sprintf("%s%d", text.ToChar(), 7);
    EXPECT_EQ(std::string(text.ToChar()), large + "7");
}

TEST(Format, OutputBeyondTheInlineBufferIsComplete)
{
    const std::string piece(700, 'z');
    // 3 * 700 characters and two dashes give 2102, pieced together from several appends.
    EXPECT_EQ(Format("%s-%s-%s", piece.c_str(), piece.c_str(), piece.c_str()),
              piece + "-" + piece + "-" + piece);
    EXPECT_EQ(Format("%2000d", 1), std::string(1999, ' ') + "1");
}

TEST(Format, ShortOutputAllocatesOnlyForTheStringItself)
{
    const std::string padded = std::string(1000, ' ') + "1";
    cJXString formatted;
    cJXString assigned;
    const int formatting = AllocationsDuring([&] { formatted.Sprintf("%1001d", 1); });
    const int assigning = AllocationsDuring([&] { assigned.FromChar(padded.c_str()); });
    // Both strings end up with the same 1001 characters. Equal counts mean that formatting needed
    // no memory beyond what plain assignment takes.
    EXPECT_EQ(formatting, assigning);
    // The string already has room from the first call, so a short result must not allocate at all.
    EXPECT_EQ(AllocationsDuring([&] { formatted.Sprintf("%.2f|%08X|%s", 3.14159, 255u, "log"); }), 0);
}

TEST(StackString, GrowsByDoublingOrToTheSizeNeeded)
{
    cStackString<char, 4> buffer;
    buffer.Append("abcd", 4);
    EXPECT_TRUE(buffer.IsInline());
    buffer.Append('e');
    // Five characters exceed the inline four, and doubling to 8 is enough.
    EXPECT_EQ(buffer.Capacity(), 8u);
    buffer.Append(size_t(2), 'f');
    EXPECT_EQ(buffer.Capacity(), 8u);
    buffer.Append("0123456789", 10);
    // 7 + 10 needs 17, more than the doubled 16, so the exact need wins.
    EXPECT_EQ(buffer.Capacity(), 17u);
    buffer.Reserve(40);
    // Again above the doubled capacity of 34. The final check shows that the content survived each
    // move.
    EXPECT_EQ(buffer.Capacity(), 40u);
    EXPECT_EQ(std::string(buffer.Data(), buffer.Size()), "abcdeff0123456789");
}
