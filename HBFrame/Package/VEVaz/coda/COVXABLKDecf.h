#pragma once
#include "HBFrame/Package/VEVaz/coda/xadecode.h"

#include <cstddef>

namespace SND
{
// Decodes a fed run of XA blocks into any number of frames at a time: whole
// blocks straight into the output, a partial one through its own buffer,
// whose rest it keeps for the next call.
class COVXABLKDecf
{
public:
    // Null when the hooks give no memory.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* pointer);

    // 0, or -1 when data is null or frames of an earlier feed remain. The
    // frames are held to the whole blocks the bytes contain.
    int32 Feed(const uint8* data, uint32 bytes, int32 frames);
    // The frames written (0 to n); *out advances past them.
    int32 Decode(float** out, int32 n);
    XAFSTATE GetState() const { return {mPacket.s1, mPacket.s2}; }
    void SetState(const XAFSTATE& state);

private:
    int32 DecodeBlocks(float* out, int32 blocks);

    int32 mLeftover = 0;
    const float* mLeftoverRead = nullptr;
    int32 mRemaining = 0;
    uint32 mBytes = 0;
    MXAPACKETF mPacket{};
    float mBlock[2 + kXABlockFrames] = {};
};
} // namespace SND
