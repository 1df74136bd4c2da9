#include "VQMRes/Parser/KZResValues.h"

#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/KZResExpression.h"
#include "VQMRes/Parser/cLentArgumentList.h"
#include "VQMRes/Parser/cParseError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace nKZRes
{
namespace
{
// The whole text's value; a NUL inside it stops the evaluation early, which
// is the error named by badValue.
double ValueOf(const cJXString& text, const char* badValue)
{
    const char* start = text.ToChar();
    const char* textEnd = start + text.Strlen();
    const char* end = nullptr;
    // Most values are plain numbers: the expression reader would read the
    // same run of digits and find nothing after it.
    if (std::isdigit(uint8(*start)) || *start == '.')
    {
        const double value = StrToDEnglish(start, &end);
        if (end == textEnd)
            return value;
    }
    const double value = ParseExpression(start, &end);
    if (end != textEnd)
        throw cParseError("%s", badValue);
    return value;
}

// The text's arguments, each a float, over the defaults; from minimum to
// tSize of them, else countError.
template <size_t tSize>
std::array<float, tSize> Components(const cJXString& text, size_t minimum, const char* countError,
                                    std::array<float, tSize> values = {})
{
    // Colours and vectors are read on many lines: their components reuse
    // one list per thread.
    thread_local tArgumentList tComponents;
    cLentArgumentList lent(tComponents);
    tArgumentList& arguments = lent.list;
    SplitIntoArguments(arguments, text);
    if (arguments.size() < minimum || arguments.size() > tSize)
        throw cParseError("%s", countError);
    for (size_t i = 0; i < arguments.size(); ++i)
        values[i] = ParseFloat(arguments[i]);
    return values;
}

const cEnumParseInfo* FindByName(const cEnumParseInfo* table, const cJXString& name)
{
    for (; table && table->name; ++table)
        if (std::strlen(table->name) == name.Strlen() && std::strcmp(table->name, name.ToChar()) == 0)
            return table;
    return nullptr;
}

const cEnumParseInfo* FindByValue(const cEnumParseInfo* table, int32 value)
{
    for (; table && table->name; ++table)
        if (table->value == value)
            return table;
    return nullptr;
}

const char* SkipDigits(const char* text)
{
    while (std::isdigit(uint8(*text)))
        ++text;
    return text;
}
// The significant digits (count of them, at least one) with the point
// placed by the decimal exponent, as "%g" writes its fixed form.
char* FixedForm(bool negative, const char* digits, size_t count, int exponent, char* out)
{
    if (negative)
        *out++ = '-';
    if (exponent < 0)
    {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        return std::copy_n(digits, count, out);
    }
    const size_t whole = size_t(exponent) + 1;
    for (size_t i = 0; i < whole; ++i)
        *out++ = i < count ? digits[i] : '0';
    if (count <= whole)
        return out;
    *out++ = '.';
    return std::copy(digits + whole, digits + count, out);
}

// "%g" of a value a float holds exactly, from its shortest text, which is
// much cheaper than rounding to six digits. When that text has at most six
// significant digits, it is what "%g" rounds to: a float is off its shortest
// text by far less than half a unit in the sixth digit. Then only the point
// is left to place. Answers the end, or null when "%g" must round.
char* FloatInGeneralForm(float value, char* text, size_t size)
{
    char shortest[32];
    const char* end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const char* exponentAt = std::find(static_cast<const char*>(shortest), end, 'e');
    if (exponentAt == end || size_t(end - shortest) + 8 > size)
        return nullptr;
    const bool negative = shortest[0] == '-';
    char digits[8];
    size_t count = 0;
    for (const char* c = shortest + (negative ? 1 : 0); c < exponentAt; ++c)
    {
        if (*c == '.')
            continue;
        if (count == 6)
            return nullptr;
        digits[count++] = *c;
    }
    // from_chars takes no '+'.
    const char* exponentText = exponentAt + 1;
    int exponent = 0;
    std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), end, exponent);
    if (exponent < -4 || exponent >= 6)
        return std::copy(static_cast<const char*>(shortest), end, text);
    return FixedForm(negative, digits, count, exponent, text);
}

