/*
 * Parses and prints numbers so that the decimal point depends on the locale only in JXAtofA, which
 * hands over to strtod. The English and integer parsers report no errors: they stop at the first
 * character that does not fit, and text without digits reads as 0. Printing a double takes two
 * steps: WriteFiniteEnglish lays out the whole text in a local buffer, then CopyFitting fits it
 * into the caller's. The hexadecimal readers share ReadHex, the integer printers share JXLtoaAImp,
 * and no state is kept between calls.
 */
#include "HBFrame/Jaxell/Text/JXNumber.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// The C library's white space, without asking the locale.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* SkipBlanks(const char* text)
{
    while (IsBlank(*text))
        ++text;
    return text;
}

// The prefix does not count towards maxDigits, but leading zeros do. With maxDigits 8,
// "0x123456789" gives 0x12345678 and the 9 is ignored. Callers ask for at most 16 digits, so the
// shifts never push one out of the uint64.
uint64 ReadHex(const char* text, int maxDigits)
{
    text = SkipBlanks(text);
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    uint64 value = 0;
    for (int digits = 0; digits < maxDigits; ++digits, ++text)
    {
        const int digit = JXHexDigitValue(*text);
        if (digit < 0)
            break;
        value = value << 4 | uint64(digit);
    }
    return value;
}

// Exponents beyond this already overflow or underflow every double; capping
// keeps the int32 from overflowing on absurdly long exponents.
constexpr int32 kExponentCap = 100000;

const char* ReadExponent(const char* text, double& value)
{
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    int32 exponent = 0;
    for (; IsDecimalDigit(*text); ++text)
    {
        // Digits past the cap are still stepped over, so the returned pointer lands after the
        // whole exponent. Testing before multiplying limits the result to 99999 * 10 + 9 = 999999.
        if (exponent < kExponentCap)
            exponent = exponent * 10 + (*text - '0');
    }
    // Zero stays zero: scaling it by an infinite power would give NaN.
    if (value != 0.0 && exponent != 0)
    {
        const double power = std::pow(10.0, exponent);
        // An infinite power still leads to the right limit: its reciprocal is 0, so 1e-400 becomes
        // 0, while 1e400 becomes infinity.
        value = negative ? value * (1.0 / power) : value * power;
    }
    return text;
}

// Writes text into buffer; on running out of room the last character that fits
// becomes the NUL. Trailing zeros of a shortened fraction are dropped as well.
bool CopyFitting(const char* text, size_t length, size_t pointAt, char* buffer, size_t size)
{
    if (length < size)
    {
        std::memcpy(buffer, text, length);
        buffer[length] = 0;
        return true;
    }
    size_t kept = size - 1;
    std::memcpy(buffer, text, kept);
    // pointAt is the index of the point, or the text's length when it has none, so zeros go only
    // after fraction digits were copied. "12.3045" in 6 bytes is first cut to "12.30" and ends as
    // "12.3". The point stops the loop, which keeps integer zeros.
    if (kept > pointAt + 1)
    {
        while (kept > 1 && buffer[kept - 1] == '0')
            --kept;
    }
    buffer[kept] = 0;
    return false;
}

size_t WriteFiniteEnglish(double value, char* out, int32 maxDecimals, size_t& pointAt)
{
    // 309 integer digits, the point, 64 fraction digits.
    char digits[400];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, 64);
    // With a precision of 64 to_chars always writes a point, so memchr finds one.
    const char* point = static_cast<const char*>(std::memchr(digits, '.', size_t(result.ptr - digits)));
    size_t length = 0;
    if (value < 0)
        out[length++] = '-';
    std::memcpy(out + length, digits, size_t(point - digits));
    length += size_t(point - digits);
    pointAt = length;

    const char* fraction = point + 1;
    size_t significant = size_t(result.ptr - fraction);
    while (significant > 0 && fraction[significant - 1] == '0')
        --significant;
    // Past this test the fraction has a non-zero digit, which is what ends the search for leading
    // zeros below.
    if (maxDecimals <= 0 || significant == 0)
        return length;
    // Below 1 the limit counts from the first non-zero digit of the fraction.
    size_t leadingZeros = 0;
    if (digits[0] == '0')
        while (fraction[leadingZeros] == '0')
            ++leadingZeros;
    // 2.75 with one decimal gives "2.7"; 0.00390625 with two decimals skips two zeros first and
    // gives "0.0039".
    const size_t shown = leadingZeros + std::min(significant - leadingZeros, size_t(maxDecimals));
    out[length++] = '.';
    std::memcpy(out + length, fraction, shown);
    return length + shown;
}
} // namespace

