#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstring>

// Little-endian reads from a block of known length. A read that would
// leave the block gives 0 and clears ok, so a loader reads on and checks
// once.
struct LYRABYTES
{
    const uint8* data;
    int64 length;
    bool ok = true;

    bool Fits(int64 at, int64 bytes)
    {
        const bool inside = at >= 0 && bytes >= 0 && at <= length && bytes <= length - at;
        ok = ok && inside;
        return inside;
    }

    template <typename T> T Read(int64 at)
    {
        T value{};
        if (Fits(at, sizeof(T)))
            std::memcpy(&value, data + at, sizeof(T));
        return value;
    }

    int32 I32(int64 at) { return Read<int32>(at); }
    int16 I16(int64 at) { return Read<int16>(at); }
    uint16 U16(int64 at) { return Read<uint16>(at); }
    uint8 U8(int64 at) { return Read<uint8>(at); }
};