// "%g" of a value from 0.0001 below 1e6, rounded to six digits in double
// arithmetic: a power of ten up to 1e9 is exact, so the scaled value is off
// the true one by at most 2^-33, and only one that close to half way
// between two integers is left to the library.
char* FixedInGeneralForm(double value, char* text)
{
    static constexpr double kPowers[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e6))
        return nullptr;
    int scale = 0;
    while (magnitude * kPowers[scale] < 1e5)
        ++scale;
    const double scaled = magnitude * kPowers[scale];
    const double below = std::floor(scaled);
    if (std::fabs(scaled - below - 0.5) < 1e-9)
        return nullptr;
    const uint32 rounded = uint32(below) + (scaled - below > 0.5 ? 1 : 0);
    // Rounding up to a seventh digit moves the exponent: rare, left to the library.
    if (rounded >= 1000000)
        return nullptr;
    char digits[8];
    std::to_chars(digits, digits + sizeof digits, rounded);
    size_t count = 6;
    while (digits[count - 1] == '0')
        --count;
    return FixedForm(value < 0, digits, count, 5 - scale, text);
}
} // namespace

float ParseFloat(const cJXString& text)
{
    return float(ValueOf(text, "Bad real number"));
}

int32 ParseInt(const cJXString& text)
{
    // nearbyint rounds halves to even in the default rounding mode, and the
    // double holds every int32 exactly.
    const double rounded = std::nearbyint(ValueOf(text, "Bad integer"));
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw cParseError("Bad integer");
    return int32(rounded);
}

uint32 ParseUint(const cJXString& text)
{
    const double value = ValueOf(text, "Bad unsigned integer");
    // Beyond int64 the processor's conversion gives 0x8000000000000000,
    // whose low bits are 0.
    if (!(std::fabs(value) < 9223372036854775808.0))
        return 0;
    return uint32(uint64(int64(value)));
}

bool ParseBool(const cJXString& text)
{
    cJXString lower(text);
    lower.MakeLower();
    if (lower.IsEqual("true", 4, true) || lower.IsEqual("on", 2, true))
        return true;
    if (lower.IsEqual("false", 5, true) || lower.IsEqual("off", 3, true) || lower.Strlen() == 0)
        return false;
    return ParseUint(text) != 0;
}

std::array<float, 3> ParseColor(const cJXString& text)
{
    return Components<3>(text, 3, "Wrong number of color components");
}

std::array<float, 4> ParseColorAlpha(const cJXString& text)
{
    return Components<4>(text, 3, "Wrong number of color components", {0.0f, 0.0f, 0.0f, 1.0f});
}

std::array<float, 2> ParseVector2(const cJXString& text)
{
    return Components<2>(text, 0, "Too many components for a Vector2");
}

std::array<float, 3> ParseVector3(const cJXString& text)
{
    return Components<3>(text, 0, "Too many components for a Vector3");
}

int32 ParseEnum(const cJXString& text, const cEnumParseInfo* primary, const cEnumParseInfo* secondary)
{
    const cEnumParseInfo* found = FindByName(primary, text);
    if (!found)
        found = FindByName(secondary, text);
    if (!found)
        throw cParseError(cParseError::kUnknownEnum, "Unknown enum '%s'", text.ToChar());
    return found->value;
}

const char* EnumToString(int32 value, const cEnumParseInfo* primary, const cEnumParseInfo* secondary)
{
    const cEnumParseInfo* found = FindByValue(primary, value);
    if (!found)
        found = FindByValue(secondary, value);
    return found ? found->name : nullptr;
}

double StrToDEnglish(const char* text, const char** end)
{
    const char* cursor = text;
    if (*cursor == '+' || *cursor == '-')
        ++cursor;
    while (std::isdigit(uint8(*cursor)) || *cursor == '.')
        ++cursor;
    if (*cursor == 'e' || *cursor == 'E')
    {
        ++cursor;
        if (*cursor == '+' || *cursor == '-')
            ++cursor;
        cursor = SkipDigits(cursor);
    }
    if (end)
        *end = cursor;
    // The reader stops at the first character it cannot take, never beyond
    // the extent above, so the text needs no copy.
    return JXAtofEnglishA(text);
}

void DToStrEnglish(double value, cJXString& out)
{
    char text[kEnglishNumberSize];
    const char* end = DToStrEnglish(value, text);
    out.FromChar(text, uint32(end - text));
}

char* DToStrEnglish(double value, char* text)
{
    // As "%g" prints it in the C locale, whatever the process's locale.
    // A whole number of up to six digits prints as itself.
    if (value != 0.0 && std::fabs(value) < 1e6 && value == std::trunc(value))
        return std::to_chars(text, text + kEnglishNumberSize, int32(value)).ptr;
    char* end = FixedInGeneralForm(value, text);
    // Subnormal floats carry too few digits for the shortcut.
    const float single = float(value);
    const bool exactFloat = double(single) == value && (std::isnormal(single) || single == 0.0f);
    if (!end && exactFloat)
        end = FloatInGeneralForm(single, text, kEnglishNumberSize);
    if (!end)
        end = std::to_chars(text, text + kEnglishNumberSize, value, std::chars_format::general, 6).ptr;
    return end;
}
} // namespace nKZRes
