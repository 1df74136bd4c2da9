/*
 * Wraps the switch finders and value parsers for the block readers, which pass in a whole line and
 * get back numbers, colours or indices. Indices refer to the argument list they were found in.
 * Names are folded to one case for table lookups, and the last two functions narrow real numbers
 * to integers without an undefined conversion.
 */
#include "VQMEffects/Text/VQMEffectLineArguments.h"

#include "VQMEffects/Records/VQMEffectNames.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;

namespace nVQMEffectLine
{
void RequireArgumentCount(const tArgumentList& arguments, size_t count)
{
    if (arguments.size() != count)
        throw cParseError("Wrong number of arguments");
}

tIndexList Positional(const tArgumentList& arguments, int32 minimum)
{
    tIndexList positional;
    nKZRes::FindNonSwitchIndices(positional, arguments, minimum);
    return positional;
}

// The minimum of 0 lets the switch stand alone; the values found, if there are any, are dropped.
bool TakeFlag(tArgumentList& arguments, const char* name)
{
    tIndexList values;
    return nKZRes::FindSwitchArgumentIndices(values, arguments, name, 0);
}

bool TakeOption(tIndexList& values, tArgumentList& arguments, const char* name, int32 minimum)
{
    return nKZRes::FindSwitchArgumentIndices(values, arguments, name, minimum);
}

float TakeFloat(tArgumentList& arguments, const char* name, float fallback)
{
    tIndexList values;
    if (!TakeOption(values, arguments, name))
        return fallback;
    return nKZRes::ParseFloat(arguments[values[0]]);
}

void TakeFloatPair(tArgumentList& arguments, const char* name, float (&pair)[2])
{
    tIndexList values;
    if (!TakeOption(values, arguments, name))
        return;
    pair[0] = nKZRes::ParseFloat(arguments[values[0]]);
    // One number fills both: 5 gives 5 and 5, while 5 and 7 stay as given.
    pair[1] = values.size() > 1 ? nKZRes::ParseFloat(arguments[values[1]]) : pair[0];
}

int32 ParseIntInRange(const cJXString& text, int32 low, int32 high)
{
    const int32 value = nKZRes::ParseInt(text);
    if (value < low || value > high)
        throw cParseError("argument out of range: expecting [%d..%d], got %d", low, high, value);
    return value;
}

// The line must hold its command word. The length test keeps the pointer from going before the
// start of a word shorter than three characters.
float ValueScale(const tArgumentList& arguments)
{
    constexpr float kByteToUnit = 0.003921569f;
    const cJXString& word = arguments[0];
    const uint32 length = word.Strlen();
    return length >= 3 && std::string_view(word.Data() + length - 3, 3) == "255" ? kByteToUnit : 1.0f;
}

std::vector<float> FloatValues(const tArgumentList& arguments, float scale)
{
    std::vector<float> values;
    for (const int32 index : Positional(arguments, 1))
        values.push_back(scale * nKZRes::ParseFloat(arguments[size_t(index)]));
    return values;
}

std::vector<cQ3DVector3> ColourValues(const tArgumentList& arguments)
{
    const float scale = ValueScale(arguments);
    std::vector<cQ3DVector3> colours;
    for (const int32 index : Positional(arguments, 1))
    {
        const std::array<float, 3> colour = nKZRes::ParseColor(arguments[size_t(index)]);
        colours.push_back({scale * colour[0], scale * colour[1], scale * colour[2]});
    }
    return colours;
}

std::string LowerName(const cJXString& name)
{
    return VQMLowerEffectName(std::string_view(name.Data(), name.Strlen()));
}

// Not a number is caught first, since it would fail both comparisons and reach the cast. Examples:
// -2.7 gives -2 and 3e9 gives INT32_MAX.
int32 TruncatedInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(INT32_MIN))
        return INT32_MIN;
    if (value >= double(INT32_MAX))
        return INT32_MAX;
    return int32(value);
}

// The remainder lies within 65535 of zero, so the step through int64 is well defined and the last
// cast wraps negatives: 65537 gives 1 and -1 gives 65535. Infinities give 0 too.
uint16 Low16Bits(double value)
{
    if (!std::isfinite(value))
        return 0;
    return uint16(int64(std::fmod(std::trunc(value), 65536.0)));
}
} // namespace nVQMEffectLine
