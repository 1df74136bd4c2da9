/*
 * Builds the typed getters on the derived stream's GetVoid: numbers are read raw and then put in
 * order by JXToByteOrder, while texts start with a length of one to five bytes. ReadLength gives 0
 * for an empty text and for a failure alike, so the text getters ask GetError to tell the two
 * apart.
 */
#include "HBFrame/Jaxell/Files/cJXIStream.h"

#include "HBFrame/Jaxell/Files/JXByteOrder.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <algorithm>

namespace
{
// A 32-bit length takes at most five groups of seven bits.
constexpr int kMaxLengthBytes = 5;
} // namespace

template <typename T> bool cJXIStream::GetOrdered(T& value)
{
    if (!GetVoid(&value, sizeof value))
        return false;
    value = JXToByteOrder(value, mByteOrder);
    return true;
}

bool cJXIStream::GetSint8(int8& value)
{
    return GetVoid(&value, 1);
}

bool cJXIStream::GetUint8(uint8& value)
{
    return GetVoid(&value, 1);
}

bool cJXIStream::GetSint16(int16& value)
{
    return GetOrdered(value);
}

bool cJXIStream::GetUint16(uint16& value)
{
    return GetOrdered(value);
}

bool cJXIStream::GetSint32(int32& value)
{
    return GetOrdered(value);
}

bool cJXIStream::GetUint32(uint32& value)
{
    return GetOrdered(value);
}

bool cJXIStream::GetSint64(int64& value)
{
    return GetOrdered(value);
}

bool cJXIStream::GetUint64(uint64& value)
{
    return GetOrdered(value);
}

bool cJXIStream::GetFloat32(float& value)
{
    return GetOrdered(value);
}

bool cJXIStream::GetFloat64(double& value)
{
    return GetOrdered(value);
}

// Each byte holds seven bits, lowest group first, and its high bit says that more follow: 0xAC
// 0x02 gives 44 + (2 << 7) = 300.
uint32 cJXIStream::ReadLength()
{
    // Five groups make 35 bits, so a 64-bit value is needed to notice a length above 32 bits.
    uint64 length = 0;
    for (int index = 0; index < kMaxLengthBytes; ++index)
    {
        uint8 byte = 0;
        if (!GetUint8(byte))
            return 0;
        length |= uint64(byte & 0x7F) << (7 * index);
        if ((byte & 0x80) == 0)
        {
            if (length > 0xFFFFFFFF || length > GetRemaining())
                break;
            return uint32(length);
        }
    }
    // Reached by a length out of range or by a fifth byte that still announces another.
    SetError();
    return 0;
}

bool cJXIStream::GetJXCharStr(char* buffer, uint32 max)
{
    const uint32 length = ReadLength();
    // Terminated early so that a failed length still leaves an empty text.
    buffer[0] = 0;
    if (length == 0 || GetError())
        return !GetError();
    const uint32 kept = std::min(length, max);
    if (GetVoid(buffer, kept))
        buffer[kept] = 0;
    else
        buffer[0] = 0;
    // The rest is skipped so that the next read starts after the text: with length 10 and max 4,
    // four bytes are kept and six skipped.
    if (!GetError() && length > kept)
        Skip(length - kept);
    return !GetError();
}

bool cJXIStream::GetHBStr(cIHBString& text)
{
    text.FromChar("");
    uint32 left = ReadLength();
    if (GetError())
        return false;
    char chunk[4096];
    // If a later chunk fails, text keeps the chunks already appended.
    while (left > 0)
    {
        const uint32 count = std::min<uint32>(left, sizeof chunk);
        if (!GetVoid(chunk, count) || GetError())
            return false;
        // Appended by count: bytes after an embedded NUL are part of the text.
        text.Append(chunk, count);
        left -= count;
    }
    return true;
}

bool cJXIStream::GetHBSerializable(cIHBSerializable& object)
{
    return object.Read(*this);
}
