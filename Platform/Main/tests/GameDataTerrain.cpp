/*
 * Builds a one-colour square picture for each listed ground texture and stores it as a record of a
 * new package. The first failure ends the writing with its reason in error, so a false result can
 * leave a partial package behind.
 */
#include "Platform/Main/tests/GameDataTerrain.h"

#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Package/Pictavo/pictavo/SHPIWriter.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"

#include <filesystem>
#include <vector>

namespace GameDataFolder
{
namespace
{
// Shape-file entry code of 24-bit pixels, blue, green, red.
constexpr uint8 kBGREntry = 0x7F;

std::vector<uint8> GroundImageFile(uint32 rgb)
{
    // The top byte is set to opaque: 0x806040 becomes 0xFF806040, repeated for 16 x 16 = 256
    // pixels.
    const std::vector<uint32> pixels(size_t(kGroundImageSide) * size_t(kGroundImageSide), 0xFF000000u | rgb);
    const uint16 side = uint16(kGroundImageSide);
    return SHPIWriteFile({SHPIEntryFromPixels(kBGREntry, side, side, "grnd", pixels.data())});
}
} // namespace

bool WriteTerrainGroundImages(const std::string& folder, std::string& error)
{
    const std::filesystem::path path = std::filesystem::path(folder) / kTerrainGroundPackage;
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    if (!package->Init() || !package->SetPath(cJXString(path.c_str())) || !package->Open(true, true))
        return error = "cannot open " + path.string(), false;
    for (const cGroundImage& image : kGroundImages)
    {
        std::vector<uint8> file = GroundImageFile(image.rgb);
        // The texture number is the record's instance, so numbers in the list must differ to keep
        // their own records.
        if (!package->WriteRecord({kTerrainImageType, kTerrainImageGroup, image.number},
                                  reinterpret_cast<char*>(file.data()), uint32(file.size())))
            return error = "cannot write ground image " + std::to_string(image.number), false;
    }
    // Closing can fail too, so its result decides; the comma expression sets the message and
    // yields false.
    return package->Close() || (error = "cannot finish " + path.string(), false);
}
} // namespace GameDataFolder
