/*
 * Writes the outline textures of zoned land, then one plain texture per zone type, and stops at
 * the first that fails.
 */
#include "Platform/StarterData/Interface/GameDataZoneMarkings.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Folder/GameDataPlainTexture.h"

#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
// A drag colour's red, green and blue, opaque.
uint32 OpaqueColour(uint32 dragColour)
{
    // The shift drops the preview's opacity and the top byte becomes full: 0xE0C04080 gives
    // 0xFFE0C040.
    return 0xFF000000u | dragColour >> 8;
}

bool WriteZoneTextures(cPackageWriter& package)
{
    // Sixteen zone types take the instances 0x0D47E000 to 0x0D47E00F.
    for (size_t zone = 0; zone < kZoneTypes; ++zone)
    {
        const uint32 instance[] = {kZoneTextureFirstInstance + uint32(zone)};
        if (!WritePlainTextures(package, instance, OpaqueColour(kZoneDragColours[zone])))
            return false;
    }
    return true;
}
} // namespace

bool WriteZoneMarkings(cPackageWriter& package)
{
    // One file serves all 66 entries, 11 outlines at 6 zooms; the view below points into it, so it
    // must outlive the writes.
    const std::vector<uint8> file = PlainTextureFile(0x7A6F6E65, kZoneMarkingBGRA);
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    for (uint32 texture : kZoneMarkingTextures)
        for (uint32 zoom = 0; zoom < kZoneMarkingZoomCount; ++zoom)
            if (!package.Raw({kTextureType, kZoneMarkingTextureGroup, texture + zoom}, bytes))
                return false;
    return WriteZoneTextures(package);
}
} // namespace GameDataFolder
