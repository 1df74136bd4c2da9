// Arbitrary bytes read as a lot template exemplar (as they stand, and after
// the binary and text signatures) and loaded as a template at every detail
// level; each template is then repaired against a small building catalogue
// and written back into a fresh exemplar. The manager also loads it as one
// of the process's templates. Each loaded template is also laid out on a lot
// of every facing by the lot developer: positions, props, flora, network
// nodes and a lot foundation.
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/tests/Occupants/LotBuildingCatalogue.h"
#include "VQM000App/tests/Occupants/LotTemplateExemplars.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/tests/LotDevelopment/LotObjectWorld.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace fuzz_lotconfig
{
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

// The lot developer handed the stand-ins of a small world directly, without
// a city to start it in.
class cPlacingLotDeveloper : public cVQMLotDeveloper
{
public:
    using cVQMLotDeveloper::AddLotFlora;
    using cVQMLotDeveloper::AddLotProps;
    using cVQMLotDeveloper::AddNetworkConnectionNodes;

    explicit cPlacingLotDeveloper(LotObjectWorld::cWorld& world)
    {
        mpCity = &world.mCity;
        mpOccupantManager = &world.mOccupants;
        mpLotManager = &world.mLots;
        mpPropManager = &world.mProps;
        mpFloraSimulator = &world.mPlants;
        mpBuildingDevelopmentSimulator = &world.mFoundations;
        mpTerrain = &world.mPlane;
        mCityCellCountX = mCityCellCountZ = world.mCity.CellCountX();
    }
};

size_t CountObjects(cVQMLotConfiguration& configuration, uint8 kind, size_t minimumIDs)
{
    const auto& objects = configuration.GetLotConfigurationObjectArray();
    return size_t(std::count_if(objects.begin(), objects.end(),
                                [&](const cVQMLotConfigurationObject& object)
                                { return object.mKind == kind && object.mIDs.size() >= minimumIDs; }));
}

// Tiles land on cell centres and every object faces one of four ways.
void CheckPositions(cPlacingLotDeveloper& developer, cIVQMLot& lot, cVQMLotConfiguration& configuration)
{
    for (cVQMLotConfigurationObject& object : configuration.GetLotConfigurationObjectArray())
    {
        float position[3] = {};
        int orientation = -1;
        FuzzRequire(developer.GetPositionForLotConfigurationObject(&lot, &configuration, &object, position,
                                                                   orientation));
        FuzzRequire(orientation >= 0 && orientation <= 3);
        if (object.mKind == cVQMLotConfigurationObject::kLotTexture && std::fabs(position[0]) < 1.0e6f)
            FuzzRequire(std::fabs(std::fmod(position[0], 16.0f)) == 8.0f);
    }
}

// Only nodes of three IDs or more are made, and every occupant made for an
// object is found again by its tag.
void LayOut(cVQMLotConfiguration& configuration, int facing)
{
    LotObjectWorld::cWorld world;
    world.mPlants.mTypes = {0xF1, 0x101};
    uint32 width = 0;
    uint32 depth = 0;
    configuration.GetSize(width, depth);
    cIVQMLot& lot = world.Lot(2, 2, int(std::clamp(width, 1u, 16u)), int(std::clamp(depth, 1u, 16u)), facing,
                              &configuration);
    cJXAutoRefCount<cPlacingLotDeveloper> developer(new cPlacingLotDeveloper(world));
    CheckPositions(*developer, lot, configuration);
    developer->AddLotProps(&lot, &configuration, false);
    developer->AddLotFlora(&lot, &configuration, false);
    developer->AddNetworkConnectionNodes(&lot, &configuration, false);
    FuzzRequire(world.mNetworks.mNodes.size() ==
                CountObjects(configuration, cVQMLotConfigurationObject::kNetworkNode, 3));
    FuzzRequire(world.mProps.mMade.size() <=
                CountObjects(configuration, cVQMLotConfigurationObject::kProp, 1));
    for (uint32 i = 0; i < configuration.GetLotConfigurationObjectCount(); ++i)
    {
        cIVQMOccupant* found = nullptr;
        if (!developer->GetLotConfigurationObjectOccupant(&lot, i, found))
            continue;
        uint32 tag = 0;
        FuzzRequire(found->GetLotTag(tag) &&
                    tag == configuration.GetLotConfigurationObjectArray()[i].mObjectInstance);
        found->Release();
    }
    const bool laid = developer->AddLotFoundation(&lot, &configuration, false, true, false);
    FuzzRequire(laid == !world.mFoundations.mOrders.empty());
    developer->UpdateLotElements(&lot, 0);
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
        for (int facing = 0; facing < 4; ++facing)
            LayOut(*configuration, facing);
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
        WL::spLotConfigurationManager = manager;
        LoadAtEveryLevel(*manager);
        WL::spLotConfigurationManager = nullptr;
        for (const auto& [id, configuration] : manager->GetLotConfigurationMap())
            manager->FixLotConfiguration(configuration);
    }
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
    WL::spBuildingDevelopmentSim = previous;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
} // namespace fuzz_lotconfig

QM_FUZZ_ENTRY(lotconfig)
