/*
 * Holds the table of buildings offered in the building menus and applies it in two places. One
 * function adds a row's menu group, lot, icon and description to the building's exemplar, and
 * another draws the rows' icons into a package. Both take the icon's instance ID from the same
 * row, so exemplar and picture match without further bookkeeping. A new building therefore needs
 * one new row here, and both functions must run for it to have its properties and its icon.
 */
#include "Platform/StarterData/Interface/GameDataBuildingMenuItems.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Advisors/GameDataRewards.h"
#include "Platform/StarterData/Buildings/GameDataLandmarks.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Civic/GameDataParks.h"
#include "Platform/StarterData/Civic/GameDataSchools.h"
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"
#include "Platform/StarterData/Transport/GameDataFerry.h"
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
constexpr uint32 kSchoolRGB = 0x8A4A9A;
constexpr uint32 kHealthRGB = 0x2A7A9A;
constexpr uint32 kParkRGB = 0x2A7A2A;
constexpr uint32 kLandmarkRGB = 0x40208A;
constexpr uint32 kRewardRGB = 0xB06010;
// After the network and zone items' icons.
constexpr uint32 kFirstBuildingIcon = 0x0D47B480;
constexpr uint32 kFirstCivicBuildingIcon = 0x0D47BC80;
constexpr uint32 kTransportRGB = 0x2A5A8A;
constexpr uint32 kFirstTransportBuildingIcon = 0x0D4E9800;
constexpr uint32 kPowerPlantRGB = 0x9A5A00;
constexpr uint32 kWaterBuildingRGB = 0x1F4FA0;
constexpr uint32 kFirstUtilityBuildingIcon = 0x0D495080;

// Each row's building type must be unique, since the lookup stops at the first match, and so must
// its icon ID, or two pictures would get the same key. Groups may repeat: both schools share
// kSchoolGroup, which puts them in the same menu. The values follow the field order of
// sBuildingMenuItem: type, group, lot, description, glyph, glyph colour, icon.
constexpr sBuildingMenuItem kBuildingMenuItems[] = {
    {kCivicFireStationBuildingType, kFireStationGroup, kCivicFireStationLotID,
     "A fire station: its trucks put out fires in the streets around it", eGlyph::kFire, kFireRGB,
     kFirstBuildingIcon},
    {kPoliceStationBuildingType, kPoliceStationGroup, kPoliceStationLotID,
     "A police station with a helipad: its officers keep the streets around it safe", eGlyph::kPolice,
     kPoliceRGB, kFirstBuildingIcon + 1},
    {kElementarySchoolBuildingType, kSchoolGroup, kElementarySchoolLotID,
     "An elementary school: its teachers raise the education of the young families around it",
     eGlyph::kSchool, kSchoolRGB, kFirstCivicBuildingIcon},
    {kHighSchoolBuildingType, kSchoolGroup, kHighSchoolLotID,
     "A high school: more desks than an elementary school, for most of a small town", eGlyph::kSchool,
     kSchoolRGB, kFirstCivicBuildingIcon + 1},
    {kClinicBuildingType, kHealthGroup, kClinicLotID,
     "A clinic: its doctors and its ambulance keep the neighbourhood around it healthy", eGlyph::kHealth,
     kHealthRGB, kFirstCivicBuildingIcon + 2},
    {kHospitalBuildingType, kHealthGroup, kHospitalLotID,
     "A hospital: more beds than a clinic, for most of a small town; its ambulance sets out as it opens",
     eGlyph::kHealth, kHealthRGB, kFirstCivicBuildingIcon + 3},
    {kSmallParkBuildingType, kParkGroup, kSmallParkLotID,
     "A small park: a patch of green that makes the streets around it pleasant to live in", eGlyph::kPark,
     kParkRGB, kFirstCivicBuildingIcon + 4},
    {kPlazaBuildingType, kParkGroup, kPlazaLotID,
     "A plaza: a green square on four lots, pleasant further around than a small park", eGlyph::kPark,
     kParkRGB, kFirstCivicBuildingIcon + 5},
    {kClockTowerBuildingType, kLandmarkGroup, kClockTowerLotID,
     "A clock tower: a landmark that draws residents to the land around it", eGlyph::kStar, kLandmarkRGB,
     kFirstCivicBuildingIcon + 6},
    {kTownHallBuildingType, kRewardGroup, kTownHallLotID,
     "A town hall: the residents around it think better of their mayor", eGlyph::kStar, kRewardRGB,
     kFirstCivicBuildingIcon + 7},
    {kAirportStandBuildingType, kAirportMenuGroup, kAirportLotID,
     "An airfield: a runway and a stand for the airplane it hosts, which flies over the city",
     eGlyph::kPlane, kTransportRGB, kFirstTransportBuildingIcon},
    {kFerryTerminalBuildingType, kFerryTerminalMenuGroup, kFerryTerminalLotID,
     "A ferry terminal: placed at the shore with a road beside it, its ferry carries people over the water",
     eGlyph::kShip, kTransportRGB, kFirstTransportBuildingIcon + 1},
    {kCoalPlantBuildingType, kPowerPlantGroup, kCoalPlantLotID,
     "A coal power plant: power for a small town, and smoke over the streets around it", eGlyph::kPowerPlant,
     kPowerPlantRGB, kFirstUtilityBuildingIcon},
    {kWindTurbineBuildingType, kPowerPlantGroup, kWindTurbineLotID,
     "A wind turbine: clean power for a few streets, on a lot of its own", eGlyph::kPowerPlant,
     kPowerPlantRGB, kFirstUtilityBuildingIcon + 1},
    {kWaterPumpBuildingType, kWaterBuildingGroup, kWaterPumpLotID,
     "A water pump: draws fresh water beside a lake or river into the pipes; it needs power", eGlyph::kWater,
     kWaterBuildingRGB, kFirstUtilityBuildingIcon + 2},
    {kWaterTowerBuildingType, kWaterBuildingGroup, kWaterTowerLotID,
     "A water tower: less water than a pump, but anywhere and without power", eGlyph::kWater,
     kWaterBuildingRGB, kFirstUtilityBuildingIcon + 3},
};
} // namespace

