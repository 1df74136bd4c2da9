#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

// The speech codec's bit stream, first bit in bit 0 of the first byte. It
// keeps at least 8 bits ahead, and past the end of the bytes every bit is 0.
class cHBSndVChatBitReader
{
public:
    static constexpr int kMaxBits = 8;

    // Reads the bytes from their first; they must outlive the reader.
    void Start(const uint8* data, size_t size);
    // The next count bits (0 to 8), the first in bit 0.
    uint32 GetBits(int count);
    // The next 8 bits without taking them.
    uint32 PeekByte() const { return mBuffer & 0xFF; }

private:
    uint8 NextByte();

    const uint8* mData = nullptr;
    size_t mSize = 0;
    size_t mNext = 0;
    uint32 mBuffer = 0;
    int32 mAvailable = 0;
};
