#include "Platform/StarterData/Terrain/GameDataTerrain.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Package/Pictavo/pictavo/SHPIWriter.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace GameDataFolder
{
namespace
{
// Shape-file entry code of 24-bit pixels, blue, green, red.
constexpr uint8 kBGREntry = 0x7F;

std::vector<uint8> GroundImageFile(const cGroundImage& image)
{
    std::vector<uint32> pixels;
    for (int32 y = 0; y < kGroundImageSide; ++y)
        for (int32 x = 0; x < kGroundImageSide; ++x)
            pixels.push_back(GroundImagePixel(image, x, y));
    const uint16 side = uint16(kGroundImageSide);
    return SHPIWriteFile({SHPIEntryFromPixels(kBGREntry, side, side, "grnd", pixels.data())});
}

// Rows of the surface-cover table and numbers in a row.
constexpr int kSurfaceCoverRows = 32;
constexpr int kSurfaceCoverColumns = 16;

std::string SurfaceCoverRow()
{
    std::string row;
    for (int column = 0; column < kSurfaceCoverColumns; ++column)
        row += (column ? "," : "") + std::to_string(kGrassTexture);
    return row;
}

// Distance and weight pairs: full at the vertex, none a cell away.
constexpr float kTextureFalloff[] = {0.0f, 1.0f, 16.0f, 0.0f};

bool WriteTextureInfos(cPackageWriter& package, std::string& error)
{
    for (uint32 texture : {kGrassTexture, kBeachTexture, kCliffTexture})
    {
        const bool written =
            package.Exemplar({cIKZResExemplar::kType, kTextureInfoGroup, texture},
                             [](cKZResExemplar& exemplar)
                             {
                                 AddFloats(exemplar, kTextureStrengthProperty, {1.0f});
                                 for (uint32 zoom = 0; zoom < kTextureFalloffZoomLevels; ++zoom)
                                     AddFloats(exemplar, kFirstTextureFalloffProperty + zoom,
                                               {std::begin(kTextureFalloff), std::end(kTextureFalloff)});
                             });
        if (!written)
            return error = "cannot write the texture information of " + std::to_string(texture), false;
    }
    return true;
}
} // namespace

namespace
{
// A number from -kGroundImageGrain to kGroundImageGrain, the same for every run.
int32 Grain(uint32 x, uint32 y, uint32 seed)
{
    uint32 hash = x * 0x9E3779B1u ^ y * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    hash ^= hash >> 15;
    hash *= 0x2C1B3C6Du;
    hash ^= hash >> 12;
    return int32(hash % (2 * kGroundImageGrain + 1)) - kGroundImageGrain;
}
} // namespace

// Patches of lighter and darker ground, each of kGroundImagePatch texels
// square, with a finer speckle over them: the patches still show where the
// view draws a cell in a few pixels and only a small copy of the image.
uint32 GroundImagePixel(const cGroundImage& image, int32 x, int32 y)
{
    const int32 patch = Grain(uint32(x / kGroundImagePatch), uint32(y / kGroundImagePatch), image.number);
    const int32 grain = (3 * patch + Grain(uint32(x), uint32(y), ~image.number)) / 4;
    uint32 pixel = 0xFF000000u;
    for (int shift : {16, 8, 0})
    {
        const int32 channel = int32(image.rgb >> shift & 0xFF) * (100 + grain) / 100;
        pixel |= uint32(std::clamp(channel, 0, 255)) << shift;
    }
    return pixel;
}

bool WriteTerrainTextureInfos(const std::string& folder, std::string& error)
{
    return WritePackage(std::filesystem::path(folder) / kTerrainTextureInfoPackage, error, WriteTextureInfos);
}

std::string TerrainIniText()
{
    std::string text = "[TropicalTextureMapTable]\n";
    const std::string row = SurfaceCoverRow();
    for (int band = 0; band < kSurfaceCoverRows; ++band)
        text += std::to_string(band) + "=" + row + "\n";
    text += "[TropicalMiscTextures]\nHighCliff=" + std::to_string(kCliffTexture) +
            "\nLowCliff=" + std::to_string(kCliffTexture) + "\nBeach=" + std::to_string(kBeachTexture) + "\n";
    text += "[WindErosion]\nErosionFactor=" + std::to_string(kWindErosionFactor) + "\n";
    return text;
}

bool WriteTerrainGroundImages(const std::string& folder, std::string& error)
{
    const auto fill = [](cPackageWriter& package, std::string& error)
    {
        for (const cGroundImage& image : kGroundImages)
        {
            const std::vector<uint8> file = GroundImageFile(image);
            if (!package.Raw({kTerrainImageType, kTerrainImageGroup, image.number},
                             std::string_view(reinterpret_cast<const char*>(file.data()), file.size())))
                return error = "cannot write ground image " + std::to_string(image.number), false;
        }
        return package.Raw({kTerrainIniType, kTerrainIniGroup, kTerrainIniInstance}, TerrainIniText()) ||
               (error = "cannot write the terrain ini file", false);
    };
    return WritePackage(std::filesystem::path(folder) / kTerrainGroundPackage, error, fill);
}
} // namespace GameDataFolder
