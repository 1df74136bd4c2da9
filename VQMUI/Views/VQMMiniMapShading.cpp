/*
 * Works out mini map pixels by arithmetic alone and keeps no state, so the functions need no order
 * of calls. Colours are 32-bit words with alpha in the top byte and three channels at bits 16, 8
 * and 0, which Channel splits for the blends. Brightness gives the light level that Shade applies,
 * BlendWater lays water over the result, and ScaleBlock writes a block into the map, through Mean
 * when it shrinks.
 */
#include "VQMUI/Views/VQMMiniMapShading.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kLightComponent = 36.806f;

uint32 Channel(uint32 color, int shift)
{
    return (color >> shift) & 0xFF;
}

// The mean of a square of side pixels, per channel, rounded.
uint32 Mean(const uint32* block, int32 x, int32 y, int32 side)
{
    uint32 sums[3] = {};
    for (int32 j = 0; j < side; ++j)
        for (int32 i = 0; i < side; ++i)
        {
            const uint32 pixel = block[(y + j) * VQMMiniMapShading::kBlockCells + x + i];
            sums[0] += Channel(pixel, 16);
            sums[1] += Channel(pixel, 8);
            sums[2] += Channel(pixel, 0);
        }
    const uint32 count = uint32(side * side);
    auto mean = [count](uint32 sum) { return (sum + count / 2) / count; };
    return (mean(sums[0]) << 16) | (mean(sums[1]) << 8) | mean(sums[2]);
}
} // namespace

namespace VQMMiniMapShading
{
cLight LightFor(int32 rotation)
{
    const int32 r = rotation & 3;
    return {(r == 0 || r == 3) ? -kLightComponent : kLightComponent, kLightComponent,
            (r == 0 || r == 1) ? -kLightComponent : kLightComponent};
}

int32 HeightIndex(float heightAboveSea)
{
    // Sea level gives 64, −320 m gives 0 and 955 m gives 255. The negated test below also sends a
    // NaN height to 0 before the cast.
    const float index = std::floor(heightAboveSea * 0.2f) + 64.0f;
    if (!(index > 0.0f))
        return 0;
    return index >= 255.0f ? 255 : int32(index);
}

int32 Brightness(float nx, float ny, float nz, const cLight& light)
{
    const float l = nx * light.x + ny * light.y + nz * light.z;
    // Adding l to its absolute value doubles a positive l and cancels a negative one, so faces
    // turned away stay at 127.75, rounded to 128.
    const float b = 127.75f + l + std::fabs(l);
    if (!std::isfinite(b))
        return 128;
    return std::clamp(int32(std::lround(b)), 0, 255);
}

uint32 Shade(uint32 color, int32 brightness)
{
    const uint32 b = uint32(std::clamp(brightness, 0, 255));
    auto shade = [b](uint32 c) { return (c * b + 128) / 256; };
    return (shade(Channel(color, 16)) << 16) | (shade(Channel(color, 8)) << 8) | shade(Channel(color, 0));
}

uint32 BlendWater(uint32 shaded, uint32 water)
{
    const int32 a = int32(water >> 24);
    if (a == 0)
        return shaded & 0x00FFFFFF;
    // The sum equals s × (256 − a) + w × a, so it is not negative. With s 200, w 100 and a 128 it
    // gives 38528 / 256 = 150.
    auto blend = [a](int32 s, int32 w) { return uint32((s * 256 + (w - s) * a + 128) / 256) & 0xFF; };
    return (blend(int32(Channel(shaded, 16)), int32(Channel(water, 16))) << 16) |
           (blend(int32(Channel(shaded, 8)), int32(Channel(water, 8))) << 8) |
           blend(int32(Channel(shaded, 0)), int32(Channel(water, 0)));
}

void ScaleBlock(const uint32* block, uint32* map, int32 mapSize, int32 x, int32 y, int32 shift)
{
    // Beyond these limits the shifts below could be undefined or the side exceed the block.
    if (shift < -2 || shift > 2)
        return;
    auto put = [&](int32 px, int32 py, uint32 pixel)
    {
        if (px >= 0 && py >= 0 && px < mapSize && py < mapSize)
            map[size_t(py) * size_t(mapSize) + size_t(px)] = pixel;
    };
    if (shift <= 0)
    {
        const int32 repeat = 1 << -shift;
        for (int32 j = 0; j < kBlockCells; ++j)
            for (int32 i = 0; i < kBlockCells; ++i)
                for (int32 dy = 0; dy < repeat; ++dy)
                    for (int32 dx = 0; dx < repeat; ++dx)
                        put(x + i * repeat + dx, y + j * repeat + dy, block[j * kBlockCells + i]);
        return;
    }
    const int32 side = 1 << shift;
    for (int32 j = 0; j < kBlockCells / side; ++j)
        for (int32 i = 0; i < kBlockCells / side; ++i)
            put(x + i, y + j, Mean(block, i * side, j * side, side));
}

void RotatedSource(int32 x, int32 y, int32 n, int32 rotation, int32& column, int32& row)
{
    switch (rotation & 3)
    {
    case 0:
        row = y, column = x;
        break;
    case 1:
        row = x, column = n - 1 - y;
        break;
    case 2:
        row = n - 1 - y, column = n - 1 - x;
        break;
    default:
        row = n - 1 - x, column = y;
        break;
    }
}

uint32 BlendOverlay(uint32 overlay, uint32 map)
{
    // Counting from 256 lets alpha 0 return the map channel unchanged; at alpha 255 one part in
    // 256 remains, hence the cap at 255.
    const uint32 keep = 256 - (overlay >> 24);
    auto blend = [keep](uint32 o, uint32 m) { return std::min<uint32>(255, o + ((m * keep + 128) >> 8)); };
    return 0xFF000000u | (blend(Channel(overlay, 16), Channel(map, 16)) << 16) |
           (blend(Channel(overlay, 8), Channel(map, 8)) << 8) | blend(Channel(overlay, 0), Channel(map, 0));
}

uint32 DitherChannel(uint32 channel, uint32 m)
{
    // Channel 128 gives 7 for m up to 7 and 8 from m 8 on. Channel 255 with m 15 still gives 15,
    // without carrying past the top.
    return uint32((uint64(channel & 0xFF) * 0xF1F1F1u + (uint64(m) << 24)) >> 28) & 0xF;
}

uint32 DitherMatrix(int32 row, int32 column)
{
    static constexpr uint32 kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return kMatrix[row & 3][column & 3];
}
} // namespace VQMMiniMapShading
