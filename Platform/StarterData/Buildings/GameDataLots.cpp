#include "Platform/StarterData/Buildings/GameDataLots.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Drawing/cVQMCellTextureModel.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace GameDataFolder
{
namespace
{
using LotObject = cVQMLotConfigurationObject;

constexpr float kCellMetres = 16.0f;
constexpr float kLotMetres = kCellMetres * kLotSide;
// The lamp stands in the lot's first corner, clear of the buildings.
constexpr float kLampPosition = 1.0f;
constexpr float kLampHalfSide = kLampSize[0] / 2;
// The editor keeps objects a little inside the lot's edges: the copy's lamp
// stands clear of them, so that opening it finds nothing to repair.
constexpr float kCopyLampPosition = kLampHalfSide + 0.25f;
// Object instances are unique within the game data: a block per lot, the
// first blocks below the landfill's instances and the rest past them.
constexpr uint32 kObjectInstancesPerLot = 0x10;
constexpr size_t kLotsInFirstObjectRange = 16;
constexpr uint32 kFirstObjectRange = 0x0D47D200;
constexpr uint32 kSecondObjectRange = 0x0D47D400;

uint32 FirstObjectInstance(size_t lot)
{
    return lot < kLotsInFirstObjectRange
               ? kFirstObjectRange + kObjectInstancesPerLot * uint32(lot)
               : kSecondObjectRange + kObjectInstancesPerLot * uint32(lot - kLotsInFirstObjectRange);
}

std::vector<LotObject> LotObjects(const GrownBuilding& building, uint32 firstInstance,
                                  float lampPosition = kLampPosition)
{
    const float centre = kLotMetres / 2;
    std::vector<LotObject> objects{
        LotObject::Square(LotObject::kBuilding, centre, centre, building.side / 2, building.type),
        LotObject::Square(LotObject::kProp, lampPosition, lampPosition, kLampHalfSide, kLampPropType)};
    for (uint8 z = 0; z < kLotSide; ++z)
        for (uint8 x = 0; x < kLotSide; ++x)
            objects.push_back(LotObject::Square(LotObject::kLotTexture, (x + 0.5f) * kCellMetres,
                                                (z + 0.5f) * kCellMetres, kCellMetres / 2, kLotTextureID));
    uint32 instance = firstInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    return objects;
}

// The template's own fields, through the configuration.
void FillConfiguration(cKZResExemplar& record, const GrownBuilding& building, uint32 id,
                       const std::string& name, std::vector<LotObject> objects)
{
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(id);
    configuration->SetName(cJXString(name.c_str()));
    configuration->SetSize(kLotSide, kLotSide);
    configuration->SetGrowthStage(GrowthStageOf(building));
    configuration->GetLotConfigurationObjectArray() = std::move(objects);
    configuration->SaveToPropertyHolder(record.AsIKZPropertyHolder());
}

// The zone, wealth and purpose lists the template only reads are added to
// its properties.
void FillLot(cKZResExemplar& record, const GrownBuilding& building, uint32 firstInstance)
{
    FillConfiguration(record, building, building.lot, std::string(building.name) + " lot",
                      LotObjects(building, firstInstance));
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyZoneTypes,
                                      ZoneTypesOf(building));
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyWealthTypes,
                                      std::vector<uint8>{building.wealth});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyPurposeTypes,
                                      std::vector<uint8>{building.purpose});
}
// Without them the ground a construction site gives its lot has nothing to
// draw.
bool WriteConstructionGround(cPackageWriter& package)
{
    using cSite = cVQMConstructionOccupant;
    std::vector<uint32> textures;
    for (uint32 k = 0; k < cSite::kGroundTextureCount; ++k)
        textures.push_back(cSite::kGroundTextureBase + k * cSite::kGroundTextureStep);
    return WritePlainTextures(package, cVQMCellTextureModel::kTextureGroup, textures,
                              kConstructionGroundBGRA);
}
} // namespace

void FillHouseLotCopy(cKZResExemplar& record)
{
    const std::span<const GrownBuilding> buildings = GrownBuildings();
    for (const GrownBuilding& building : buildings)
        if (building.lot == kHouseLotID)
        {
            // The building and the lamp; the ground tiles stay off, so that
            // the plan shows its cells.
            std::vector<LotObject> objects =
                LotObjects(building, FirstObjectInstance(buildings.size()), kCopyLampPosition);
            objects.resize(2);
            FillConfiguration(record, building, kHouseLotCopyID, std::string(building.name) + " lot copy",
                              std::move(objects));
        }
}

bool WriteLots(cPackageWriter& package, std::string& error)
{
    const std::span<const GrownBuilding> buildings = GrownBuildings();
    for (size_t lot = 0; lot < buildings.size(); ++lot)
    {
        const GrownBuilding& building = buildings[lot];
        const cHBPersistResourceKey key{cIKZResExemplar::kType,
                                        cVQMLotConfigurationManager::kLotConfigurationGroup, building.lot};
        if (!package.Exemplar(key, [&building, first = FirstObjectInstance(lot)](cKZResExemplar& record)
                              { FillLot(record, building, first); }))
            return error = "cannot write a lot configuration exemplar", false;
    }
    const uint32 texture[] = {kLotTextureID};
    if (!WritePlainTextures(package, cVQMCellTextureModel::kTextureGroup, texture, kLotTextureBGRA))
        return error = "cannot write the lots' texture", false;
    return WriteConstructionGround(package) || (error = "cannot write the construction ground", false);
}
} // namespace GameDataFolder
