#include "Platform/StarterData/Terrain/GameDataTerrainWater.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQM000App/Water/TerrainWaterImages.h"

namespace GameDataFolder
{
bool WriteTerrainWater(const std::filesystem::path& folder, std::string& error)
{
    const auto fill = [](cPackageWriter& package, std::string& error)
    {
        for (const TerrainWaterImages::sRecord& record : TerrainWaterImages::Records())
            if (!package.Raw(record.key, std::string_view(reinterpret_cast<const char*>(record.bytes.data()),
                                                          record.bytes.size())))
                return error = "cannot write a water image", false;
        return true;
    };
    return WritePackage(folder / kTerrainWaterPackage, error, fill);
}
} // namespace GameDataFolder
