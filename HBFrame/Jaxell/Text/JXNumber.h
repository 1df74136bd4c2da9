#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Number text. The functions with English in their names always use '.' as the
// decimal point, whatever the process locale; JXAtofA follows the locale.

double JXAtofA(const char* text);
double JXAtofEnglishA(const char* text);
double JXStrtodEnglishA(const char* text, char** end);

// Writes value with at most maxDecimals fraction digits (cut, not rounded) into
// buffer, size bytes including the NUL. False when the text had to be shortened.
bool JXFtoaEnglishA(double value, char* buffer, int32 size, int32 maxDecimals);

// The value of a hexadecimal digit of either case, -1 for any other character.
int JXHexDigitValue(char c);

// Decimal, with an optional sign; wraps on overflow.
int64 JXAtoi64A(const char* text);

// Hexadecimal with an optional 0x prefix: at most 8 digits for the 32-bit form,
// 16 for the 64-bit forms.
uint32 JXAtoUint32HexA(const char* text);
uint64 JXAtoUint64HexA(const char* text);
int64 JXAtoLongHexA(const char* text);

// Hexadecimal when the text says so (0x prefix or a letter A-F before any other
// non-digit), decimal otherwise.
uintptr_t JXConvertToUintPtrA(const char* text);

// Radix 2 to 16; any other radix gives an empty text. buffer must hold 65 bytes.
char* JXItoaAImp(int32 value, char* buffer, int32 radix);
char* JXLtoaAImp(int64 value, char* buffer, int32 radix);
