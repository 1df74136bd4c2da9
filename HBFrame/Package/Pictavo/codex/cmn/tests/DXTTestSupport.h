#pragma once
#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"
#include "HBFrame/Package/Pictavo/codex/cmn/S3TC.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// An independent model of S3TC decoding for the encoder tests: endpoints
// expanded by bit replication, the 4-colour ramp rounded, colour 3 of the
// 3-colour mode transparent black. Colours are {red, green, blue, alpha}.
using tModelColor = std::array<int, 4>;

inline tModelColor ModelEndpoint(uint16 v)
{
    const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2, 255};
}

// The 16 colours of a colour block; fourAlways for DXT3 and DXT5 blocks.
inline std::array<tModelColor, 16> ModelColorBlock(const uint8* block, bool fourAlways)
{
    const uint16 v0 = uint16(block[0] | block[1] << 8), v1 = uint16(block[2] | block[3] << 8);
    const tModelColor a = ModelEndpoint(v0), b = ModelEndpoint(v1);
    tModelColor ramp[4] = {a, b, {}, {0, 0, 0, 0}};
    const bool four = fourAlways || v0 > v1;
    for (int ch = 0; ch < 3; ++ch)
    {
        ramp[2][ch] = four ? (2 * a[ch] + b[ch] + 1) / 3 : (a[ch] + b[ch]) / 2;
        if (four)
            ramp[3][ch] = (a[ch] + 2 * b[ch] + 1) / 3;
    }
    ramp[2][3] = 255;
    ramp[3][3] = four ? 255 : 0;
    std::array<tModelColor, 16> out;
    for (int p = 0; p < 16; ++p)
        out[p] = ramp[(block[4 + p / 4] >> (2 * (p % 4))) & 3];
    return out;
}

// The 3-bit code of pixel p in a DXT5 alpha block.
inline int ModelAlphaCode(const uint8* block, int p)
{
    uint64 bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64(block[2 + i]) << (8 * i);
    return int((bits >> (3 * p)) & 7);
}

inline int ModelAlpha(const uint8* block, int p)
{
    const int a0 = block[0], a1 = block[1], code = ModelAlphaCode(block, p);
    if (code < 2)
        return code == 0 ? a0 : a1;
    if (a0 > a1)
        return ((8 - code) * a0 + (code - 1) * a1) / 7;
    if (code >= 6)
        return code == 6 ? 0 : 255;
    return ((6 - code) * a0 + (code - 1) * a1) / 5;
}

// One gathered tile of 16 pixels 0xAARRGGBB (repeating the list), as bytes
// blue, green, red, alpha.
inline std::vector<uint8> Tile(const std::vector<uint32>& pixels)
{
    std::vector<uint8> bytes;
    for (int p = 0; p < 16; ++p)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8(pixels[p % pixels.size()] >> (8 * i)));
    return bytes;
}

// The stream of the blocks from the quality encoder or the simple one.
inline std::vector<uint8> Encode(const std::vector<uint8>& blocks, int32 mode, bool simple = false)
{
    yumcoorddef request;
    request.mode = mode;
    std::vector<uint8> out(size_t(DXTEncodedBytes(int(blocks.size()), mode)));
    char* bytes = reinterpret_cast<char*>(out.data());
    const int size = simple ? DXT_encode(bytes, blocks.data(), int(blocks.size()), &request)
                            : S3TC_encode(bytes, blocks.data(), int(blocks.size()), &request);
    EXPECT_EQ(size, int(out.size()));
    return out;
}
