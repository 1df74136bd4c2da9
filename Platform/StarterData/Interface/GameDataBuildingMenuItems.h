#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"

#include <span>
#include <string>

class cKZResExemplar;

// The buildings the panel's building menus list: a building's exemplar
// carries the occupant group its menu asks for, the lot a player places,
// a description and an icon in the catalog icons' group.
namespace GameDataFolder
{
class cPackageWriter;

// The occupant groups the police and fire menus list.
constexpr uint32 kPoliceStationGroup = 0x1500;
constexpr uint32 kFireStationGroup = 0x1502;
// The occupant groups the Schools, Health, Parks, Landmarks and Rewards
// menus list.
constexpr uint32 kSchoolGroup = 0x1503;
constexpr uint32 kHealthGroup = 0x1507;
constexpr uint32 kParkGroup = 0x1006;
constexpr uint32 kLandmarkGroup = 0x150A;
constexpr uint32 kRewardGroup = 0x150B;
// The occupant groups the Airports and Ferries menus list.
constexpr uint32 kAirportMenuGroup = 0x1508;
constexpr uint32 kFerryTerminalMenuGroup = 0x1519;

struct sBuildingMenuItem
{
    uint32 buildingType;
    uint32 occupantGroup;
    uint32 lotID;
    const char* description;
    eGlyph glyph;
    uint32 glyphRGB;
    uint32 iconInstance;
};

std::span<const sBuildingMenuItem> BuildingMenuItems();

// The menu's properties of the building type's entry added to its exemplar,
// its group beside those it has; nothing for a type no menu lists.
void AddBuildingMenuProperties(cKZResExemplar& record, uint32 buildingType);

// The entries' icons into the open package; false, with the reason in
// error, when one could not be written.
bool WriteBuildingMenuIcons(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
