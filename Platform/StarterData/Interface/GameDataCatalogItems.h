#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"

#include <span>
#include <string>

// The items of the build menus' catalogs, in "Catalogs.dat": the network
// pieces of the transport and utility menus and the zones of the zone
// menus, each an exemplar of the menu items' group that carries the
// property its menu asks for, with a name, a description, an icon strip and
// the item ID the city view starts its tool by; and the frames the menus
// show their catalogs in.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kCatalogPackage = "Catalogs.dat";
constexpr uint32 kCatalogItemGroup = 0x2A3858E4;
using nVQMUI::kCatalogIconGroup;
// Exemplar and icon instances of the items.
constexpr uint32 kCatalogFirstInstance = 0x0D47B400;
constexpr int32 kCatalogIconSide = 44;
// The menus' frame: a strip of the items between two arrow caps, with a
// border of its own colour, and a pointer on its left towards the button
// that opened it.
constexpr int32 kMenuStripWidth = 53;
constexpr int32 kMenuCapHeight = 25;
constexpr uint32 kMenuFrameRGB = 0x2B3A4A;

// The properties that put an item in a menu.
constexpr uint32 kRoadsMenu = 0x4000;
constexpr uint32 kRailMenu = 0x4001;
constexpr uint32 kSubwayMenu = 0x4002;
constexpr uint32 kWaterMenu = 0x4003;
constexpr uint32 kPowerMenu = 0x4004;
constexpr uint32 kHighwaysMenu = 0x4005;
constexpr uint32 kResidentialMenu = 0x8A3F1505;
constexpr uint32 kCommercialMenu = 0x8A3F14DC;
constexpr uint32 kIndustrialMenu = 0x8A3F1502;
constexpr uint32 kGarbageMenu = 0x2A49D7CA;

struct sCatalogItem
{
    const char* name;
    const char* description;
    // The network item or zone type the view starts.
    uint32 itemID;
    int32 sortKey;
    std::span<const uint32> menus;
    eGlyph glyph;
    uint32 glyphRGB;
    // Dots under the picture telling densities apart.
    int32 dots = 0;
};

std::span<const sCatalogItem> CatalogItems();

// A menu item's picture strip in the glyph and colour, with dots in the
// bottom right of every look that tell densities apart.
cJXAutoRefCount<cIHBBuffer> CatalogIcon(eGlyph glyph, uint32 rgb, int32 dots = 0);

// The frame of the menus the panel opens itself, whose pointer is longer.
cJXAutoRefCount<cIHBBuffer> SecondaryMenuFramePicture();

// Writes the items, their icons and the menu frames into the open package;
// false, with the reason in error, when one could not be written.
bool WriteCatalogItems(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
