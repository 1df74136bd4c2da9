#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// Writes a speech-codec bit stream: bits in the order the decoder reads
// them, values with their lowest bit first.
class cVChatBitWriter
{
public:
    // Bits as written in the codec's code tables, "1100" and so on.
    cVChatBitWriter& Code(const char* bits)
    {
        for (; *bits; ++bits)
            Bit(*bits == '1');
        return *this;
    }
    cVChatBitWriter& Value(uint32 value, int count)
    {
        for (int index = 0; index < count; ++index)
            Bit((value >> index) & 1);
        return *this;
    }
    cVChatBitWriter& Bit(bool bit)
    {
        if (mCount % 8 == 0)
            mBytes.push_back(0);
        if (bit)
            mBytes.back() |= uint8(1u << (mCount % 8));
        ++mCount;
        return *this;
    }
    const std::vector<uint8>& Bytes() const { return mBytes; }
    size_t BitCount() const { return mCount; }

private:
    std::vector<uint8> mBytes;
    size_t mCount = 0;
};
