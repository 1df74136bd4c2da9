#include "VQMUI/Windows/VQMColorRamp.h"

namespace
{
// c0 moved towards c1 by t / 256, red and blue together, then alpha and
// green together, in wrapping 32-bit arithmetic.
uint32 Blend(uint32 c0, uint32 c1, uint32 t)
{
    const uint32 redBlue =
        ((c0 & 0xFF00FFu) + ((((c1 & 0xFF00FFu) - (c0 & 0xFF00FFu)) * t + 0x800080u) >> 8)) & 0xFF00FFu;
    const uint32 alphaGreen =
        ((c0 & 0xFF00FF00u) + (((c1 >> 8) & 0xFF00FFu) - ((c0 >> 8) & 0xFF00FFu)) * t + 0x800080u) &
        0xFF00FF00u;
    return redBlue | alphaGreen;
}
} // namespace

namespace nVQMUI
{
void InterpolateRampToPalette(uint32* palette, int count, const uint32* ramp, int rampWords)
{
    if (!palette || !ramp || count <= 0 || rampWords < 2)
        return;
    const uint32 entries = uint32(count);
    const uint32 words = uint32(rampWords) & ~1u;
    uint32 i = 0;
    for (; i < entries && i < ramp[0]; ++i)
        palette[i] = ramp[1];
    uint32 stop = 0;
    for (; i < entries; ++i)
    {
        while (stop < words - 2 && ramp[stop + 2] <= i)
            stop += 2;
        if (stop >= words - 2)
            break;
        // ramp[stop] <= i < ramp[stop + 2], so t stays below 256.
        const uint32 t = uint32((uint64(i - ramp[stop]) * 256) / (ramp[stop + 2] - ramp[stop]));
        palette[i] = Blend(ramp[stop + 1], ramp[stop + 3], t);
    }
    for (; i < entries; ++i)
        palette[i] = ramp[words - 1];
}
} // namespace nVQMUI
