#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The buildings of the generated data folder: a package of building
// exemplars (exemplar type 2, a building type being the exemplar's
// instance) for every building that grows on a zone (the table of
// GameDataGrownBuildings.h), a foundation (type 17), a lot retaining wall
// (type 21) and the developers (type 4) that grow them with the demands
// (type 3) they follow, with the tract developer's tuning of the styles
// they grow in, so that a new city has a catalogue to grow from and
// growth developers to grow it. Every grown building needs power, and from
// medium density on water too.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kBuildingPackage = "Buildings.dat";
constexpr uint32 kBuildingExemplarGroup = 0x0D47B000;
// What a building exemplar is, its name and its size in metres.
constexpr uint32 kBuildingExemplarType = 2;
constexpr uint32 kBuildingNameProperty = 0x899AFBAD;
constexpr uint32 kSizeProperty = 0x27812810;
// The first grown buildings: a low density house (residence, wealth 1), a
// shop (services, wealth 1), a factory (the first industry, farmed on
// resource industry zones) and works (dirty industry, which grows on light
// and heavy industry zones). Every grown building is of one family.
constexpr uint32 kHouseBuildingType = 0x0D47B001;
constexpr uint32 kShopBuildingType = 0x0D47B002;
constexpr uint32 kFactoryBuildingType = 0x0D47B003;
constexpr uint32 kWorksBuildingType = 0x0D47B004;
constexpr uint32 kBuildingTypeCount = 29;
// Their purposes; all but the works are of the lowest wealth, and dirty
// industry is of the middle one.
constexpr uint8 kHousePurpose = 1;
constexpr uint8 kShopPurpose = 2;
constexpr uint8 kFactoryPurpose = 5;
constexpr uint8 kWorksPurpose = 6;
constexpr uint8 kBuildingWealth = 1;
constexpr uint8 kWorksWealth = 2;
constexpr uint32 kBuildingFamily = 0x0D47B0F0;
// Light and heavy industry grows a block only around an anchor building, a
// building of this occupant group, which the first of the block must be:
// every industrial building but the farm is one.
constexpr uint32 kAnchorOccupantGroup = 0x3000;
constexpr uint32 kHouseCapacity = 12;
// The building styles the city grows in, the style panel's four: every
// grown residence, shop and office is of all of them, so that the town grows
// on whichever the player keeps. The tract developer's tuning puts them all
// in force and turns to the next style every kYearsBetweenStyleChanges years.
constexpr uint32 kBuildingStyles[] = {0x2000, 0x2001, 0x2002, 0x2003};
constexpr uint8 kFirstStyledPurpose = 1;
constexpr uint8 kLastStyledPurpose = 3;
constexpr int32 kYearsBetweenStyleChanges = 40;
// Each drawn as a plain box of a colour (BGRA) of its own that neither the
// ground, the zones nor the folder's vehicles come near: a blue house, a
// violet shop, a teal factory and bright green works. The other grown
// buildings' models and textures follow in the same group.
constexpr uint32 kBuildingModelGroup = 0x0D47B040;
constexpr uint32 kHouseModelInstance = 0x0D47B041;
constexpr uint32 kShopModelInstance = 0x0D47B042;
constexpr uint32 kFactoryModelInstance = 0x0D47B043;
constexpr uint32 kWorksModelInstance = 0x0D47B044;
constexpr uint32 kHouseTexture = 0x0D47B051;
constexpr uint32 kShopTexture = 0x0D47B052;
constexpr uint32 kFactoryTexture = 0x0D47B053;
constexpr uint32 kWorksTexture = 0x0D47B054;
constexpr uint32 kHouseBGRA = 0xFF3050D0;
constexpr uint32 kShopBGRA = 0xFF9040E0;
constexpr uint32 kFactoryBGRA = 0xFF20A080;
constexpr uint32 kWorksBGRA = 0xFF20F050;
constexpr uint32 kFoundationType = 0x0D47B010;
constexpr float kFoundationMaxHeight = 8.0f;
constexpr uint32 kRetainingWallType = 0x0D47B020;
// One developer per developer type of the grown buildings, at consecutive
// instances in the order the buildings' table first names them: the
// house's, the shop's, the factory's and the works' first.
constexpr uint32 kFirstDeveloperInstance = 0x0D47B030;
constexpr uint32 kDeveloperCount = 12;
constexpr uint8 kDeveloperTractSize = 4;
constexpr int32 kDeveloperThreshold = 60;
// A lot of a higher growth stage than a cap needs what the cap names: every
// grown building needs power, buildings above low density (stage 4 and up)
// water and fire cover, high density (stage 7) a park nearby too.
constexpr uint8 kDeveloperPowerSupplyCap = 0;
constexpr uint8 kDeveloperWaterSupplyCap = 3;
constexpr uint8 kDeveloperFireCoverageCap = 3;
constexpr uint8 kDeveloperParkCap = 6;
// Each developer follows the demand of its own type, offset as the active
// demand is, which starts at kDeveloperDemand within plus or minus
// kDeveloperDemandRange.
constexpr uint32 kActiveDemandOffset = 0x20000;
constexpr int32 kDeveloperDemand = 500;
constexpr int32 kDeveloperDemandRange = 2000;
// The occupants of every building but the house each give a job to a
// resident of the building's wealth, through the demand of their type plus
// this offset.
constexpr uint32 kJobsDemandOffset = 1;

// A building going up stands in a construction site's scaffold, whose
// sides, planks and girders each have a texture of one colour (BGRA) at
// every zoom.
constexpr uint32 kScaffoldSideBGRA = 0xFFD0C8B0;
constexpr uint32 kScaffoldPlankBGRA = 0xFF9C8C64;
constexpr uint32 kScaffoldGirderBGRA = 0xFF607080;

// Writes the exemplars, the models and the scaffold's textures into the
// open package; false, with the reason in error, when one could not be
// written.
bool WriteBuildings(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
