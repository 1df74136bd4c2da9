// The generated data folder's ground images, read by the terrain view the
// way it reads its images: through the image factory and the resource
// manager's packages.
#include "Platform/StarterData/Terrain/GameDataTerrain.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/Terrain/cTRNTerrainIniSettings.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace
{
TEST(GameDataTerrain, TheGroundImagesReadThroughTheTerrainViewsImageLoader)
{
    cWrittenDataPackage data("-terrain-images", GameDataFolder::kTerrainGroundPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    // A city that an earlier test of this process founded leaves the view's
    // statics read from its own resources: read them again from this folder.
    cTRNTerrainView3D::StaticShutdown(nullptr);
    ASSERT_TRUE(cTRNTerrainView3D::StaticInit());

    const int32 side = GameDataFolder::kGroundImageSide;
    for (const GameDataFolder::cGroundImage& image : GameDataFolder::kGroundImages)
    {
        cIHBBuffer* buffer = cTRNTerrainView3D::GetBuffer(image.number, cHBBufferColorType::kColorType8888);
        ASSERT_NE(buffer, nullptr) << image.number;
        EXPECT_EQ(buffer->Width(), uint32(side));
        EXPECT_EQ(buffer->Height(), uint32(side));
        // Grained around the image's colour: textured, and the colour on average.
        std::set<uint32> pixels;
        int64 sums[3] = {0, 0, 0};
        for (int32 y = 0; y < side; ++y)
            for (int32 x = 0; x < side; ++x)
            {
                const uint32 pixel = buffer->GetPixel(x, y);
                EXPECT_EQ(pixel, GameDataFolder::GroundImagePixel(image, x, y)) << image.number;
                pixels.insert(pixel);
                for (int channel = 0; channel < 3; ++channel)
                    sums[channel] += pixel >> (16 - 8 * channel) & 0xFF;
            }
        EXPECT_GE(pixels.size(), size_t(side)) << image.number;
        for (int channel = 0; channel < 3; ++channel)
        {
            const double colour = double(image.rgb >> (16 - 8 * channel) & 0xFF);
            EXPECT_NEAR(double(sums[channel]) / (side * side), colour, 0.1 * colour + 2.0)
                << image.number << " channel " << channel;
        }
        buffer->Release();
    }
    EXPECT_EQ(cTRNTerrainView3D::GetBuffer(18, cHBBufferColorType::kColorType8888), nullptr)
        << "a number without an image";

    cTRNTerrainView3D::StaticShutdown(nullptr);
    EXPECT_EQ(cTRNTerrainView3D::GetBuffer(GameDataFolder::kGroundImages[0].number,
                                           cHBBufferColorType::kColorType8888),
              nullptr)
        << "no image factory once the statics are gone";
}

TEST(GameDataTerrain, TheIniTextCoversEveryBandWithGrassAndNamesTheBeachAndCliffs)
{
    // The text as the package record holds it; the running game reads the
    // record itself.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "game-data-terrain.ini";
    std::ofstream(path) << GameDataFolder::TerrainIniText();
    cJXIniFile ini{cJXString(path.c_str())};
    cTRNTerrainIniSettings settings;
    settings.ReadTerrainIniFile(ini);

    for (uint32 band : {0u, cTRNTerrainIniSettings::kAltitudeBands - 1})
        for (uint32 moisture : {0u, cTRNTerrainIniSettings::kMoistureTypes - 1})
            EXPECT_EQ(settings.GetSurfaceCover(band, moisture), GameDataFolder::kGrassTexture) << band;
    const std::set<uint32>& used = settings.GetTexturesUsedInTerrainType();
    // Every texture the terrain uses has an image in the folder.
    for (uint32 texture : used)
        EXPECT_TRUE(
            std::any_of(std::begin(GameDataFolder::kGroundImages), std::end(GameDataFolder::kGroundImages),
                        [&](const GameDataFolder::cGroundImage& image) { return image.number == texture; }))
            << texture;
    EXPECT_TRUE(used.count(GameDataFolder::kBeachTexture) && used.count(GameDataFolder::kCliffTexture));
    // Wind erosion moves slopes down: the landscape's Erode more works.
    EXPECT_FLOAT_EQ(settings.kWindErosionFactor, GameDataFolder::kWindErosionFactor);
}
} // namespace
