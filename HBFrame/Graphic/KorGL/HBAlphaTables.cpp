/*
 * Fills the lookup tables that replace per-pixel arithmetic in blending, shading, shadowing and
 * brightening. InitAlphaSystem builds them all on its first call, taking the 16-bit format of the
 * shadow and bright tables from the colour type it gets. It must run before the tables are read,
 * because until then they hold zeros.
 */
#include "HBFrame/Graphic/KorGL/HBAlphaTables.h"

#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"

#include <algorithm>

uint8 blendTable5Bit[32][32][32];
uint8 shadeAlphaModificationTable[32][32];
uint8 shadeTable5Bit[32][32];
uint16 defaultShadowTable[65536];
uint16 defaultBrightTable[65536];

namespace
{
// Written once, by the first InitAlphaSystem on the main thread.
bool gAlphaTablesBuilt = false;

// Levels 15 and 16 keep a channel; below darkens, above brightens.
constexpr float kShadeFactors[32] = {0.25f, 0.282f, 0.313f, 0.344f, 0.375f, 0.406f, 0.438f,  0.469f,
                                     0.5f,  0.563f, 0.625f, 0.688f, 0.75f,  0.875f, 0.9375f, 1.0f,
                                     1.0f,  1.125f, 1.25f,  1.375f, 1.5f,   1.625f, 1.75f,   1.87f,
                                     2.0f,  2.25f,  2.5f,   2.75f,  3.0f,   3.33f,  3.67f,   4.0f};

void BuildBlendAndShadeTables()
{
    // The sum is a weighted mean of two channels and never negative. Source 31 over destination 0
    // gives 496 >> 5 = 15 at level 16 and 30 at level 31, so the top level stops just short of the
    // source.
    for (int source = 0; source < 32; ++source)
        for (int destination = 0; destination < 32; ++destination)
            for (int level = 0; level < 32; ++level)
                blendTable5Bit[source][destination][level] =
                    uint8((32 * destination + level * (source - destination)) >> 5);
    // Alpha 0 gives the neutral 15 and alpha 31 the shade itself. Division truncates towards zero,
    // so both sides move evenly: at alpha 15, shade 0 becomes 8 and shade 31 becomes 22.
    for (int shade = 0; shade < 32; ++shade)
        for (int alpha = 0; alpha < 32; ++alpha)
            shadeAlphaModificationTable[shade][alpha] = uint8(15 + alpha * (shade - 15) / 31);
    for (int channel = 0; channel < 32; ++channel)
        for (int shade = 0; shade < 32; ++shade)
            shadeTable5Bit[channel][shade] = uint8(std::min(31, int(kShadeFactors[shade] * float(channel))));
}

uint32 Doubled(uint32 channel, uint32 largest)
{
    return std::min(largest, 2 * channel);
}

// Bit 15 carries no colour, so its half of the tables stays empty.
void BuildTables555()
{
    for (uint32 pixel = 0; pixel < 32768; ++pixel)
    {
        // The mask clears the bits that the shift pushed into the channel below: 0x7FFF becomes
        // 0x3DEF, 15 in each channel.
        defaultShadowTable[pixel] = uint16((pixel >> 1) & 0xBDEF);
        defaultBrightTable[pixel] = uint16(Doubled((pixel >> 10) & 31, 31) << 10 |
                                           Doubled((pixel >> 5) & 31, 31) << 5 | Doubled(pixel & 31, 31));
    }
}

void BuildTables565()
{
    // The counter is wider than a pixel, as a 16-bit one could never reach 65536.
    for (uint32 pixel = 0; pixel < 65536; ++pixel)
    {
        defaultShadowTable[pixel] = uint16((pixel >> 1) & 0x7BEF);
        defaultBrightTable[pixel] = uint16(Doubled((pixel >> 11) & 31, 31) << 11 |
                                           Doubled((pixel >> 5) & 63, 63) << 5 | Doubled(pixel & 31, 31));
    }
}
} // namespace

bool InitAlphaSystem(const cHBBufferColorType& colorType)
{
    // Later calls keep the first call's format, whatever type they pass.
    if (gAlphaTablesBuilt)
        return true;
    gAlphaTablesBuilt = true;
    BuildBlendAndShadeTables();
    switch (colorType.type)
    {
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
    case cHBBufferColorType::kColorType4444:
        BuildTables555();
        return true;
    case cHBBufferColorType::kColorType565:
        BuildTables565();
        return true;
    default:
        return false;
    }
}

uint32 GetAlphaLevelCount()
{
    return kHBAlphaLevelCount;
}
