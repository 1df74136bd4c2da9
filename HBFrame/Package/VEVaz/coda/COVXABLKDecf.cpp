/*
 * Turns fixed blocks of XA audio into float frames in whatever count the caller asks for. Feed
 * sets the input and how many frames may be drawn; Decode calls draw them down, and the count must
 * reach zero before the next Feed. The predictor carries over between feeds unless SetState
 * replaces it.
 */
#include "HBFrame/Package/VEVaz/coda/COVXABLKDecf.h"

#include "HBFrame/Package/VEVaz/coda/codaalloc.h"

#include <algorithm>

void* SND::COVXABLKDecf::operator new(size_t size) noexcept
{
    return CODANew(size);
}

void SND::COVXABLKDecf::operator delete(void* pointer)
{
    CODADelete(pointer);
}

int32 SND::COVXABLKDecf::Feed(const uint8* data, uint32 bytes, int32 frames)
{
    if (data == nullptr || mRemaining > 0)
        return -1;
    // 40 bytes hold 40 / 15 = 2 whole blocks, so 56 frames; the product is 64-bit because large
    // byte counts would overflow 32 bits.
    const int64 held = static_cast<int64>(bytes / kXABlockBytes) * kXABlockFrames;
    mRemaining = static_cast<int32>(std::clamp<int64>(frames, 0, held));
    mBytes = bytes;
    mPacket.in = data;
    mLeftover = 0;
    return 0;
}

void SND::COVXABLKDecf::SetState(const XAFSTATE& state)
{
    mPacket.s1 = state.s1;
    mPacket.s2 = state.s2;
}

int32 SND::COVXABLKDecf::DecodeBlocks(float* out, int32 blocks)
{
    mPacket.frames = blocks * kXABlockFrames;
    mPacket.out = out;
    decodexac(&mPacket);
    mPacket.in += static_cast<ptrdiff_t>(blocks) * kXABlockBytes;
    return blocks * kXABlockFrames;
}

int32 SND::COVXABLKDecf::Decode(float** out, int32 n)
{
    if (mRemaining <= 0 || n <= 0)
        return 0;
    const int32 wanted = std::min(n, mRemaining);
    int32 written = std::min(wanted, mLeftover);
    std::copy(mLeftoverRead, mLeftoverRead + written, *out);
    mLeftoverRead += written;
    mLeftover -= written;
    // Frames still in the internal block come before any new input.
    const int32 blocks = (wanted - written) / kXABlockFrames;
    written += DecodeBlocks(*out + written, blocks);
    const int32 rest = wanted - written;
    if (rest > 0)
    {
        // Earlier leftovers are used up by now, so mBlock may be overwritten. A first request for
        // 40 frames takes 28 directly and 12 from here, and keeps 16.
        DecodeBlocks(mBlock + 2, 1);
        std::copy(mBlock + 2, mBlock + 2 + rest, *out + written);
        mLeftoverRead = mBlock + 2 + rest;
        mLeftover = kXABlockFrames - rest;
        written += rest;
    }
    mRemaining -= written;
    // A run that ends inside a block drops that block's surplus frames.
    if (mRemaining <= 0)
        mLeftover = 0;
    *out += written;
    return written;
}
