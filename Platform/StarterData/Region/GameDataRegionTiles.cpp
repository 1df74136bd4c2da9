#include "Platform/StarterData/Region/GameDataRegionTiles.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "Platform/StarterData/Interface/GameDataScreens.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <algorithm>
#include <cmath>

namespace GameDataFolder
{
namespace
{
// The stock pairs by base-terrain kind (land, then water), then by size:
// picture and mask instances.
constexpr uint32 kStockTiles[2][3][2] = {
    {{0x6A231946, 0x6A231947}, {0xEA23195D, 0xEA23195E}, {0x0A2312D9, 0x0A2312D8}},
    {{0x6A6CA89E, 0x6A6CA89F}, {0x6A6CA6DF, 0x6A6CA6DE}, {0x0A6CAB89, 0x0A6CAB88}},
};
constexpr uint32 kGroundRGB[2] = {kLoadingThumbnailLeftRGB, kLoadingThumbnailRightRGB};
// Samples a pixel side for the edges' coverage.
constexpr int kSamples = 4;
constexpr float kHighlight = 96.0f;
constexpr float kGridLine = 160.0f;
// How far in from a tile's edge, in pixels, the grid line reaches.
constexpr float kGridWidth = 1.0f;

using cCity = cVQMRegionViewCity;
// The area a tile covers in pixels: the cross product of its two sides.
constexpr float kTileArea = cCity::kTileXStepX * cCity::kTileZStepY - cCity::kTileXStepY * cCity::kTileZStepX;

struct sTilePoint
{
    float u; // along the region's x axis, in tiles
    float v; // along its z axis
};

// A point of the picture in tiles from the north corner, which stands at
// the picture's top, the width of the z sides in from its left.
sTilePoint TilePointAt(int32 exponent, float x, float y)
{
    const float dx = x + cCity::kTileZStepX * float(1 << exponent), dy = y;
    return {(dx * cCity::kTileZStepY - dy * cCity::kTileZStepX) / kTileArea,
            (cCity::kTileXStepX * dy - cCity::kTileXStepY * dx) / kTileArea};
}

bool Inside(int32 exponent, const sTilePoint& point)
{
    const float side = float(1 << exponent);
    return point.u >= 0.0f && point.u < side && point.v >= 0.0f && point.v < side;
}

// How near the point lies to a tile's edge, in pixels across the edge.
float PixelsFromAnEdge(const sTilePoint& point)
{
    const float zSide = std::hypot(cCity::kTileZStepX, cCity::kTileZStepY);
    const float xSide = std::hypot(cCity::kTileXStepX, cCity::kTileXStepY);
    const float u = std::abs(point.u - std::round(point.u)) * kTileArea / zSide;
    const float v = std::abs(point.v - std::round(point.v)) * kTileArea / xSide;
    return std::min(u, v);
}

uint32 Byte(float value)
{
    return uint32(std::clamp(std::lround(value), 0L, 255L));
}

uint32 MaskPixel(int32 exponent, int32 x, int32 y)
{
    float covered = 0.0f, grid = 0.0f;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
        {
            const sTilePoint point = TilePointAt(exponent, float(x) + (float(i) + 0.5f) / kSamples,
                                                 float(y) + (float(j) + 0.5f) / kSamples);
            if (!Inside(exponent, point))
                continue;
            covered += 1.0f;
            if (PixelsFromAnEdge(point) < kGridWidth)
                grid += 1.0f;
        }
    constexpr float kAll = float(kSamples * kSamples);
    return 0xFF000000u | Byte(kGridLine * grid / kAll) << 16 | Byte(kHighlight * covered / kAll) << 8 |
           Byte(255.0f * covered / kAll);
}

cJXAutoRefCount<cIHBBuffer> Blank(int32 exponent)
{
    cJXAutoRefCount<cIHBBuffer> picture = CreateMemoryBuffer();
    if (!picture || !picture->Init(uint32(StockTileWidth(exponent)), uint32(StockTileHeight(exponent)),
                                   cHBBufferColorType(cHBBufferColorType::kColorType8888, 32)))
        return {};
    return picture;
}
} // namespace

int32 StockTileWidth(int32 exponent)
{
    return int32(std::lround((cCity::kTileXStepX - cCity::kTileZStepX) * float(1 << exponent)));
}

int32 StockTileHeight(int32 exponent)
{
    return int32(std::lround((cCity::kTileXStepY + cCity::kTileZStepY) * float(1 << exponent)));
}

cJXAutoRefCount<cIHBBuffer> StockTilePicture(int32 exponent, uint32 groundRGB)
{
    cJXAutoRefCount<cIHBBuffer> picture = Blank(exponent);
    if (picture)
        picture->Fill(0xFF000000u | groundRGB, nullptr);
    return picture;
}

cJXAutoRefCount<cIHBBuffer> StockTileMask(int32 exponent)
{
    cJXAutoRefCount<cIHBBuffer> mask = Blank(exponent);
    if (mask)
        for (int32 y = 0; y < StockTileHeight(exponent); ++y)
            for (int32 x = 0; x < StockTileWidth(exponent); ++x)
                mask->SetPixel(uint32(x), uint32(y), MaskPixel(exponent, x, y));
    return mask;
}

bool WriteStockTiles(cPackageWriter& package, uint32 group, std::string& error)
{
    for (int32 exponent = 0; exponent < 3; ++exponent)
    {
        const cJXAutoRefCount<cIHBBuffer> mask = StockTileMask(exponent);
        for (size_t kind = 0; kind < 2; ++kind)
        {
            const auto& pair = kStockTiles[kind][exponent];
            if (!package.Picture({cWLBuffer::kImageResourceType, group, pair[0]},
                                 StockTilePicture(exponent, kGroundRGB[kind])) ||
                !package.Picture({cWLBuffer::kImageResourceType, group, pair[1]}, mask))
                return error = "cannot write the region's stock tiles", false;
        }
    }
    return true;
}
} // namespace GameDataFolder
