/*
 * Unpacks DXT1 and DXT3 blocks into 16-bit or 32-bit ARGB texels. For each block a four-entry
 * palette is built in the destination's channel widths, each texel picks an entry by its index,
 * and DXT3 then replaces the alpha with its own stored value. Two families of entry points share
 * this path: the nJXKorGL ones measure the picture and the source row in whole blocks, while the
 * nsTexelOp ones take texel sizes and a source pitch in bytes, so their pictures may end inside a
 * block.
 */
#include "HBFrame/Graphic/KorGLHelp/DXTDecode.h"

#include "HBFrame/Graphic/KorGLHelp/TexelOp.h"
#include "HBFrame/Graphic/KorGLHelp/sDXTColorBlock.h"

#include <algorithm>

namespace
{
using namespace nsTexelOp;

// Bytes per block of sixteen texels; a DXT3 block is a DXT1-style colour half preceded by eight
// bytes of alpha.
constexpr uint32 kDXT1BlockBytes = 8;
constexpr uint32 kDXT3BlockBytes = 16;

// One texel's channels, already scaled to the destination's widths. Initialisers here are
// positional, so the order a, r, g, b matters.
struct sChannels
{
    uint32 a, r, g, b;
};

// Nothing is masked, so a channel wider than its field would spill into its neighbour.
template <class To> uint32 Pack(const sChannels& c)
{
    return c.a << To::kAShift | c.r << To::kRShift | c.g << To::kGShift | c.b << To::kBShift;
}

// A 565 end colour in the destination's channel widths, opaque.
template <class To> sChannels EndColor(uint16 color)
{
    // The source has five bits of red, six of green and five of blue: 0xF800 splits into 31, 0 and
    // 0 before resizing.
    return {(1u << To::kABits) - 1, ResizeChannel(color >> 11, 5, To::kRBits),
            ResizeChannel((color >> 5) & 0x3F, 6, To::kGBits), ResizeChannel(color & 0x1F, 5, To::kBBits)};
}

// Two thirds of one end and a third of the other, in fixed point with as
// many fraction bits as the destination's red channel has.
template <class To> uint32 Mix(uint32 near, uint32 far)
{
    constexpr uint32 kOne = 1u << To::kRBits;
    // Two thirds, rounded to the nearest step. With eight red bits the weights are 171 and 85 of
    // 256, so ends 255 and 0 mix to 170. The weights add up to kOne, so two equal ends give the
    // same value back.
    constexpr uint32 kNear = (2 * kOne + 1) / 3;
    return (near * kNear + far * (kOne - kNear) + kOne / 2) >> To::kRBits;
}

// Alpha needs no mixing, because both end colours are opaque.
template <class To> sChannels MixColors(const sChannels& near, const sChannels& far)
{
    return {near.a, Mix<To>(near.r, far.r), Mix<To>(near.g, far.g), Mix<To>(near.b, far.b)};
}

// The added one rounds halves up: 31 and 0 give 16. Alpha is taken from the first colour, as both
// are opaque.
sChannels Average(const sChannels& a, const sChannels& b)
{
    return {a.a, (a.r + b.r + 1) >> 1, (a.g + b.g + 1) >> 1, (a.b + b.b + 1) >> 1};
}

// Fills the entries in the order the texel indices refer to them: the two ends first, then the
// derived colours.
template <class To> void Palette(const sDXTColorBlock& block, sChannels (&colors)[4])
{
    colors[0] = EndColor<To>(block.color0);
    colors[1] = EndColor<To>(block.color1);
    if (block.IsFourColor())
    {
        // Entry 2 lies nearer the first end and entry 3 nearer the second, hence the swapped
        // arguments.
        colors[2] = MixColors<To>(colors[0], colors[1]);
        colors[3] = MixColors<To>(colors[1], colors[0]);
    }
    else
    {
        colors[2] = Average(colors[0], colors[1]);
        // In three-colour mode the last entry is transparent black, which packs to zero in any
        // layout.
        colors[3] = {0, 0, 0, 0};
    }
}

// The sixteen texels of one block, row after row, in the destination layout.
template <class To, bool ExplicitAlpha> void DecodeBlock(const uint8* bytes, uint32 (&texels)[16])
{
    // The alpha half comes first in a DXT3 block, so its colours start at byte 8.
    const uint8* colorHalf = ExplicitAlpha ? bytes + 8 : bytes;
    sDXTColorBlock block = sDXTColorBlock::Read(colorHalf);
    sChannels colors[4];
    Palette<To>(block, colors);
    for (uint32 i = 0; i < 16; ++i)
    {
        // A copy, so that setting this texel's alpha leaves the palette entry intact for the
        // others.
        sChannels c = colors[block.Index(i)];
        // Two texels share a byte, the low four bits first: texel 5 takes the high half of byte 2.
        if constexpr (ExplicitAlpha)
            c.a = ResizeChannel((bytes[i / 2] >> (4 * (i % 2))) & 0xF, 4, To::kABits);
        texels[i] = Pack<To>(c);
    }
}

// Decodes the width x height texels of a run of blocks; the blocks at the
// right and bottom edges are written only where they lie inside.
template <class To, bool ExplicitAlpha>
void DecodeTexels(void* destination, int32 destinationPitch, const void* source, int32 sourcePitch,
                  uint32 width, uint32 height)
{
    constexpr uint32 kBlockBytes = ExplicitAlpha ? kDXT3BlockBytes : kDXT1BlockBytes;
    // Rounded up so that a partly covered block counts: a width of 5 needs two blocks. A zero size
    // gives no blocks and writes nothing.
    const uint32 blocksAcross = (width + sDXTColorBlock::kSide - 1) / sDXTColorBlock::kSide;
    const uint32 blockRows = (height + sDXTColorBlock::kSide - 1) / sDXTColorBlock::kSide;
    for (uint32 blockRow = blockRows; blockRow-- > 0;)
    {
        // The source pitch spans one row of blocks, not one row of texels. The 64-bit product
        // keeps a negative pitch negative.
        const uint8* from = static_cast<const uint8*>(source) + int64(blockRow) * sourcePitch;
        const uint32 top = blockRow * sDXTColorBlock::kSide;
        // Rows of this block inside the picture: with a height of 6, the second block row starts
        // at 4 and has two.
        const uint32 rows = std::min(sDXTColorBlock::kSide, height - top);
        for (uint32 across = 0; across < blocksAcross; ++across, from += kBlockBytes)
        {
            uint32 texels[16];
            // A block at the edge is still read and decoded whole, so the source must hold all its
            // bytes.
            DecodeBlock<To, ExplicitAlpha>(from, texels);
            const uint32 left = across * sDXTColorBlock::kSide;
            const uint32 columns = std::min(sDXTColorBlock::kSide, width - left);
            for (uint32 y = 0; y < rows; ++y)
            {
                uint8* to = static_cast<uint8*>(destination) + int64(top + y) * destinationPitch +
                            int64(left) * To::kBytes;
                for (uint32 x = 0; x < columns; ++x)
                    StoreTexel<To::kBytes>(to + x * To::kBytes, texels[y * sDXTColorBlock::kSide + x]);
            }
        }
    }
}

// Adapts block counts to DecodeTexels. Sizes become multiples of the block side, so no block is
// cut off and the destination needs room for all its texels.
template <class To, bool ExplicitAlpha>
void DecodeBlocks(void* destination, int32 destinationPitch, const void* source, uint32 sourceBlocksPerRow,
                  uint32 blocksAcross, uint32 blockRows)
{
    constexpr uint32 kBlockBytes = ExplicitAlpha ? kDXT3BlockBytes : kDXT1BlockBytes;
    // The row stride may exceed the blocks decoded, which lets a part of a wider texture be read:
    // 64 DXT1 blocks per row make a pitch of 512 bytes.
    DecodeTexels<To, ExplicitAlpha>(destination, destinationPitch, source,
                                    int32(sourceBlocksPerRow * kBlockBytes),
                                    blocksAcross * sDXTColorBlock::kSide, blockRows * sDXTColorBlock::kSide);
}
} // namespace

