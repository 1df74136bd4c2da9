#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMRes/Parser/KZResArguments.h"

#include <string>
#include <vector>

// What the effect text's commands read from their lines, over the command
// language's switch finders. Every failure throws nKZRes::cParseError.
namespace nVQMEffectLine
{
// Throws "Wrong number of arguments" unless the line has exactly count, the
// command name included.
void RequireArgumentCount(const nKZRes::tArgumentList& arguments, size_t count);
// The positional arguments, at least minimum of them.
nKZRes::tIndexList Positional(const nKZRes::tArgumentList& arguments, int32 minimum);
// Takes the switch; true when the line has it.
bool TakeFlag(nKZRes::tArgumentList& arguments, const char* name);
// Takes the switch and its values; false, with values empty, when absent.
bool TakeOption(nKZRes::tIndexList& values, nKZRes::tArgumentList& arguments, const char* name,
                int32 minimum = 1);
// The first value of the switch as a real number or an integer, fallback
// when the switch is absent.
float TakeFloat(nKZRes::tArgumentList& arguments, const char* name, float fallback);
// The option's one or two numbers into pair, the second defaulting to the
// first; pair is left as it was when the switch is absent.
void TakeFloatPair(nKZRes::tArgumentList& arguments, const char* name, float (&pair)[2]);
// An integer in [low, high], otherwise "argument out of range".
int32 ParseIntInRange(const cJXString& text, int32 low, int32 high);
// 1/255 when the command word ends in "255", its values being bytes; else 1.
float ValueScale(const nKZRes::tArgumentList& arguments);
// The line's positional values, at least one, as numbers times scale.
std::vector<float> FloatValues(const nKZRes::tArgumentList& arguments, float scale = 1.0f);
// The line's positional values, at least one, as colours, scaled as the
// command word says.
std::vector<cQ3DVector3> ColourValues(const nKZRes::tArgumentList& arguments);
// The names of the ID tables and the collection fold case.
std::string LowerName(const cJXString& name);
// A real number truncated toward zero, held to the int32 range.
int32 TruncatedInt32(double value);
// The low 16 bits of a whole number; not a number gives 0.
uint16 Low16Bits(double value);
} // namespace nVQMEffectLine
