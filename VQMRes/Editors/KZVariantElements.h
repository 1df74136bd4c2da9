#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBVariant;

// The numeric elements of a property value, single or array, read and
// written by index in a wide form. Element types: bool, the 8- to 64-bit
// integers and float32. An index past the elements reads 0 and writes
// nothing.
namespace KZVariantElements
{
constexpr uint16 kArray = 0x8000;
constexpr uint16 kText = 0x800E;

bool IsNumericElementType(uint16 elementType);
bool IsSignedElementType(uint16 elementType);
// An array of a numeric element type (not a text).
bool IsNumericArray(const cIHBVariant& value);
// The element type of a single value or an array.
uint16 ElementTypeOf(const cIHBVariant& value);
// 1 for a single numeric value, the count for a numeric array, 0 otherwise.
uint32 ElementCount(const cIHBVariant& value);

// Signed types widen with their sign, unsigned ones without, bools as 0 or
// 1 and floats cut toward zero.
int64 ReadInteger(const cIHBVariant& value, uint32 index);
double ReadFloat(const cIHBVariant& value, uint32 index);
// Narrowed to the element's width; a bool stores whether it is non-zero.
void WriteInteger(cIHBVariant& value, uint32 index, int64 element);
void WriteFloat(cIHBVariant& value, uint32 index, double element);

// Element fromIndex of from into element toIndex of to, converted.
void CopyElement(const cIHBVariant& from, uint32 fromIndex, cIHBVariant& to, uint32 toIndex);

// An array of count zero elements.
void MakeArray(cIHBVariant& out, uint16 elementType, uint32 count);
// A single zero value.
void MakeSingle(cIHBVariant& out, uint16 elementType);
// A copy of the value's first count elements (zeros past its end), of the
// same element type.
void CopyResized(const cIHBVariant& value, uint32 count, cIHBVariant& out);
} // namespace KZVariantElements
