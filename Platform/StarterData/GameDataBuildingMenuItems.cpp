/*
 * Ties each station in the building menu to the lot it is placed with and the icon it is shown by.
 * One constant table feeds the three functions: BuildingMenuItems hands it out,
 * AddBuildingMenuProperties puts a row into a building's exemplar, and WriteBuildingMenuIcons
 * draws the pictures those exemplars name by instance. Both writing steps have to go into the game
 * data, or an exemplar names an icon that is not there.
 */
#include "Platform/StarterData/GameDataBuildingMenuItems.h"

#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/StarterData/GameDataCatalogItems.h"
#include "Platform/StarterData/GameDataCivic.h"
#include "Platform/StarterData/GameDataEmergency.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataPanelLayouts.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"

#include <algorithm>
#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kLotConfigurationProperty = 0xEA260589;
constexpr uint32 kPoliceRGB = 0x1F3F8A;
constexpr uint32 kFireRGB = 0xB02A1A;
// After the network and zone items' icons.
constexpr uint32 kFirstBuildingIcon = 0x0D47B480;

// The pictures share one group, so each row needs an icon instance of its own: the fire station
// takes 0x0D47B480 and the police station 0x0D47B481.
constexpr sBuildingMenuItem kBuildingMenuItems[] = {
    {kCivicFireStationBuildingType, kFireStationGroup, kCivicFireStationLotID,
     "A fire station: its trucks put out fires in the streets around it", eGlyph::kFire, kFireRGB,
     kFirstBuildingIcon},
    {kPoliceStationBuildingType, kPoliceStationGroup, kPoliceStationLotID,
     "A police station with a helipad: its officers keep the streets around it safe", eGlyph::kPolice,
     kPoliceRGB, kFirstBuildingIcon + 1},
};
} // namespace

std::span<const sBuildingMenuItem> BuildingMenuItems()
{
    // The span points into the constant table, so it stays valid for the whole run.
    return kBuildingMenuItems;
}

void AddBuildingMenuProperties(cKZResExemplar& record, uint32 buildingType)
{
    const auto item = std::ranges::find(kBuildingMenuItems, buildingType, &sBuildingMenuItem::buildingType);
    // A type without a row leaves the record as it was, so a caller need not check first.
    if (item == std::end(kBuildingMenuItems))
        return;
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropOccupantGroups, std::vector<uint32>{item->occupantGroup});
    cKZPropertyHelp::SetPropertyValue(holder, kLotConfigurationProperty, item->lotID);
    cKZPropertyHelp::SetPropertyValue(holder, nVQMUI::kCatalogIconProperty, item->iconInstance);
    record.AddProperty(nVQMUI::kCatalogDescriptionProperty, cJXString(item->description), false);
}

bool WriteBuildingMenuIcons(cPackageWriter& package, std::string& error)
{
    for (const sBuildingMenuItem& item : kBuildingMenuItems)
        if (!package.Picture({kImageType, kCatalogIconGroup, item.iconInstance},
                             CatalogIcon(item.glyph, item.glyphRGB)))
            return error = "cannot write a building menu icon", false;
    return true;
}
} // namespace GameDataFolder
