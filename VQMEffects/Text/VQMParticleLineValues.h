#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Records/cVQMParticlesDescriptionBase.h"
#include "VQMRes/Parser/KZResArguments.h"

#include <vector>

// The values the lines of a "particles" block read. Every failure throws
// nKZRes::cParseError.
namespace nVQMParticleLine
{
using tVec2 = cVQMParticlesDescriptionBase::cVec2;

float Float(const nKZRes::tArgumentList& arguments, int32 index);
cQ3DVector3 Vector3(const nKZRes::tArgumentList& arguments, int32 index);
tVec2 Vector2(const nKZRes::tArgumentList& arguments, int32 index);
// A fraction in 0 to 1, otherwise "argument out of range".
float Fraction(const nKZRes::tArgumentList& arguments, int32 index);
// The numbers at the indices, from the first'th on.
std::vector<float> Floats(const nKZRes::tArgumentList& arguments, const nKZRes::tIndexList& indices,
                          size_t first = 0);
// The one argument of a command that needs it: "Not enough arguments"
// without.
int32 OnlyArgument(const nKZRes::tArgumentList& arguments);
// The switch's first value as a number; false, leaving value, when absent.
bool TakeNumber(nKZRes::tArgumentList& arguments, const char* name, float& value);
// The same for a fraction in 0 to 1.
bool TakeFraction(nKZRes::tArgumentList& arguments, const char* name, float& value);
// The switch's one or two values as (a, b), b defaulting to a.
bool TakeRange(nKZRes::tArgumentList& arguments, const char* name, tVec2& range);
// The switch's value a and optional spread v as (a - v, a + v).
bool TakeSpread(nKZRes::tArgumentList& arguments, const char* name, tVec2& range);
// Sets bit in flags when the line has the switch.
void TakeBit(nKZRes::tArgumentList& arguments, const char* name, uint32& flags, uint32 bit);
// The vector scaled to length 1; a zero vector stays zero.
cQ3DVector3 Normalised(const cQ3DVector3& vector);
} // namespace nVQMParticleLine
