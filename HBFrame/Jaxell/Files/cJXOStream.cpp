/*
 * Encodes typed values as raw bytes and hands them to the derived stream's SetVoid. Numbers wider
 * than a byte first pass through SetOrdered, which applies mByteOrder; texts go through
 * SetLengthPrefixed. The order is false until set, so it has to be chosen before the first
 * multi-byte value.
 */
#include "HBFrame/Jaxell/Files/cJXOStream.h"

#include "HBFrame/Jaxell/Files/JXByteOrder.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <cstring>

template <typename T> bool cJXOStream::SetOrdered(T value)
{
    const T ordered = JXToByteOrder(value, mByteOrder);
    return SetVoid(&ordered, sizeof ordered);
}

bool cJXOStream::SetSint8(int8 value)
{
    return SetVoid(&value, 1);
}

bool cJXOStream::SetUint8(uint8 value)
{
    return SetVoid(&value, 1);
}

bool cJXOStream::SetSint16(int16 value)
{
    return SetOrdered(value);
}

bool cJXOStream::SetUint16(uint16 value)
{
    return SetOrdered(value);
}

bool cJXOStream::SetSint32(int32 value)
{
    return SetOrdered(value);
}

bool cJXOStream::SetUint32(uint32 value)
{
    return SetOrdered(value);
}

bool cJXOStream::SetSint64(int64 value)
{
    return SetOrdered(value);
}

bool cJXOStream::SetUint64(uint64 value)
{
    return SetOrdered(value);
}

bool cJXOStream::SetFloat32(float value)
{
    return SetOrdered(value);
}

bool cJXOStream::SetFloat64(double value)
{
    return SetOrdered(value);
}

bool cJXOStream::SetLengthPrefixed(const char* bytes, uint32 count)
{
    uint32 rest = count;
    // Seven bits go out at a time, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC 0x02. Testing at the end lets a zero length still write one 0 byte.
    do
    {
        const uint8 group = rest & 0x7F;
        rest >>= 7;
        SetUint8(rest ? group | 0x80 : group);
    } while (rest);
    return count == 0 || SetVoid(bytes, count);
}

bool cJXOStream::SetJXCharStr(const char* text)
{
    return SetLengthPrefixed(text, uint32(std::strlen(text)));
}

bool cJXOStream::SetHBStr(const cIHBString& text)
{
    return SetLengthPrefixed(text.ToChar(), text.Strlen());
}

bool cJXOStream::SetHBSerializable(const cIHBSerializable& object)
{
    return object.Write(*this);
}
