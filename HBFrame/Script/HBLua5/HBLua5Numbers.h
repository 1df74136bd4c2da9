#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Conversions of script numbers into the host's integer and float types.
// Scripts can hand over any double, NaN and the infinities included, so
// each conversion tests its range before converting.
namespace nHBLua5Numbers
{
// What a signed conversion gives for a value it cannot represent.
inline constexpr int32 kSint32OutOfRange = int32(0x80000000u);

// Truncated toward zero to 64 bits, of which the low 32 are kept (-1 gives
// 0xFFFFFFFF); 0 for NaN, the infinities and values outside 64 bits.
uint32 TruncateToUint32(double value);
// Truncated toward zero; kSint32OutOfRange outside 32 bits and for NaN.
int32 TruncateToSint32(double value);
// Single precision; beyond its range the infinity of the value's sign.
float NarrowToFloat(double value);
// Narrowed to single precision, then rounded to the nearest integer with
// halves to even; kSint32OutOfRange outside 32 bits and for NaN.
int32 RoundToSint32ThroughFloat(double value);
} // namespace nHBLua5Numbers
