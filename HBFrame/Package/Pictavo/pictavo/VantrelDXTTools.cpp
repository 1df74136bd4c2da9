/*
 * Decodes block-compressed images into arrays of 32-bit pixels. The three public decompressors
 * differ only in the kind they hand to Decompress, which walks the blocks row by row, derives four
 * colours per block and writes them through the block's 16 indices. For DXT3 and DXT5 an alpha
 * pass then runs over the same pixels; it has to come second, because the colour pass overwrites
 * whole words. No state is kept between calls.
 */
#include "HBFrame/Package/Pictavo/pictavo/VantrelDXTTools.h"

#include <algorithm>
#include <new>

namespace
{
constexpr uint32 kOpaque = 0xFF000000;
constexpr uint32 kTransparentColor = 0x00286028;

// Shifts each field up and leaves the low bits 0, so white 0xFFFF becomes 0xFFF8FCF8, not
// 0xFFFFFFFF.
uint32 Expand565(uint16 v)
{
    return kOpaque | uint32((v >> 11) << 3) << 16 | uint32(((v >> 5) & 63) << 2) << 8 | uint32((v & 31) << 3);
}

uint32 Channel(uint32 c, int shift)
{
    return (c >> shift) & 0xFF;
}

// Per channel (wa a + wb b) / divisor, truncated, opaque.
uint32 Blend(uint32 a, uint32 b, uint32 wa, uint32 wb, uint32 divisor)
{
    // The weights must add up to the divisor; then a channel stays within 255 and cannot carry
    // into its neighbour. Channels 248 and 0 with weights 2 and 1 over 3 give 165.
    uint32 out = kOpaque;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((wa * Channel(a, shift) + wb * Channel(b, shift)) / divisor) << shift;
    return out;
}

uint32 BlocksAlong(uint32 pixels)
{
    // Rounds down, so 10 pixels give 2 blocks, but 2 pixels still give 1.
    return std::max(pixels / 4, 1u);
}

// The rows and columns of a block that lie inside the image.
uint32 Span(uint32 size)
{
    return std::min(size, 4u);
}
} // namespace

uint64 VantrelDXTTools::SourceBytes(uint32 width, uint32 height, uint32 blockBytes, uint32 sourcePitch)
{
    const uint64 pitch = sourcePitch != 0 ? sourcePitch : uint64(BlocksAlong(width)) * blockBytes;
    // The last block row counts only its own blocks, without pitch padding: 64 x 32 pixels in
    // 8-byte blocks at a pitch of 200 need 7 * 200 + 128 = 1528 bytes.
    return uint64(BlocksAlong(height) - 1) * pitch + uint64(BlocksAlong(width)) * blockBytes;
}

uint32* VantrelDXTTools::DecompressDXT1_8888(const uint8* data, uint32 width, uint32 height,
                                             uint32 sourcePitch)
{
    return Decompress(eKind::kDXT1, data, width, height, sourcePitch);
}

uint32* VantrelDXTTools::DecompressDXT3_8888(const uint8* data, uint32 width, uint32 height,
                                             uint32 sourcePitch)
{
    return Decompress(eKind::kDXT3, data, width, height, sourcePitch);
}

uint32* VantrelDXTTools::DecompressDXT5_8888(const uint8* data, uint32 width, uint32 height,
                                             uint32 sourcePitch)
{
    return Decompress(eKind::kDXT5, data, width, height, sourcePitch);
}

