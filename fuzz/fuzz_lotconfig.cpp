// Arbitrary bytes read as a lot template exemplar (as they stand, and after
// the binary and text signatures) and loaded as a template at every detail
// level; each template is then repaired against a small building catalogue
// and written back into a fresh exemplar. The manager also loads it as one
// of the process's templates.
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/tests/Occupants/LotBuildingCatalogue.h"
#include "VQM000App/tests/Occupants/LotTemplateExemplars.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>

namespace
{
constexpr uint32 kFuzzedID = 0x10;

// What loading promises: objects below the detail level (buildings always,
// foundations not checked) inside the lot, and the south road.
void CheckLoaded(cVQMLotConfiguration& configuration, uint8 detailLevel)
{
    uint32 x = 0;
    uint32 z = 0;
    configuration.GetSize(x, z);
    for (const cVQMLotConfigurationObject& object : configuration.GetLotConfigurationObjectArray())
    {
        if (object.mKind == cVQMLotConfigurationObject::kFoundation ||
            object.mKind == cVQMLotConfigurationObject::kBuilding)
            continue;
        FuzzRequire((object.mFlags & cVQMLotConfigurationObject::kDetailLevelMask) < detailLevel * 16);
        // A lot of no cells has no inside: its objects end at the inset.
        if (x > 0 && z > 0)
            FuzzRequire(!(object.mPosition[0] > 16.0f * x) && !(object.mPosition[2] > 16.0f * z));
    }
    std::vector<bool> roads;
    configuration.GetRequiredRoads(roads);
    FuzzRequire(roads.size() == 4 && roads[3]);
}

void LoadAtEveryLevel(cVQMLotConfigurationManager& manager)
{
    for (uint8 level = 0; level <= 4; ++level)
    {
        cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
        if (!configuration->Load(cLotTemplateExemplars::Key(kFuzzedID), level))
            continue;
        CheckLoaded(*configuration, level);
        const size_t before = configuration->GetLotConfigurationObjectCount();
        const int reason = manager.FixLotConfiguration(configuration);
        FuzzRequire(reason >= 0 && reason <= 6);
        FuzzRequire(configuration->GetLotConfigurationObjectCount() <= before);
        manager.InitBuildingInformation(configuration);
        cJXAutoRefCount<cKZResExemplar> written(new cKZResExemplar);
        FuzzRequire(configuration->SaveToPropertyHolder(written->AsIKZPropertyHolder()));
    }
}

void ReadAs(const std::string& bytes)
{
    cLotTemplateExemplars exemplars;
    exemplars.mForms.Put(cLotTemplateExemplars::Key(kFuzzedID), bytes);
    cLotBuildingCatalogue catalogue;
    catalogue.AddType(0xF1, 0x101, 20.0f, 36.0f, 10);
    catalogue.AddType(0xF2, 0x201);
    catalogue.mWalls = {0x51};
    cIVQMBuildingDevelopmentSimulator* previous = WL::spBuildingDevelopmentSim;
    WL::spBuildingDevelopmentSim = &catalogue;
    {
        cJXAutoRefCount<cVQMLotConfigurationManager> manager(new cVQMLotConfigurationManager);
        manager->Init();
        LoadAtEveryLevel(*manager);
        for (const auto& [id, configuration] : manager->GetLotConfigurationMap())
            manager->FixLotConfiguration(configuration);
    }
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
    WL::spBuildingDevelopmentSim = previous;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
