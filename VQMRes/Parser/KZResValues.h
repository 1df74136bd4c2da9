#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Parser/cEnumParseInfo.h"

#include <array>

// The value parsers of the command language: each numeric text is a whole
// expression (KZResExpression.h). Errors throw nKZRes::cParseError.
namespace nKZRes
{
float ParseFloat(const cJXString& text);
// Rounded to the nearest integer, halves to even; a value outside int32
// throws "Bad integer".
int32 ParseInt(const cJXString& text);
// Truncated toward zero through a signed 64-bit integer, low 32 bits kept
// (-1 gives 0xFFFFFFFF).
uint32 ParseUint(const cJXString& text);
// "true"/"on" and "false"/"off" in any case, empty is false, anything else a
// number that is true when its unsigned value is not zero.
bool ParseBool(const cJXString& text);
// Red, green, blue: three components, bracketed or not.
std::array<float, 3> ParseColor(const cJXString& text);
// Three or four components; alpha is 1 when absent.
std::array<float, 4> ParseColorAlpha(const cJXString& text);
// Up to two or three components; missing ones are 0.
std::array<float, 2> ParseVector2(const cJXString& text);
std::array<float, 3> ParseVector3(const cJXString& text);

// The value of the entry named exactly text, primary table first; secondary
// may be null. No match throws "Unknown enum '%s'" (code 4).
int32 ParseEnum(const cJXString& text, const cEnumParseInfo* primary, const cEnumParseInfo* secondary);
// The name of the first entry with the value, primary table first; null when
// none.
const char* EnumToString(int32 value, const cEnumParseInfo* primary, const cEnumParseInfo* secondary);

// A decimal number with '.' as its point, whatever the locale; end is set
// after the sign, the run of digits and points and the exponent.
double StrToDEnglish(const char* text, const char** end);
// "%g", always with '.' as the point.
void DToStrEnglish(double value, cJXString& out);
// The same into text, which has room for kEnglishNumberSize bytes; answers
// the end (no NUL is written).
constexpr size_t kEnglishNumberSize = 32;
char* DToStrEnglish(double value, char* text);
} // namespace nKZRes
