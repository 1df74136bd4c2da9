/*
 * Hands out bits from a byte buffer, lowest bit first, topping up by one byte whenever fewer than
 * kMaxBits remain.
 */
#include "HBFrame/Sound/cHBSndVChatBitReader.h"

void cHBSndVChatBitReader::Start(const uint8* data, size_t size)
{
    mData = data;
    mSize = size;
    mNext = 0;
    mBuffer = NextByte();
    mAvailable = 8;
}

uint32 cHBSndVChatBitReader::GetBits(int count)
{
    const uint32 bits = mBuffer & ((1u << count) - 1);
    mBuffer >>= count;
    mAvailable -= count;
    if (mAvailable < kMaxBits)
    {
        mBuffer |= uint32(NextByte()) << mAvailable;
        mAvailable += 8;
    }
    return bits;
}

uint8 cHBSndVChatBitReader::NextByte()
{
    // Past the end the data reads as zeros.
    return mNext < mSize ? mData[mNext++] : 0;
}
