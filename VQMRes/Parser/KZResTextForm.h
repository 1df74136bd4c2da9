#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

class cIHBVariant;
class cJXVariant;

// The typed values of the exemplar text form, such as Uint32:0:{0x00000010}
// for a single value, Uint32:2:{0x00000001,0x00000002} for an array and
// String:0:{"text"} for a text. Numbers are read and written the same way
// whatever the process locale.

// The value text after a property line's '='. Counts above maxCount are
// refused before anything is made for them. False leaves value as it was.
bool KZResParseTextValue(std::string_view text, uint64 maxCount, cJXVariant& value);

// The value text, without the closing '}' of the line; false, leaving text
// as it was, for a value the text form has no way to write (wide floats,
// characters, pointers, objects, raw bytes, texts holding '}' or a line end).
bool KZResFormatTextValue(const cIHBVariant& value, std::string& text);

// The "%f" text of value without the zeros that add nothing: 1.5 gives
// "1.5", 2 gives "2" and 0.0000001 gives "0".
std::string RemoveUnnecessaryFloatingPointDigits(float value);

// printf-style text of a few numbers, as the text form writes them.
template <class... T> std::string KZResFormat(const char* format, T... values)
{
    char buffer[96];
    const int length = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, size_t(std::clamp(length, 0, int(sizeof buffer) - 1)));
}
