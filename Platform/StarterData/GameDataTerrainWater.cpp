/*
 * Copies the records of TerrainWaterImages into a package file in the given folder; the first step
 * that fails ends the work with false and its reason in error.
 */
#include "Platform/StarterData/GameDataTerrainWater.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "VQM000App/tests/Water/TerrainWaterImages.h"

namespace GameDataFolder
{
bool WriteTerrainWater(const std::filesystem::path& folder, std::string& error)
{
    const std::filesystem::path path = folder / kTerrainWaterPackage;
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    if (!package->Init() || !package->SetPath(cJXString(path.c_str())) || !package->Open(true, true))
        return error = "cannot open " + path.string(), false;
    for (TerrainWaterImages::sRecord& record : TerrainWaterImages::Records())
        if (!package->WriteRecord(record.key, record.bytes.data(), uint32(record.bytes.size())))
        {
            package->Close();
            return error = "cannot write a water image", false;
        }
    // Closing counts towards the result too, so a package that cannot be finished is reported even
    // though each record went in.
    return package->Close() || (error = "cannot finish " + path.string(), false);
}
} // namespace GameDataFolder