namespace nJXKorGL
{
// The single alpha bit is enough for DXT1, whose texels are either opaque or fully transparent.
void ConvertTextureDXT1ToARGB1555(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows)
{
    DecodeBlocks<A1RGB5, false>(destination, destinationPitch, source, sourceBlocksPerRow, blocksAcross,
                                blockRows);
}

void ConvertTextureDXT1ToARGB4444(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows)
{
    DecodeBlocks<ARGB4, false>(destination, destinationPitch, source, sourceBlocksPerRow, blocksAcross,
                               blockRows);
}

void ConvertTextureDXT1ToARGB8888(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows)
{
    DecodeBlocks<ARGB8, false>(destination, destinationPitch, source, sourceBlocksPerRow, blocksAcross,
                               blockRows);
}

// The four stored alpha bits are reduced to the one this layout has.
void ConvertTextureDXT3ToARGB1555(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows)
{
    DecodeBlocks<A1RGB5, true>(destination, destinationPitch, source, sourceBlocksPerRow, blocksAcross,
                               blockRows);
}

void ConvertTextureDXT3ToARGB4444(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows)
{
    DecodeBlocks<ARGB4, true>(destination, destinationPitch, source, sourceBlocksPerRow, blocksAcross,
                              blockRows);
}

void ConvertTextureDXT3ToARGB8888(void* destination, int32 destinationPitch, const void* source,
                                  uint32 sourceBlocksPerRow, uint32 blocksAcross, uint32 blockRows)
{
    DecodeBlocks<ARGB8, true>(destination, destinationPitch, source, sourceBlocksPerRow, blocksAcross,
                              blockRows);
}
} // namespace nJXKorGL

namespace nsTexelOp
{
// Both pointers come before both pitches here, unlike in DecodeTexels, so the arguments are
// reordered on the way.
void Convert_DXT1_to_A1RGB5(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                            uint32 width, uint32 height)
{
    DecodeTexels<A1RGB5, false>(destination, destinationPitch, source, sourcePitch, width, height);
}

void Convert_DXT1_to_ARGB4(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                           uint32 width, uint32 height)
{
    DecodeTexels<ARGB4, false>(destination, destinationPitch, source, sourcePitch, width, height);
}

void Convert_DXT1_to_ARGB8(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                           uint32 width, uint32 height)
{
    DecodeTexels<ARGB8, false>(destination, destinationPitch, source, sourcePitch, width, height);
}

// As with DXT1, the size is in texels, but the source pitch must count sixteen bytes per block
// instead of eight.
void Convert_DXT3_to_A1RGB5(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                            uint32 width, uint32 height)
{
    DecodeTexels<A1RGB5, true>(destination, destinationPitch, source, sourcePitch, width, height);
}

void Convert_DXT3_to_ARGB4(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                           uint32 width, uint32 height)
{
    DecodeTexels<ARGB4, true>(destination, destinationPitch, source, sourcePitch, width, height);
}

void Convert_DXT3_to_ARGB8(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
                           uint32 width, uint32 height)
{
    DecodeTexels<ARGB8, true>(destination, destinationPitch, source, sourcePitch, width, height);
}
} // namespace nsTexelOp
