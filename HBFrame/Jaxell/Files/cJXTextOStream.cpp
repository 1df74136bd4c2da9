/*
 * Converts each number to characters in a local buffer and passes the result to SetJXCharStr. A
 * derived stream has to override that method: the inherited one writes its length through
 * SetUint8, which here leads back to SetJXCharStr without end.
 */
#include "HBFrame/Jaxell/Files/cJXTextOStream.h"

#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <charconv>

template <typename T> bool cJXTextOStream::SetDecimal(T value)
{
    // The longest 64-bit value takes 20 characters, sign included, and to_chars adds no
    // terminator, so one byte is held back for it.
    char text[24];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = 0;
    return SetJXCharStr(text);
}

bool cJXTextOStream::SetShortFloat(float value)
{
    // The same digits as "%g", with '.' whatever the locale.
    char text[32];
    *std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 6).ptr = 0;
    return SetJXCharStr(text);
}

bool cJXTextOStream::SetSint8(int8 value)
{
    return SetDecimal(int32(value));
}

bool cJXTextOStream::SetUint8(uint8 value)
{
    return SetDecimal(uint32(value));
}

bool cJXTextOStream::SetSint16(int16 value)
{
    return SetDecimal(int32(value));
}

bool cJXTextOStream::SetUint16(uint16 value)
{
    return SetDecimal(uint32(value));
}

bool cJXTextOStream::SetSint32(int32 value)
{
    return SetDecimal(value);
}

bool cJXTextOStream::SetUint32(uint32 value)
{
    return SetDecimal(value);
}

bool cJXTextOStream::SetSint64(int64 value)
{
    return SetDecimal(value);
}

bool cJXTextOStream::SetUint64(uint64 value)
{
    return SetDecimal(value);
}

bool cJXTextOStream::SetFloat32(float value)
{
    return SetShortFloat(value);
}

bool cJXTextOStream::SetFloat64(double value)
{
    return SetShortFloat(float(value));
}

bool cJXTextOStream::SetHBStr(const cIHBString& text)
{
    return SetJXCharStr(text.ToChar());
}
