/*
 * Makes colour-keyed texels transparent while copying a rectangle between two pitched buffers. One
 * template does the work; the exported functions only choose the layout, whose bit positions and
 * texel size fix the masks at compile time.
 */
#include "HBFrame/Graphic/KorGLHelp/ColorKeyToAlpha.h"

#include "HBFrame/Graphic/KorGLHelp/TexelOp.h"

namespace
{
using namespace nsTexelOp;

template <class Layout>
void KeyToAlpha(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                uint32 width, uint32 height, uint32 key)
{
    constexpr uint32 kAlphaMask = ((1u << Layout::kABits) - 1) << Layout::kAShift;
    // Shifting a 32-bit one by 32 is undefined, so four-byte texels get their mask spelled out;
    // two bytes give 0xFFFF.
    constexpr uint32 kTexelMask = Layout::kBytes == 4 ? 0xFFFFFFFF : (1u << 8 * Layout::kBytes) - 1;
    constexpr uint32 kColorMask = kTexelMask & ~kAlphaMask;
    // Alpha bits in the key are ignored: for ARGB8888, 0xFF00FF00 matches as 0x0000FF00.
    const uint32 keyColor = key & kColorMask;
    for (uint32 row = height; row-- > 0;)
    {
        // The 64-bit product keeps a negative pitch negative; in uint32 it would wrap.
        const uint8* from = static_cast<const uint8*>(source) + int64(row) * sourcePitch;
        uint8* to = static_cast<uint8*>(destination) + int64(row) * destinationPitch;
        for (uint32 x = 0; x < width; ++x, from += Layout::kBytes, to += Layout::kBytes)
        {
            uint32 texel = LoadTexel<Layout::kBytes>(from);
            // A match keeps its colour bits and loses only its alpha.
            StoreTexel<Layout::kBytes>(to, (texel & kColorMask) == keyColor ? texel & kColorMask : texel);
        }
    }
}
} // namespace

namespace nJXKorGL
{
void BltColorkeyToAlpha_ARGB1555(void* destination, int32 destinationPitch, const void* source,
                                 int32 sourcePitch, uint32 width, uint32 height, uint32 key)
{
    KeyToAlpha<A1RGB5>(destination, destinationPitch, source, sourcePitch, width, height, key);
}

void BltColorkeyToAlpha_ARGB4444(void* destination, int32 destinationPitch, const void* source,
                                 int32 sourcePitch, uint32 width, uint32 height, uint32 key)
{
    KeyToAlpha<ARGB4>(destination, destinationPitch, source, sourcePitch, width, height, key);
}

void BltColorkeyToAlpha_ARGB8888(void* destination, int32 destinationPitch, const void* source,
                                 int32 sourcePitch, uint32 width, uint32 height, uint32 key)
{
    KeyToAlpha<ARGB8>(destination, destinationPitch, source, sourcePitch, width, height, key);
}
} // namespace nJXKorGL
