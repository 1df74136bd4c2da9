#pragma once
#include "HBFrame/Package/Pictavo/pictavo/SHPIWriter.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <vector>

// The terrain view's water images as small "SHPI" files, for a package built
// in code or written into a data folder: a white water texture for every
// zoom, gradients of one colour and a glare mask that adds no glare.
namespace TerrainWaterImages
{
constexpr uint32 kType = 0x7AB50E44;
constexpr uint32 kGroup = 0x891B0E1A;
constexpr uint32 kWaterTextureInstance = 0x09187300; // + zoom
constexpr uint32 kWaterBoxGradientInstance = 0xC9EFB727;
constexpr uint32 kDepthGradientInstance = 0x69EFB6F8;
constexpr uint32 kGlareMaskInstance = 0x69EFB7DA;

// The colour of all water, at every depth.
constexpr uint32 kWaterRGB = 0x2060A0;
constexpr uint16 kGradientHeight = 16;
constexpr uint16 kMaskSide = 8;
constexpr uint16 kTextureSide = 8;

struct sRecord
{
    cHBPersistResourceKey key;
    std::vector<uint8> bytes;
};

// A shape file of one 24-bit entry of one colour.
inline std::vector<uint8> OneColourFile(uint16 width, uint16 height, uint32 argb)
{
    const std::vector<uint32> pixels(size_t(width) * height, argb);
    return SHPIWriteFile({SHPIEntryFromPixels(0x7F, width, height, "wtr", pixels.data())});
}

// A one-row 8-bit shape file of the given bytes, grey by its palette.
inline std::vector<uint8> BytesFile(const std::vector<uint8>& values)
{
    std::vector<uint32> greys;
    for (uint32 level = 0; level < 256; ++level)
        greys.push_back(level * 0x010101);
    return SHPIWriteFile({SHPIIndexedEntry(uint16(values.size()), 1, "dsp", values, greys)});
}

inline std::vector<sRecord> Records()
{
    std::vector<sRecord> records;
    for (uint32 zoom = 0; zoom < 5; ++zoom)
        records.push_back({{kType, kGroup, kWaterTextureInstance + zoom},
                           OneColourFile(kTextureSide, kTextureSide, 0xFFFFFFFF)});
    const uint32 water = 0xFF000000 | kWaterRGB;
    records.push_back({{kType, kGroup, kWaterBoxGradientInstance}, OneColourFile(1, kGradientHeight, water)});
    records.push_back({{kType, kGroup, kDepthGradientInstance}, OneColourFile(1, kGradientHeight, water)});
    records.push_back({{kType, kGroup, kGlareMaskInstance}, OneColourFile(kMaskSide, kMaskSide, 0xFF000000)});
    return records;
}
} // namespace TerrainWaterImages
