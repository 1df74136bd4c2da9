/*
 * Writes the starter region twice over: as a folder with its settings and layout bitmap, and as a
 * package that holds the same bitmap as a stock layout. Both bitmaps come from LayoutBitmap, which
 * encodes the grid of StarterRegionLayout, so a change to the grid reaches both. The folder is
 * written first, and the package is not attempted if that fails.
 */
#include "Platform/StarterData/GameDataRegion.h"

#include "Platform/StarterData/GameDataPackageWriter.h"

#include <fstream>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kImageType = 0x856DDBAC;
constexpr uint32 kLayoutGroup = 0x6A1EED2C;
constexpr uint32 kStockLayout = 0x2A1F0276;
// Colours are red, green, blue from the high byte down. Written low byte first they give the blue,
// green, red order of a 24-bit bitmap.
constexpr uint32 kSmall = 0xFF0000;
constexpr uint32 kMedium = 0x00FF00;

void PutLittleEndian(std::string& bytes, uint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += char(value >> (8 * i));
}

// The layout as a 24-bit bottom-up bitmap file: what a player's paint
// program saves, and what the region reads whatever codecs are registered.
std::string LayoutBitmap()
{
    const std::vector<std::vector<uint32>>& rows = StarterRegionLayout();
    // The first row sets the width for all, so the grid needs at least one row and no row may be
    // shorter than the first.
    const uint32 width = uint32(rows[0].size()), height = uint32(rows.size());
    // Bitmap rows are padded to a multiple of four bytes: 8 pixels take 24 bytes and need no
    // padding, while 5 would take 15 and be padded to 16.
    const uint32 stride = (width * 3 + 3) & ~3u;
    constexpr uint32 kHeaderSize = 54;
    std::string bytes = "BM";
    // The size of the whole file: 54 + 24 * 4 = 150 bytes for the grid of 8 by 4.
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
    // The test comes before the decrement, so y runs from height - 1 down to 0 without the
    // unsigned counter wrapping inside the loop.
    for (uint32 y = height; y-- > 0;)
    {
        for (uint32 x = 0; x < width; ++x)
            PutLittleEndian(bytes, rows[y][x], 3);
        bytes.append(stride - width * 3, '\0');
    }
    return bytes;
}

std::string SettingsText()
{
    return std::string("[Regional Settings]\nName=") + kStarterRegionName +
           "\nTerrain type=0\nWater Min=60\nWater Max=100\n";
}

bool WriteRegionFolder(const std::filesystem::path& region, std::string& error)
{
    std::error_code ignored;
    // A failure here is not reported by itself; it shows when the settings file cannot be written.
    std::filesystem::create_directories(region, ignored);
    std::ofstream settings(region / "region.ini", std::ios::binary);
    settings << SettingsText();
    // The stream buffers its output, so success is known only after the flush, which also fails if
    // the file never opened.
    if (!settings.flush())
        return error = "cannot write the starter region's settings", false;
    std::ofstream layout(region / "config.bmp", std::ios::binary);
    layout << LayoutBitmap();
    return bool(layout.flush()) || (error = "cannot write the starter region's layout", false);
}

bool WriteStockLayout(cPackageWriter& package, std::string& error)
{
    return package.Raw({kImageType, kLayoutGroup, kStockLayout}, LayoutBitmap()) ||
           (error = "cannot write the stock region layout", false);
}
} // namespace

const std::vector<std::vector<uint32>>& StarterRegionLayout()
{
    // Each kMedium is the top left of a two by two block whose other three cells are 0. The grid
    // is built on the first call and lives on, so the returned reference stays valid.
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