// The span refers to the constant table itself, so it stays valid for the whole run of the
// program.
std::span<const sBuildingMenuItem> BuildingMenuItems()
{
    return kBuildingMenuItems;
}

// Call this after the exemplar's own occupant groups have been set, because the menu's group is
// merged into the list found at that moment; setting the groups later would replace the merged
// list.
void AddBuildingMenuProperties(cKZResExemplar& record, uint32 buildingType)
{
    const auto item = std::ranges::find(kBuildingMenuItems, buildingType, &sBuildingMenuItem::buildingType);
    // A type without a row leaves the exemplar untouched, so callers need not check beforehand
    // whether a building is in a menu.
    if (item == std::end(kBuildingMenuItems))
        return;
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The menu's group first, beside the groups the building is of already.
    std::vector<uint32> groups;
    cKZPropertyHelp::GetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropOccupantGroups, groups);
    // The group goes in only when absent, so a second call adds no duplicate. For a police
    // station, a list holding just 0x1001 becomes 0x1500, 0x1001; a list that already has 0x1500
    // keeps its order, even if that group is not first.
    if (std::ranges::find(groups, item->occupantGroup) == groups.end())
        groups.insert(groups.begin(), item->occupantGroup);
    // The list is written back whole, so the groups read above have to be part of it or the
    // building would lose them.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropOccupantGroups, groups);
    // This is the lot that gets placed when the player picks the building, so it must be the ID of
    // a lot made for this same building type.
    cKZPropertyHelp::SetPropertyValue(holder, kLotConfigurationProperty, item->lotID);
    cKZPropertyHelp::SetPropertyValue(holder, nVQMUI::kCatalogIconProperty, item->iconInstance);
    record.AddProperty(nVQMUI::kCatalogDescriptionProperty, cJXString(item->description), false);
}

bool WriteBuildingMenuIcons(cPackageWriter& package, std::string& error)
{
    // The first failure ends the loop, and icons written before it stay in the package. The key
    // uses the row's icon ID, the same number AddBuildingMenuProperties stores in the exemplar.
    for (const sBuildingMenuItem& item : kBuildingMenuItems)
        if (!package.Picture({kImageType, kCatalogIconGroup, item.iconInstance},
                             CatalogIcon(item.glyph, item.glyphRGB)))
            return error = "cannot write a building menu icon", false;
    return true;
}
} // namespace GameDataFolder
