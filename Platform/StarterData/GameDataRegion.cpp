#include "Platform/StarterData/GameDataRegion.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/StarterData/GameDataPackageWriter.h"

#include <fstream>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kImageType = 0x856DDBAC;
constexpr uint32 kLayoutGroup = 0x6A1EED2C;
constexpr uint32 kStockLayout = 0x2A1F0276;
constexpr uint32 kSmall = 0xFF0000;
constexpr uint32 kMedium = 0x00FF00;

cJXAutoRefCount<cHBBuffer> LayoutImage()
{
    const std::vector<std::vector<uint32>>& rows = StarterRegionLayout();
    cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
    if (!image->Init(uint32(rows[0].size()), uint32(rows.size()), {cHBBufferColorType::kColorType888, 24}))
        return {};
    for (uint32 y = 0; y < rows.size(); ++y)
        for (uint32 x = 0; x < rows[y].size(); ++x)
            image->SetPixel(x, y, rows[y][x]);
    return image;
}

std::string SettingsText()
{
    return std::string("[Regional Settings]\nName=") + kStarterRegionName +
           "\nTerrain type=0\nWater Min=60\nWater Max=100\n";
}

bool WriteRegionFolder(const std::filesystem::path& region, std::string& error)
{
    std::error_code ignored;
    std::filesystem::create_directories(region, ignored);
    std::ofstream settings(region / "region.ini", std::ios::binary);
    settings << SettingsText();
    if (!settings.flush())
        return error = "cannot write the starter region's settings", false;
    const cJXAutoRefCount<cHBBuffer> image = LayoutImage();
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    const std::string path = (region / "config.bmp").string();
    return (image && factory->SaveToFile(cJXString(path.c_str()), image, 100)) ||
           (error = "cannot write " + path, false);
}

bool WriteStockLayout(cPackageWriter& package, std::string& error)
{
    return package.Picture({kImageType, kLayoutGroup, kStockLayout}, LayoutImage()) ||
           (error = "cannot write the stock region layout", false);
}
} // namespace

const std::vector<std::vector<uint32>>& StarterRegionLayout()
{
    static const std::vector<std::vector<uint32>> kRows = {
        {kMedium, 0, kSmall, kSmall, kMedium, 0, kSmall, kSmall},
        {0, 0, kSmall, kSmall, 0, 0, kSmall, kSmall},
        {kSmall, kSmall, kMedium, 0, kSmall, kSmall, kMedium, 0},
        {kSmall, kSmall, 0, 0, kSmall, kSmall, 0, 0},
    };
    return kRows;
}

bool WriteRegion(const std::filesystem::path& folder, std::string& error)
{
    return WriteRegionFolder(folder / "Regions" / kStarterRegionName, error) &&
           WritePackage(folder / kRegionPackage, error, WriteStockLayout);
}
} // namespace GameDataFolder
