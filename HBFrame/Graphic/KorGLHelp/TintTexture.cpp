/*
 * Multiplies a texture by one 0xAARRGGBB tint. Uncompressed layouts go texel by texel through a
 * template that scales each channel at its own width. Block layouts are tinted without being
 * decoded: the two end colours of each block are scaled, and the indices are adjusted when that
 * upsets the order of the ends. Alpha stored ahead of a colour block is copied unchanged, so the
 * tint's alpha acts only on uncompressed layouts that have an alpha channel.
 */
#include "HBFrame/Graphic/KorGLHelp/TintTexture.h"

#include "HBFrame/Graphic/KorGLHelp/TexelOp.h"
#include "HBFrame/Graphic/KorGLHelp/sDXTColorBlock.h"

#include <cstring>
#include <utility>

namespace
{
using namespace nsTexelOp;

// A pitch of 0 stands for tightly packed rows.
int32 PitchOr(int32 pitch, uint32 rowBytes)
{
    return pitch ? pitch : int32(rowBytes);
}

// value (bits wide) times the top bits of an 8-bit tint channel, rounded.
uint32 Scale(uint32 value, uint32 bits, uint32 tint8)
{
    // The divisor is 2^bits, not the channel's maximum: a 4-bit 15 under tint 0xFF gives (15 * 15
    // + 8) >> 4 = 14. A 1-bit channel stays set only if the tint's top bit is set too.
    return (value * (tint8 >> (8 - bits)) + (1u << (bits - 1))) >> bits;
}

template <uint32 Shift, uint32 Bits> uint32 TintChannel(uint32 texel, uint32 tint8)
{
    // An absent channel must stop here, since a width of 0 would give Scale an out-of-range shift.
    if constexpr (Bits == 0)
        return 0;
    else
        return Scale(Channel<Shift, Bits>(texel), Bits, tint8) << Shift;
}

template <class Layout> uint32 TintTexel(uint32 texel, uint32 tint)
{
    return TintChannel<Layout::kAShift, Layout::kABits>(texel, tint >> 24) |
           TintChannel<Layout::kRShift, Layout::kRBits>(texel, (tint >> 16) & 0xFF) |
           TintChannel<Layout::kGShift, Layout::kGBits>(texel, (tint >> 8) & 0xFF) |
           TintChannel<Layout::kBShift, Layout::kBBits>(texel, tint & 0xFF);
}

template <class Layout>
void TintTexels(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                uint32 width, uint32 height, uint32 tint)
{
    destinationPitch = PitchOr(destinationPitch, width * Layout::kBytes);
    sourcePitch = PitchOr(sourcePitch, width * Layout::kBytes);
    for (uint32 row = height; row-- > 0;)
    {
        const uint8* from = static_cast<const uint8*>(source) + int64(row) * sourcePitch;
        uint8* to = static_cast<uint8*>(destination) + int64(row) * destinationPitch;
        for (uint32 x = 0; x < width; ++x, from += Layout::kBytes, to += Layout::kBytes)
            StoreTexel<Layout::kBytes>(to, TintTexel<Layout>(LoadTexel<Layout::kBytes>(from), tint));
    }
}

// Scales a 565 end colour by the top five bits of each tint channel, six-bit green included, so
// all three divide by 32. Green 63 under a full tint gives (63 * 31 + 16) >> 5 = 61. No result can
// outgrow its field, so packing needs no masks.
uint16 TintEnd(uint16 color, uint32 tint)
{
    uint32 red5 = (tint >> 19) & 0x1F, green5 = (tint >> 11) & 0x1F, blue5 = (tint >> 3) & 0x1F;
    uint32 red = ((color >> 11) * red5 + 16) >> 5;
    uint32 green = (((color >> 5) & 0x3F) * green5 + 16) >> 5;
    uint32 blue = ((color & 0x1F) * blue5 + 16) >> 5;
    return uint16(red << 11 | green << 5 | blue);
}

// Every 2-bit index with its low bit flipped (0<->1, 2<->3).
constexpr uint32 kIndexLowBits = 0x55555555;

sDXTColorBlock TintBlock(sDXTColorBlock block, uint32 tint)
{
    // The mode has to be read before the ends change: the order of the two colours encodes it, and
    // scaling can reverse or level that order.
    const bool fourColor = block.IsFourColor();
    block.color0 = TintEnd(block.color0, tint);
    block.color1 = TintEnd(block.color1, tint);
    // Equal ends cannot express four colours. Index 0 gives every texel that one colour, whereas a
    // leftover 3 would select the special entry of the three-colour mode.
    if (fourColor && block.color0 == block.color1)
        block.indices = 0;
    else if (fourColor != block.IsFourColor())
    {
        // Swapping the ends brings back the original mode; the indices must follow so that each
        // texel keeps its colour.
        std::swap(block.color0, block.color1);
        // Four colours: every index flips; three colours: only 0 and 1,
        // the indices whose high bit is clear.
        uint32 flip = fourColor ? kIndexLowBits : kIndexLowBits & ~(block.indices >> 1);
        // In three-colour mode a low index byte of 0xE4 (0, 1, 2, 3 from the lowest bits) gets a
        // flip of 0x05 and becomes 0xE1 (1, 0, 2, 3).
        block.indices ^= flip;
    }
    return block;
}

void TintBlocks(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                uint32 width, uint32 height, uint32 tint, uint32 blockBytes)
{
    // Partial blocks count whole, so a 1 x 1 level still has one. Pitches here run from one block
    // row to the next.
    const uint32 blocksAcross = (width + sDXTColorBlock::kSide - 1) / sDXTColorBlock::kSide;
    const uint32 blockRows = (height + sDXTColorBlock::kSide - 1) / sDXTColorBlock::kSide;
    // 0 for DXT1, where the copy below moves nothing, and 8 for the 16-byte formats.
    const uint32 alphaBytes = blockBytes - sDXTColorBlock::kBytes;
    destinationPitch = PitchOr(destinationPitch, blocksAcross * blockBytes);
    sourcePitch = PitchOr(sourcePitch, blocksAcross * blockBytes);
    for (uint32 row = blockRows; row-- > 0;)
    {
        const uint8* from = static_cast<const uint8*>(source) + int64(row) * sourcePitch;
        uint8* to = static_cast<uint8*>(destination) + int64(row) * destinationPitch;
        for (uint32 i = 0; i < blocksAcross; ++i, from += blockBytes, to += blockBytes)
        {
            std::memcpy(to, from, alphaBytes);
            TintBlock(sDXTColorBlock::Read(from + alphaBytes), tint).Write(to + alphaBytes);
        }
    }
}
} // namespace

