/*
 * Turns one sPlacedBuilding into the building exemplar, the lot configuration and the box model of
 * an open package. The ids in the description tie the three together: the exemplar names the model
 * by group and instance, and the lot names the building by type. Callers pass a callback for the
 * properties only their building has, and can use the budget and effect helpers inside it. Writing
 * stops at the first failure, and nothing here undoes the parts written before it.
 */
#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBuildingMenuItems.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <string>
#include <vector>

namespace GameDataFolder
{
namespace
{
using LotObject = cVQMLotConfigurationObject;

constexpr float kPlacedLotCellMetres = 16.0f;

// Lists the building first, then the tiles row by row with x running fastest, and numbers the
// objects in that order. Changing the order would therefore give existing objects other instances.
std::vector<LotObject> PlacedLotObjects(const sPlacedBuilding& building)
{
    // The float factor comes first, so an odd width keeps its half cell: 3 cells give 24 m, 2
    // cells give 16 m.
    const float middleX = kPlacedLotCellMetres * building.lotWidth / 2;
    const float middleZ = kPlacedLotCellMetres * building.lotDepth / 2;
    std::vector<LotObject> objects{LotObject::Square(LotObject::kBuilding, middleX, middleZ,
                                                     building.box.side / 2, building.buildingType)};
    // The half-cell offset centres each tile on its cell: x = 1 gives 24 m, reaching 8 m to either
    // side, so neighbouring tiles meet without overlapping.
    for (uint8 z = 0; z < building.lotDepth; ++z)
        for (uint8 x = 0; x < building.lotWidth; ++x)
            objects.push_back(LotObject::Square(LotObject::kLotTexture, (x + 0.5f) * kPlacedLotCellMetres,
                                                (z + 0.5f) * kPlacedLotCellMetres, kPlacedLotCellMetres / 2,
                                                kLotTextureID));
    uint32 instance = building.firstLotObjectInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    return objects;
}

void FillPlacedLot(cKZResExemplar& record, const sPlacedBuilding& building)
{
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(building.lotID);
    configuration->SetName(cJXString((std::string(building.exemplarName) + " lot").c_str()));
    configuration->SetSize(building.lotWidth, building.lotDepth);
    // The array is filled through the reference the getter returns, and this has to happen before
    // SaveToPropertyHolder writes the configuration into the record.
    configuration->GetLotConfigurationObjectArray() = PlacedLotObjects(building);
    configuration->SaveToPropertyHolder(record.AsIKZPropertyHolder());
}

// Adds the common properties and the cost, then fillOwn's, then the menu's. fillOwn must hold a
// callable, since calling an empty std::function throws.
void FillPlacedBuilding(cKZResExemplar& record, const sPlacedBuilding& building,
                        const std::function<void(cKZResExemplar&)>& fillOwn)
{
    FillBuildingBasics(record, building.exemplarName, building.name, building.box);
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(),
                                      cVQMBuildingDevelopmentSimulator::kPropValue64, building.cost);
    fillOwn(record);
    AddBuildingMenuProperties(record, building.buildingType);
}
} // namespace

void FillBuildingBasics(cKZResExemplar& record, const char* exemplarName, const char* name,
                        const BoxModel& box)
{
    record.AddProperty(kExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(exemplarName), false);
    record.AddProperty(kBuildingNameProperty, cJXString(name), false);
    // The footprint is square: the box's side serves as both width and depth, with the height
    // between them.
    AddFloats(record, kSizeProperty, {box.side, box.height, box.side});
    NameBoxModel(record, box.modelGroup, box.modelInstance);
}

// Splits the items into four parallel lists in which the same index describes the same item. Each
// pass appends to all four, so their lengths stay equal; an empty span gives four empty lists.
void AddBudgetItems(cIKZPropertyHolder* holder, std::span<const sBudgetItem> items)
{
    using cBudget = cVQMBudgetSimulator;
    std::vector<uint32> departments, purposes, lines;
    std::vector<int64> costs;
    for (const sBudgetItem& item : items)
    {
        departments.push_back(item.department);
        purposes.push_back(item.purpose);
        lines.push_back(item.line);
        costs.push_back(item.monthlyCost);
    }
    cKZPropertyHelp::SetPropertyValue(holder, cBudget::kPropItemDepartment, departments);
    cKZPropertyHelp::SetPropertyValue(holder, cBudget::kPropItemPurpose, purposes);
    cKZPropertyHelp::SetPropertyValue(holder, cBudget::kPropItemLine, lines);
    cKZPropertyHelp::SetPropertyValue(holder, cBudget::kPropItemCost, costs);
}

std::vector<uint32> EffectPair(int32 strength, int32 radius)
{
    // The casts keep the bits, so a negative strength such as -5 is stored as 0xFFFFFFFB. They
    // must be explicit, because a braced list refuses the narrowing from int32.
    return {uint32(strength), uint32(radius)};
}

bool WritePlacedBuilding(cPackageWriter& package, const sPlacedBuilding& building,
                         const std::function<void(cKZResExemplar&)>& fillOwn)
{
    return package.Exemplar({cIKZResExemplar::kType, building.exemplarGroup, building.buildingType},
                            [&](cKZResExemplar& record) { FillPlacedBuilding(record, building, fillOwn); }) &&
           package.Exemplar(
               {cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup, building.lotID},
               [&building](cKZResExemplar& record) { FillPlacedLot(record, building); }) &&
           WriteBoxModel(package, building.box);
}
} // namespace GameDataFolder
