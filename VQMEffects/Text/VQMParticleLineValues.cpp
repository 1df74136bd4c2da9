/*
 * Reads numbers, vectors and fractions out of a line's arguments by index, and out of its named
 * switches. The functions that fill a value write it only when the switch is present, so a handler
 * can pass a description field straight in and keep its default or inherited value otherwise.
 */
#include "VQMEffects/Text/VQMParticleLineValues.h"

#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <cmath>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;

namespace nVQMParticleLine
{
float Float(const tArgumentList& arguments, int32 index)
{
    return nKZRes::ParseFloat(arguments[size_t(index)]);
}

cQ3DVector3 Vector3(const tArgumentList& arguments, int32 index)
{
    const std::array<float, 3> v = nKZRes::ParseVector3(arguments[size_t(index)]);
    return {v[0], v[1], v[2]};
}

tVec2 Vector2(const tArgumentList& arguments, int32 index)
{
    const std::array<float, 2> v = nKZRes::ParseVector2(arguments[size_t(index)]);
    return {v[0], v[1]};
}

float Fraction(const tArgumentList& arguments, int32 index)
{
    const float value = Float(arguments, index);
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(value >= 0.0f && value <= 1.0f))
        throw cParseError("argument out of range: expecting [%g..%g], got %g", 0.0, 1.0, double(value));
    return value;
}

std::vector<float> Floats(const tArgumentList& arguments, const tIndexList& indices, size_t first)
{
    std::vector<float> values;
    // A first at or past the end gives an empty vector, not an error.
    for (size_t i = first; i < indices.size(); ++i)
        values.push_back(Float(arguments, indices[i]));
    return values;
}

int32 OnlyArgument(const tArgumentList& arguments)
{
    tIndexList positional;
    nKZRes::FindNonSwitchIndices(positional, arguments, 0);
    if (positional.empty())
        throw cParseError("Not enough arguments");
    // Further positional arguments are ignored.
    return positional[0];
}

bool TakeNumber(tArgumentList& arguments, const char* name, float& value)
{
    tIndexList values;
    if (!nVQMEffectLine::TakeOption(values, arguments, name))
        return false;
    value = Float(arguments, values[0]);
    return true;
}

bool TakeFraction(tArgumentList& arguments, const char* name, float& value)
{
    tIndexList values;
    if (!nVQMEffectLine::TakeOption(values, arguments, name))
        return false;
    value = Fraction(arguments, values[0]);
    return true;
}

bool TakeRange(tArgumentList& arguments, const char* name, tVec2& range)
{
    tIndexList values;
    if (!nVQMEffectLine::TakeOption(values, arguments, name))
        return false;
    range.x = Float(arguments, values[0]);
    // One value 2 gives (2, 2), while 2 and 5 give (2, 5); the order is not checked.
    range.y = values.size() > 1 ? Float(arguments, values[1]) : range.x;
    return true;
}

bool TakeSpread(tArgumentList& arguments, const char* name, tVec2& range)
{
    tIndexList values;
    if (!nVQMEffectLine::TakeOption(values, arguments, name))
        return false;
    const float middle = Float(arguments, values[0]);
    const float spread = values.size() > 1 ? Float(arguments, values[1]) : 0.0f;
    // Values 5 and 1 give (4, 6); a negative spread puts the larger bound first.
    range = {middle - spread, middle + spread};
    return true;
}

void TakeBit(tArgumentList& arguments, const char* name, uint32& flags, uint32 bit)
{
    // The bit is set but never cleared here, so one inherited from a base description stays on
    // when the line lacks the switch.
    if (nVQMEffectLine::TakeFlag(arguments, name))
        flags |= bit;
}

cQ3DVector3 Normalised(const cQ3DVector3& vector)
{
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
    // Keeps a zero length from being divided by; a NaN length also ends here.
    if (!(length > 0.0f))
        return {};
    return {vector.x / length, vector.y / length, vector.z / length};
}
} // namespace nVQMParticleLine