namespace nJXKorGL
{
void TintTexture_ARGB8888(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                          uint32 width, uint32 height, uint32 tint)
{
    TintTexels<ARGB8>(destination, destinationPitch, source, sourcePitch, width, height, tint);
}

void TintTexture_RGB888(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                        uint32 width, uint32 height, uint32 tint)
{
    TintTexels<RGB8>(destination, destinationPitch, source, sourcePitch, width, height, tint);
}

void TintTexture_ARGB4444(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                          uint32 width, uint32 height, uint32 tint)
{
    TintTexels<ARGB4>(destination, destinationPitch, source, sourcePitch, width, height, tint);
}

void TintTexture_ARGB1555(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                          uint32 width, uint32 height, uint32 tint)
{
    // The alpha bit survives only when the tint's alpha is at least 0x80.
    TintTexels<A1RGB5>(destination, destinationPitch, source, sourcePitch, width, height, tint);
}

void TintTexture_DXT1(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                      uint32 width, uint32 height, uint32 tint)
{
    TintBlocks(destination, destinationPitch, source, sourcePitch, width, height, tint, 8);
}

void TintTexture_DXT2345(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                         uint32 width, uint32 height, uint32 tint)
{
    // These four share a routine because each puts 8 bytes of alpha before the colour block.
    TintBlocks(destination, destinationPitch, source, sourcePitch, width, height, tint, 16);
}
} // namespace nJXKorGL
