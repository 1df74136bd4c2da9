/*
 * Pins the text-to-number and number-to-text helpers to exact results at their edges: where
 * parsing stops, what oversized input gives, and how output is cut to a digit count or a buffer
 * size. Most tests are tables run in a loop. One test switches the process-wide LC_NUMERIC locale
 * to a decimal comma and must set it back to "C", or the tests after it would run under the comma.
 */
#include "HBFrame/Jaxell/Text/JXNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

TEST(Number, EnglishParserReadsAndStopsWhereExpected)
{
    struct Case
    {
        const char* text;
        double value;
        // Counts the characters up to the end pointer, leading spaces included. A dangling
        // exponent is swallowed: "1e" consumes 2 and "1e+" consumes 3, where the standard strtod
        // would stop after the 1. An enormous exponent is read to its end and gives infinity, but
        // a zero mantissa stays 0.
        int consumed;
    };
    const Case cases[] = {
        {"12.5e2x", 1250.0, 6},
        {"-0.25", -0.25, 5},
        {",5", 0.0, 0},
        {"1e", 1.0, 2},
        {"  +7.5", 7.5, 6},
        {"2E-2;", 0.02, 4},
        {"1e+", 1.0, 3},
        {"", 0.0, 0},
        {"0e999999999999", 0.0, 14},
        {"1e999999999999", HUGE_VAL, 14},
        {"5.", 5.0, 2},
    };
    for (const Case& c : cases)
    {
        char* end = nullptr;
        EXPECT_DOUBLE_EQ(JXStrtodEnglishA(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.consumed) << c.text;
    }
}

TEST(Number, EnglishParserTakesTextOfAnyLengthAndIgnoresTheLocale)
{
    std::string longText = "3." + std::string(5000, '1');
    EXPECT_NEAR(JXAtofEnglishA(longText.c_str()), 3.1111111111, 1e-9);
    // 400 nines lie beyond the largest double, about 1.8e308, so the result is infinity.
    longText = std::string(400, '9');
    EXPECT_TRUE(std::isinf(JXAtofEnglishA(longText.c_str())));

    // A locale with a decimal comma, when the machine has one.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    {
        EXPECT_DOUBLE_EQ(JXAtofEnglishA("1.5"), 1.5);
        char buffer[16];
        EXPECT_TRUE(JXFtoaEnglishA(1.5, buffer, sizeof buffer, 4));
        EXPECT_STREQ(buffer, "1.5");
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(Number, IntegerParsers)
{
    EXPECT_EQ(JXAtoi64A(" -42abc"), -42);
    EXPECT_EQ(JXAtoi64A("+7"), 7);
    EXPECT_EQ(JXAtoi64A("x"), 0);
    EXPECT_EQ(JXAtoi64A("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(JXAtoi64A("18446744073709551617"), 1); // wraps, no undefined overflow

    EXPECT_EQ(JXAtoUint32HexA("0x89b7dc8"), 0x089B7DC8u);
    // Eight hex digits fill 32 bits and the ninth is ignored, so the leading digits are kept. The
    // 64-bit parser does the same after sixteen.
    EXPECT_EQ(JXAtoUint32HexA("123456789"), 0x12345678u);
    EXPECT_EQ(JXAtoUint32HexA("0xG"), 0u);
    EXPECT_EQ(JXAtoUint32HexA(" 0XaB"), 0xABu);
    EXPECT_EQ(JXAtoUint64HexA("0x123456789abcdef01"), 0x123456789ABCDEF0u);
    EXPECT_EQ(JXAtoLongHexA("ffffffffffffffff"), -1);
    // The hex parsers take no sign, so parsing stops at once.
    EXPECT_EQ(JXAtoUint64HexA("-1"), 0u);

    // The text picks the base: a 0x prefix or a hex letter after the digits means sixteen,
    // otherwise ten. A leading space defeats the letter check, so " 1A" is read as decimal, stops
    // at the A and gives 1.
    EXPECT_EQ(JXConvertToUintPtrA("1A"), 26u);
    EXPECT_EQ(JXConvertToUintPtrA("12"), 12u);
    EXPECT_EQ(JXConvertToUintPtrA("0x12"), 18u);
    EXPECT_EQ(JXConvertToUintPtrA(" 1A"), 1u);
}

TEST(Number, IntegerPrinter)
{
    struct Case
    {
        int64 value;
        int32 radix;
        const char* text;
    };
    // A minus sign is written only in radix 10; the other radixes print the magnitude, so -255 in
    // 16 is "ff" and -1 in 2 is "1". Radix 1 and 17 are out of range and leave an empty string.
    const Case cases[] = {
        {-255, 16, "ff"}, {-255, 10, "-255"},
        {-255, 1, ""},    {5, 17, ""},
        {0, 10, "0"},     {INT64_MIN, 10, "-9223372036854775808"},
        {-1, 2, "1"},     {INT64_MAX, 16, "7fffffffffffffff"},
    };
    for (const Case& c : cases)
    {
        // 64 binary digits and the terminator are the longest possible output.
        char buffer[65];
        EXPECT_STREQ(JXLtoaAImp(c.value, buffer, c.radix), c.text) << c.value << " radix " << c.radix;
    }
    char buffer[65];
    EXPECT_STREQ(JXItoaAImp(-12, buffer, 10), "-12");
}

TEST(Number, EnglishPrinterCutsDigits)
{
    struct Case
    {
        double value;
        // The size includes the terminator, so 12345 in 4 bytes becomes "123" and the call reports
        // false. For 1.0005 in 5 bytes there is room for "1.00", and dropping the trailing zeros
        // leaves "1.".
        int32 size;
        // Digits are cut, never rounded: 1.999 with 2 gives "1.99". Zeros straight after the point
        // don't use up the count, so 0.00123 with 2 gives "0.0012".
        int32 decimals;
        const char* text;
        bool fitted;
    };
    const Case cases[] = {
        {0.5, 64, 24, "0.5", true},     {0.1, 64, 24, "0.100000000000000005551115", true},
        {1.999, 64, 2, "1.99", true},   {0.00123, 64, 2, "0.0012", true},
        {0.0, 64, 24, "0", true},       {-3.0, 64, 24, "-3", true},
        {-0.25, 64, 24, "-0.25", true}, {2.5, 64, 0, "2", true},
        {12345.0, 4, 24, "123", false}, {1.25, 4, 24, "1.2", false},
        {1.0005, 5, 24, "1.", false},
    };
    for (const Case& c : cases)
    {
        char buffer[64];
        const bool fitted = JXFtoaEnglishA(c.value, buffer, c.size, c.decimals);
        EXPECT_EQ(fitted, c.fitted) << c.value;
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
    char untouched[2] = {'x', 0};
    // With size 0 there isn't even room for a terminator, so the buffer must not be written.
    EXPECT_FALSE(JXFtoaEnglishA(1.0, untouched, 0, 4));
    EXPECT_EQ(untouched[0], 'x');
}
