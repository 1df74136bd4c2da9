#include "Platform/StarterData/Simulation/GameDataTuning.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <iterator>
#include <vector>

namespace GameDataFolder
{
namespace
{
void FillLightingTuning(cKZResExemplar& exemplar)
{
    AddFloats(exemplar, kDaytimeLightProperty, {std::begin(kDaytimeLight), std::end(kDaytimeLight)});
    AddFloats(exemplar, kNighttimeLightProperty, {std::begin(kNighttimeLight), std::end(kNighttimeLight)});
}

void FillTerrainTuning(cKZResExemplar& exemplar)
{
    AddFloats(exemplar, kTextureTilingProperty, {kTextureTilingHundredths});
    std::vector<uint32> sizes(std::begin(kTextureRandomizationGridSizes),
                              std::end(kTextureRandomizationGridSizes));
    cJXVariant value;
    value.RefUint32(sizes.data(), uint32(sizes.size()));
    exemplar.AddProperty(kTextureRandomizationProperty, &value, false);
    AddFloats(exemplar, kSeaLevelProperty, {kSeaLevel});
    AddFloats(exemplar, kMaxNormalYForCliffProperty, {kMaxNormalYForCliff});
}

void FillAutomataTuning(cKZResExemplar& exemplar)
{
    cJXVariant value;
    value.SetValUint8(kLookaheadCount);
    exemplar.AddProperty(kLookaheadCountProperty, &value, false);
    AddFloats(exemplar, kRoadSpawnRecallProperty, {std::begin(kRoadSpawnRecall), std::end(kRoadSpawnRecall)});
    value.SetValUint32(kBusRiders);
    exemplar.AddProperty(kBusRidersProperty, &value, false);
}

bool WriteTuningExemplars(cPackageWriter& package, std::string& error)
{
    return (package.Exemplar({cIKZResExemplar::kType, kLightingTuningGroup, kTuningInstance},
                             FillLightingTuning) &&
            package.Exemplar({cIKZResExemplar::kType, kTerrainTuningGroup, kTuningInstance},
                             FillTerrainTuning) &&
            package.Exemplar({cIKZResExemplar::kType, kAutomataTuningGroup, kTuningInstance},
                             FillAutomataTuning)) ||
           (error = "cannot write the tuning exemplars", false);
}
} // namespace

bool WriteTuning(const std::filesystem::path& folder, std::string& error)
{
    return WritePackage(folder / kTuningPackage, error, WriteTuningExemplars);
}
} // namespace GameDataFolder
