/*
 * Writes the civic fire station: a building exemplar, the lot it stands on and its box model. The
 * three are separate entries that find each other by ID: the lot's building object carries the
 * building type, the exemplar names the model, and the menu properties name the lot. WriteCivic
 * adds them in turn and stops at the first failure, with error saying which part it was. The Fill
 * functions set up one record each.
 */
#include "Platform/StarterData/GameDataCivic.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/StarterData/GameDataBoxModel.h"
#include "Platform/StarterData/GameDataBuildingMenuItems.h"
#include "Platform/StarterData/GameDataBuildings.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataLots.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataQueryDialog.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using LotObject = cVQMLotConfigurationObject;
using cFireService = cVQMFireProtectionSimulator;

// Lot sizes are counted in cells but object positions in metres; this converts between them.
constexpr float kCivicCellMetres = 16.0f;
constexpr int32 kCivicFireStationStrength = 100;
constexpr int32 kCivicFireStationEdgeStrength = 20;
// Object instances are unique within the game data.
constexpr uint32 kCivicFirstObjectInstance = 0x0D47B320;

// The station's upkeep, funded by the fire department; the query dialog's
// slider shows and sets its share.
void AddFireStationBudgetItem(cIKZPropertyHolder* holder)
{
    using cBudget = cVQMBudgetSimulator;
    // Department, purpose, line and cost are lists with one entry each, which together make up the
    // station's single budget item.
    cKZPropertyHelp::SetPropertyValue(holder, cBudget::kPropItemDepartment,
                                      std::vector<uint32>{cFireService::kDepartmentID});
    cKZPropertyHelp::SetPropertyValue(holder, cBudget::kPropItemPurpose,
                                      std::vector<uint32>{cFireService::kPurpose});
    cKZPropertyHelp::SetPropertyValue(holder, cBudget::kPropItemLine, std::vector<uint32>{0});
    cKZPropertyHelp::SetPropertyValue(holder, cBudget::kPropItemCost,
                                      std::vector<int64>{kCivicFireStationUpkeep});
}

// The size here and the model in WriteCivic use the same side and height constants, so the box
// fills the size the exemplar states.
void FillCivicFireStation(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Generated civic fire station"), false);
    record.AddProperty(kBuildingNameProperty, cJXString("Fire station"), false);
    AddFloats(record, kSizeProperty, {kCivicFireStationSide, kCivicFireStationHeight, kCivicFireStationSide});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropValue64,
                                      kCivicFireStationCost);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropStrength, kCivicFireStationStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropEdgeStrength, kCivicFireStationEdgeStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropRadius, kCivicFireStationRadius);
    NameBoxModel(record, kCivicModelGroup, kCivicFireStationModelInstance);
    // Adds the occupant group, lot, icon and description from the menu table. The lookup goes by
    // building type, so it has to be the type this exemplar is written under.
    AddBuildingMenuProperties(record, kCivicFireStationBuildingType);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMViewInputControlQuery::kDialogLayoutProperty,
                                      kQueryDialogLayout);
    AddFireStationBudgetItem(holder);
}

std::vector<LotObject> CivicFireStationLotObjects()
{
    // The product is taken in floats before the halving, so an odd number of cells keeps its true
    // middle: 3 cells give 16 * 3 / 2 = 24 metres.
    const float middle = kCivicCellMetres * kCivicFireStationLotSide / 2;
    std::vector<LotObject> objects{LotObject::Square(
        LotObject::kBuilding, middle, middle, kCivicFireStationSide / 2, kCivicFireStationBuildingType)};
    // One texture for each cell, placed by its centre and half its width. Cell x 1, z 0 has its
    // centre at 24 and 8 metres and so covers 16 to 32 by 0 to 16.
    for (uint8 z = 0; z < kCivicFireStationLotSide; ++z)
        for (uint8 x = 0; x < kCivicFireStationLotSide; ++x)
            objects.push_back(LotObject::Square(LotObject::kLotTexture, (x + 0.5f) * kCivicCellMetres,
                                                (z + 0.5f) * kCivicCellMetres, kCivicCellMetres / 2,
                                                kLotTextureID));
    // Numbered only once the list is complete, the building first and then the textures row by
    // row. A lot of 3 by 3 cells would use ten numbers, 0x0D47B320 to 0x0D47B329, so a larger lot
    // needs more free numbers after the first.
    uint32 instance = kCivicFirstObjectInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    return objects;
}

void FillCivicFireStationLot(cKZResExemplar& record)
{
    // A working copy kept only to turn the settings into properties; the counted pointer holds it
    // until the function ends.
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(kCivicFireStationLotID);
    configuration->SetName(cJXString("Generated civic fire station lot"));
    configuration->SetSize(kCivicFireStationLotSide, kCivicFireStationLotSide);
    configuration->GetLotConfigurationObjectArray() = CivicFireStationLotObjects();
    // Has to come last, since it writes out the ID, name, size and objects set above.
    configuration->SaveToPropertyHolder(record.AsIKZPropertyHolder());
}

} // namespace

bool WriteCivic(cPackageWriter& package, std::string& error)
{
    // The exemplar is written under the building type and the lot under its lot ID, the same
    // constants that the lot's object and the menu table use.
    if (!package.Exemplar({cIKZResExemplar::kType, kCivicExemplarGroup, kCivicFireStationBuildingType},
                          FillCivicFireStation) ||
        !package.Exemplar({cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup,
                           kCivicFireStationLotID},
                          FillCivicFireStationLot))
        return error = "cannot write the civic fire station or its lot", false;
    return WriteBoxModel(package, {kCivicModelGroup, kCivicFireStationModelInstance, kCivicFireStationTexture,
                                   kCivicFireStationBGRA, kCivicFireStationSide, kCivicFireStationHeight}) ||
           (error = "cannot write the civic fire station's model", false);
}
} // namespace GameDataFolder
