/*
 * Writes the starter region as loose files, a settings text and a layout bitmap, and then the
 * stock layout as a package entry. Both layouts come from the same rows through the same bitmap
 * encoder, so they hold the same bytes.
 */
#include "Platform/StarterData/Region/GameDataRegion.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <fstream>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kRegionLayoutGroup = 0x6A1EED2C;
constexpr uint32 kStockLayout = 0x2A1F0276;

// Lowest byte first, for sizes up to 4; bytes above the size are dropped.
void PutLittleEndian(std::string& bytes, uint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += char(value >> (8 * i));
}

// The layout as a 24-bit bottom-up bitmap file: what a player's paint
// program saves, and what the region reads whatever codecs are registered.
std::string LayoutBitmap(const std::vector<std::vector<uint32>>& rows)
{
    // Needs at least one row, and every row as long as the first, whose length sets the width.
    const uint32 width = uint32(rows[0].size()), height = uint32(rows.size());
    // Bitmap rows fill whole groups of four bytes: 8 pixels take 24 as they are, while 5 pixels
    // take 15, rounded up to 16.
    const uint32 stride = (width * 3 + 3) & ~3u;
    // A file header of 14 bytes and an information header of 40.
    constexpr uint32 kHeaderSize = 54;
    std::string bytes = "BM";
    PutLittleEndian(bytes, kHeaderSize + stride * height, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, kHeaderSize, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, width, 4);
    PutLittleEndian(bytes, height, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, stride * height, 4);
    for (int i = 0; i < 4; ++i)
        PutLittleEndian(bytes, 0, 4);
    // The last row goes first. The test comes before the decrement, so the unsigned counter still
    // reaches row 0 and then stops.
    for (uint32 y = height; y-- > 0;)
    {
        // The low three bytes of 0xRRGGBB come out as blue, green, red, the order a 24-bit bitmap
        // keeps.
        for (uint32 x = 0; x < width; ++x)
            PutLittleEndian(bytes, rows[y][x], 3);
        bytes.append(stride - width * 3, '\0');
    }
    return bytes;
}

std::string SettingsText(const char* name)
{
    return std::string("[Regional Settings]\nName=") + name +
           "\nTerrain type=0\nWater Min=60\nWater Max=100\n";
}

bool WriteStockLayout(cPackageWriter& package, std::string& error)
{
    return package.Raw({kImageType, kRegionLayoutGroup, kStockLayout}, LayoutBitmap(StarterRegionLayout())) ||
           (error = "cannot write the stock region layout", false);
}
} // namespace

const std::vector<std::vector<uint32>>& StarterRegionLayout()
{
    // A medium tile covers two by two pixels: its colour at the upper left and zeros in the other
    // three.
    static const std::vector<std::vector<uint32>> kRows = {
        {kMediumTile, 0, kSmallTile, kSmallTile, kMediumTile, 0, kSmallTile, kSmallTile},
        {0, 0, kSmallTile, kSmallTile, 0, 0, kSmallTile, kSmallTile},
        {kSmallTile, kSmallTile, kMediumTile, 0, kSmallTile, kSmallTile, kMediumTile, 0},
        {kSmallTile, kSmallTile, 0, 0, kSmallTile, kSmallTile, 0, 0},
    };
    return kRows;
}

bool WriteRegionFolder(const std::filesystem::path& folder, const char* name,
                       const std::vector<std::vector<uint32>>& layout, std::string& error)
{
    const std::filesystem::path region = folder / "Regions" / name;
    std::error_code ignored;
    // The result is not needed here: without the folder the settings file cannot open, and the
    // check after it reports that.
    std::filesystem::create_directories(region, ignored);
    std::ofstream settings(region / "region.ini", std::ios::binary);
    settings << SettingsText(name);
    // Flushing brings out a late write error, and a stream that never opened fails here too.
    if (!settings.flush())
        return error = std::string("cannot write the settings of the region ") + name, false;
    std::ofstream bitmap(region / "config.bmp", std::ios::binary);
    bitmap << LayoutBitmap(layout);
    return bool(bitmap.flush()) ||
           (error = std::string("cannot write the layout of the region ") + name, false);
}

bool WriteRegion(const std::filesystem::path& folder, std::string& error)
{
    return WriteRegionFolder(folder, kStarterRegionName, StarterRegionLayout(), error) &&
           WritePackage(folder / kRegionPackage, error, WriteStockLayout);
}
} // namespace GameDataFolder
