/*
 * Makes one plain texture and writes the same bytes for each zone marking texture at each zoom
 * level.
 */
#include "Platform/StarterData/GameDataZoneMarkings.h"

#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataPlainTexture.h"

#include <string_view>
#include <vector>

namespace GameDataFolder
{
bool WriteZoneMarkings(cPackageWriter& package)
{
    const std::vector<uint8> file = PlainTextureFile(0x7A6F6E65, kZoneMarkingBGRA);
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    // Zoom levels take consecutive instance IDs from the texture's own, so those base IDs must lie
    // at least kZoneMarkingZoomCount apart.
    for (uint32 texture : kZoneMarkingTextures)
        for (uint32 zoom = 0; zoom < kZoneMarkingZoomCount; ++zoom)
            if (!package.Raw({kTextureType, kZoneMarkingTextureGroup, texture + zoom}, bytes))
                return false;
    return true;
}
} // namespace GameDataFolder