uint32* VantrelDXTTools::Decompress(eKind kind, const uint8* data, uint32 width, uint32 height,
                                    uint32 sourcePitch)
{
    if (data == nullptr || width == 0 || height == 0)
        return nullptr;
    const uint32 blockBytes = kind == eKind::kDXT1 ? 8 : 16;
    const uint32 across = BlocksAlong(width), rows = BlocksAlong(height);
    const uint64 pitch = sourcePitch != 0 ? sourcePitch : uint64(across) * blockBytes;
    // Zeroed because whole blocks may not cover the image: at width 10, columns 8 and 9 are never
    // written and stay 0.
    auto* out = new (std::nothrow) uint32[size_t(width) * height]();
    if (out == nullptr)
        return nullptr;
    for (uint32 by = 0; by < rows; ++by)
        for (uint32 bx = 0; bx < across; ++bx)
        {
            const uint8* block = data + by * pitch + uint64(bx) * blockBytes;
            uint32* target = out + (size_t(by) * 4 * width + size_t(bx) * 4);
            // Whole blocks only, so a block lies inside the image unless the
            // image is narrower or lower than one block.
            const uint32 h = Span(height);
            // The colour half is the last 8 bytes of a block: offset 0 in DXT1, offset 8 behind
            // the alpha half in the other two.
            const sDXTColorBlock colors = sDXTColorBlock::Read(block + blockBytes - 8);
            uint32 c[4];
            GetColorBlockColors(colors, c[0], c[1], c[2], c[3], kind == eKind::kDXT1);
            DecodeColorBlock(target, colors, width, h, c[0], c[1], c[2], c[3]);
            if (kind == eKind::kDXT3)
                DecodeAlphaExplicit(target, block, width, h, 0x00FFFFFF);
            else if (kind == eKind::kDXT5)
                DecodeAlpha3BitLinear(target, block, width, h, 0x00FFFFFF);
        }
    return out;
}

void VantrelDXTTools::GetColorBlockColors(const sDXTColorBlock& block, uint32& c0, uint32& c1, uint32& c2,
                                          uint32& c3, bool allowTransparent)
{
    c0 = Expand565(block.color0);
    c1 = Expand565(block.color1);
    // The order of the raw 565 values selects the mode, and equal values count as three colours
    // plus a transparent one.
    if (allowTransparent && block.color0 <= block.color1)
    {
        c2 = Blend(c0, c1, 1, 1, 2);
        c3 = kTransparentColor;
        return;
    }
    c2 = Blend(c0, c1, 2, 1, 3);
    c3 = Blend(c0, c1, 1, 2, 3);
}

void VantrelDXTTools::DecodeColorBlock(uint32* out, const sDXTColorBlock& block, uint32 width, uint32 height,
                                       uint32 c0, uint32 c1, uint32 c2, uint32 c3)
{
    const uint32 colors[4] = {c0, c1, c2, c3};
    // The width is both the row stride and the clip limit; a clipped block still steps its indices
    // by 4 per row.
    for (uint32 y = 0; y < Span(height); ++y)
        for (uint32 x = 0; x < Span(width); ++x)
            out[size_t(y) * width + x] = colors[block.Index(y * 4 + x)];
}

void VantrelDXTTools::DecodeAlphaExplicit(uint32* out, const uint8* block, uint32 width, uint32 height,
                                          uint32 keepMask)
{
    for (uint32 y = 0; y < Span(height); ++y)
    {
        const uint32 row = uint32(block[2 * y]) | uint32(block[2 * y + 1]) << 8;
        for (uint32 x = 0; x < Span(width); ++x)
        {
            uint32& pixel = out[size_t(y) * width + x];
            // Multiplying by 17 spreads 0..15 over 0..255: 8 becomes 136 and 15 becomes 255.
            pixel = (pixel & keepMask) | ((row >> (4 * x)) & 15) * 17 << 24;
        }
    }
}

void VantrelDXTTools::DecodeAlpha3BitLinear(uint32* out, const uint8* block, uint32 width, uint32 height,
                                            uint32 keepMask)
{
    const uint32 a0 = block[0], a1 = block[1];
    uint32 alphas[8] = {a0, a1};
    // Endpoints 255 and 0 give six blends, the first (6 * 255 + 0) / 7 = 218. Endpoints 0 and 255,
    // or equal ones, give four blends, the first here 255 / 5 = 51, plus fixed 0 and 255.
    if (a0 > a1)
        for (uint32 i = 2; i < 8; ++i)
            alphas[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
    else
    {
        for (uint32 i = 2; i < 6; ++i)
            alphas[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // Gathers 48 index bits, low byte first: pixel 0 uses bits 0 to 2, pixel 15 bits 45 to 47.
    uint64 bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64(block[2 + i]) << (8 * i);
    for (uint32 y = 0; y < Span(height); ++y)
        for (uint32 x = 0; x < Span(width); ++x)
        {
            uint32& pixel = out[size_t(y) * width + x];
            pixel = (pixel & keepMask) | alphas[(bits >> (3 * (y * 4 + x))) & 7] << 24;
        }
}
