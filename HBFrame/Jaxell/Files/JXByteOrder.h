#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstring>

// Converts between the processor's order (little-endian) and a stream's order:
// unchanged when littleEndian is true, bytes reversed otherwise.
template <typename T> T JXToByteOrder(T value, bool littleEndian)
{
    if (littleEndian)
        return value;
    uint8 bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T) / 2; ++i)
    {
        const uint8 swap = bytes[i];
        bytes[i] = bytes[sizeof(T) - 1 - i];
        bytes[sizeof(T) - 1 - i] = swap;
    }
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}
