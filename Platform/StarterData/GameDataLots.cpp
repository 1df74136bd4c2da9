/*
 * Writes one lot configuration exemplar for each row of a table, then the ground texture that the
 * lots' tiles name. For each row, WriteLots hands FillLot a block of object instances; FillLot has
 * LotObjects lay out the building, the lamp and the tiles, and saves the result to the exemplar's
 * properties. The blocks follow the order of the table, so a row's position decides its objects'
 * instances.
 */
#include "Platform/StarterData/GameDataLots.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/StarterData/GameDataBuildings.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataProps.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Drawing/cVQMCellTextureModel.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using LotObject = cVQMLotConfigurationObject;

constexpr float kCellMetres = 16.0f;
// Lots are square, kLotSide cells each way; a side of 2 would make 32 metres.
constexpr float kLotMetres = kCellMetres * kLotSide;
// The lamp stands in the lot's first corner, clear of the buildings.
constexpr float kLampPosition = 1.0f;
constexpr float kLampHalfSide = kLampSize[0] / 2;
// Object instances are unique within the game data: a block per lot.
constexpr uint32 kFirstObjectInstance = 0x0D47D200;
// A block must hold the building, the lamp and kLotSide squared tiles. A side of 3 needs 11
// instances and fits in the 16, but a side of 4 needs 18 and would run into the next lot's block.
constexpr uint32 kObjectInstancesPerLot = 0x10;

struct GeneratedLot
{
    uint32 id;
    const char* name;
    uint32 buildingType;
    // The side of the building's square footprint, in metres.
    float buildingSide;
    uint8 purpose;
    uint8 wealth;
    // The zone types the building grows on, low to high density.
    std::vector<uint8> zones;
};

// The first row's objects start at 0x0D47D200, the second's at 0x0D47D210 and so on. A row
// inserted before others moves their instances, while one added at the end leaves them as they
// are.
const GeneratedLot kGeneratedLots[] = {
    {kHouseLotID,
     "Generated house lot",
     kHouseBuildingType,
     16.0f,
     kHousePurpose,
     kBuildingWealth,
     {1, 2, 3}},
    {kShopLotID, "Generated shop lot", kShopBuildingType, 16.0f, kShopPurpose, kBuildingWealth, {4, 5, 6}},
    {kFactoryLotID,
     "Generated factory lot",
     kFactoryBuildingType,
     28.0f,
     kFactoryPurpose,
     kBuildingWealth,
     {7, 8, 9}},
    {kWorksLotID, "Generated works lot", kWorksBuildingType, 28.0f, kWorksPurpose, kWorksWealth, {8, 9}},
};

// Lays out the building in the lot's middle, the lamp in its corner and one texture square per
// cell. Square takes a centre and half a side, so the cell at x = 1 is centred on 24 metres and
// reaches 8 metres each way.
std::vector<LotObject> LotObjects(const GeneratedLot& lot, uint32 firstInstance)
{
    const float centre = kLotMetres / 2;
    std::vector<LotObject> objects{
        LotObject::Square(LotObject::kBuilding, centre, centre, lot.buildingSide / 2, lot.buildingType),
        LotObject::Square(LotObject::kProp, kLampPosition, kLampPosition, kLampHalfSide, kLampPropType)};
    for (uint8 z = 0; z < kLotSide; ++z)
        for (uint8 x = 0; x < kLotSide; ++x)
            objects.push_back(LotObject::Square(LotObject::kLotTexture, (x + 0.5f) * kCellMetres,
                                                (z + 0.5f) * kCellMetres, kCellMetres / 2, kLotTextureID));
    // Numbered once the list is complete, in list order: the building gets firstInstance, the lamp
    // the next one, and the tiles follow row by row.
    uint32 instance = firstInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    return objects;
}

// The template's own fields go through the configuration; the zone, wealth
// and purpose lists it only reads are added to its properties.
void FillLot(cKZResExemplar& record, const GeneratedLot& lot, uint32 firstInstance)
{
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(lot.id);
    configuration->SetName(cJXString(lot.name));
    configuration->SetSize(kLotSide, kLotSide);
    configuration->GetLotConfigurationObjectArray() = LotObjects(lot, firstInstance);
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The ID, name, size and objects reach the record only through this save, so they have to be
    // set before it.
    configuration->SaveToPropertyHolder(holder);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyZoneTypes, lot.zones);
    // The table has a single wealth and a single purpose per lot, but the properties are lists,
    // hence the vectors of one element.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyWealthTypes,
                                      std::vector<uint8>{lot.wealth});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyPurposeTypes,
                                      std::vector<uint8>{lot.purpose});
}
} // namespace

bool WriteLots(cPackageWriter& package, std::string& error)
{
    uint32 firstInstance = kFirstObjectInstance;
    for (const GeneratedLot& lot : kGeneratedLots)
    {
        const cHBPersistResourceKey key{cIKZResExemplar::kType,
                                        cVQMLotConfigurationManager::kLotConfigurationGroup, lot.id};
        // firstInstance is captured by value, so this lot keeps its own block when the loop moves
        // on.
        if (!package.Exemplar(key, [&lot, firstInstance](cKZResExemplar& record)
                              { FillLot(record, lot, firstInstance); }))
            return error = "cannot write a lot configuration exemplar", false;
        firstInstance += kObjectInstancesPerLot;
    }
    // One texture serves the tiles of all the lots, so it is written once, after the loop.
    const uint32 texture[] = {kLotTextureID};
    return WritePlainTextures(package, cVQMCellTextureModel::kTextureGroup, texture, kLotTextureBGRA) ||
           (error = "cannot write the lots' texture", false);
}
} // namespace GameDataFolder