int JXHexDigitValue(char c)
{
    if (IsDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

double JXAtofA(const char* text)
{
    return std::strtod(text, nullptr);
}

double JXAtofEnglishA(const char* text)
{
    return JXStrtodEnglishA(text, nullptr);
}

double JXStrtodEnglishA(const char* text, char** end)
{
    const char* cursor = SkipBlanks(text);
    bool negative = false;
    if (*cursor == '+' || *cursor == '-')
        negative = *cursor++ == '-';
    double value = 0.0;
    for (; IsDecimalDigit(*cursor); ++cursor)
        value = value * 10.0 + (*cursor - '0');
    if (*cursor == '.')
    {
        double scale = 1.0;
        for (++cursor; IsDecimalDigit(*cursor); ++cursor)
        {
            scale *= 0.1;
            value += (*cursor - '0') * scale;
        }
    }
    if (*cursor == 'e' || *cursor == 'E')
        cursor = ReadExponent(cursor + 1, value);
    if (end)
        *end = const_cast<char*>(cursor);
    return negative ? -value : value;
}

bool JXFtoaEnglishA(double value, char* buffer, int32 size, int32 maxDecimals)
{
    // Without room for even the NUL, buffer stays untouched.
    if (size <= 0)
        return false;
    char text[512];
    size_t pointAt = 0;
    size_t length = 0;
    if (std::isfinite(value))
        length = WriteFiniteEnglish(value, text, maxDecimals, pointAt);
    else
    {
        const char* word = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
        length = pointAt = std::strlen(word);
        std::memcpy(text, word, length);
    }
    return CopyFitting(text, length, pointAt, buffer, size_t(size));
}

int64 JXAtoi64A(const char* text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    uint64 value = 0;
    for (; IsDecimalDigit(*text); ++text)
        value = value * 10 + uint64(*text - '0');
    // Unsigned arithmetic wraps where signed overflow would be undefined: "-5" becomes 2^64 - 5,
    // which converts to -5.
    return int64(negative ? 0 - value : value);
}

uint32 JXAtoUint32HexA(const char* text)
{
    return uint32(ReadHex(text, 8));
}

uint64 JXAtoUint64HexA(const char* text)
{
    return ReadHex(text, 16);
}

int64 JXAtoLongHexA(const char* text)
{
    return int64(ReadHex(text, 16));
}

uintptr_t JXConvertToUintPtrA(const char* text)
{
    bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (!hex)
    {
        const char* cursor = text;
        while (IsDecimalDigit(*cursor))
            ++cursor;
        // "12AB" stops at the A and is read as 0x12AB; "1234" stops at the NUL, which is no
        // hexadecimal digit, and stays decimal.
        hex = JXHexDigitValue(*cursor) >= 0;
    }
    return std::strtoul(text, nullptr, hex ? 16 : 10);
}

char* JXItoaAImp(int32 value, char* buffer, int32 radix)
{
    return JXLtoaAImp(value, buffer, radix);
}

char* JXLtoaAImp(int64 value, char* buffer, int32 radix)
{
    char* out = buffer;
    if (radix >= 2 && radix <= 16)
    {
        // The magnitude as unsigned, so the most negative value prints too.
        const uint64 magnitude = value < 0 ? 0 - uint64(value) : uint64(value);
        if (value < 0 && radix == 10)
            *out++ = '-';
        // The longest text is the 64 binary digits of the lowest int64. The sign, written for
        // radix 10 only, never adds to that, so 65 bytes hold every result with its NUL.
        const auto result = std::to_chars(out, out + 64, magnitude, radix);
        out = result.ptr;
    }
    *out = 0;
    return buffer;
}
