/*
 * Rebuilds samples as floats: each output is a scaled nibble plus a weighted sum of the two
 * outputs before it. The scaling comes from a precomputed table and the weights from the block's
 * filter. That history is loaded from the packet and stored back, so successive calls continue one
 * stream.
 */
#include "HBFrame/Package/VEVaz/coda/xadecode.h"

#include <array>

namespace
{
using tTable = std::array<std::array<float, 16>, 16>;

constexpr tTable MakeTable()
{
    // Zero-filling covers shifts 13 to 15, for which 12 - shift would be negative.
    tTable table{};
    for (int32 shift = 0; shift <= 12; ++shift)
        for (int32 nibble = 0; nibble < 16; ++nibble)
        {
            const int32 value = nibble >= 8 ? nibble - 16 : nibble;
            table[shift][nibble] = static_cast<float>(value * (1 << (12 - shift)));
        }
    return table;
}
constexpr int32 kFilters = 4;
} // namespace

const float SND::xafilterf[2][4] = {{0.0f, 0.9375f, 1.796875f, 1.53125f}, {0.0f, 0.0f, -0.8125f, -0.859375f}};

const std::array<std::array<float, 16>, 16> SND::xatablef = MakeTable();

void SND::decodexac(MXAPACKETF* packet)
{
    const uint8* in = packet->in;
    float* out = packet->out;
    float s1 = packet->s1;
    float s2 = packet->s2;
    // A count that is not a multiple of 28 rounds up: 30 frames write 56 samples.
    for (int32 left = packet->frames; left > 0; left -= kXABlockFrames)
    {
        const int32 filter = in[0] >> 4;
        const int32 shift = in[0] & 0x0F;
        // Filters past the four defined ones do not occur in valid data;
        // they predict nothing.
        const int32 f = filter < kFilters ? filter : 0;
        const float k1 = xafilterf[0][f];
        const float k2 = xafilterf[1][f];
        for (int32 byte = 1; byte < kXABlockBytes; ++byte)
            for (int32 nibble : {in[byte] >> 4, in[byte] & 0x0F})
            {
                // With filter 1, shift 12, nibble 2 and s1 = 16 this gives 15 + 0 + 2 = 17.
                const float y = k1 * s1 + k2 * s2 + xatablef[shift][nibble];
                *out++ = y;
                s2 = s1;
                s1 = y;
            }
        in += kXABlockBytes;
    }
    packet->s1 = s1;
    packet->s2 = s2;
}
