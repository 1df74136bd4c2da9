#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"

#include <map>

class cIHBBuffer;
class cIHBString;
class cIHBWin;
class cIKZResExemplar;
class cIKZStringDetokenizer;
class cIVQMWinCatalogView;
class cVQMCatalogItem;

// Build-menu items made from the exemplars of a group: each exemplar that
// carries the menu's property becomes one item, named, described and
// pictured from its own properties, in the order of its sort key.
namespace nVQMUI
{
constexpr uint32 kCatalogMenuProperty = 0x8A2602BA;
constexpr uint32 kCatalogSortProperty = 0x8A2602B9;
constexpr uint32 kCatalogNameKeyProperty = 0x8A416A99;
constexpr uint32 kCatalogNameProperty = 0x899AFBAD;
constexpr uint32 kCatalogDescriptionKeyProperty = 0xCA416AB5;
constexpr uint32 kCatalogDescriptionProperty = 0x8A2602A9;
constexpr uint32 kCatalogIconProperty = 0x8A2602B8;
constexpr uint32 kCatalogItemIDProperty = 0x8A2602BB;
constexpr uint32 kCatalogIconGroup = 0x6A386D26;
constexpr uint32 kCatalogDefaultIcon = 0x144161EC;
constexpr int32 kCatalogDefaultSortKey = 1000;
constexpr uint32 kMaxCatalogIconSide = 4096;

// Items by sort key, each entry holding a reference; equal keys keep the
// order they were added in.
using tCatalogItemList = std::multimap<int64, cJXAutoRefCount<cIVQMCatalogItem>>;

// The item of one exemplar with one reference for the caller, or null when
// the exemplar has no name. The window only converts the icon's magenta
// into its see-through colour.
cVQMCatalogItem* CreateCatalogItemFromExemplar(cIKZResExemplar* exemplar, cIHBWin* window, uint32 itemType,
                                               cIKZStringDetokenizer* detokenizer);
// The detokenizer's method for tokens of ten characters, "D:" or "M:" and a
// property ID in hexadecimal: that property of the exemplar (the holder) as
// a number or a money amount. False when the token is not one of those or
// names no numeric property.
bool PropertyTokenReplacementFunction(const cIHBString& token, cIHBString& text, void* propertyHolder);
// Adds the items of the group's exemplars whose menu property equals the
// menu value and that have the required property (any, when 0).
void CreateCatalogItemList(tCatalogItemList& items, cIVQMWinCatalogView* view, uint32 group, uint32 itemType,
                           uint32 menuValue, uint32 requiredProperty);
// A new, uninitialised catalog view (VQMWinCatalogViews) with one
// reference for the caller, holding those items in order; null when none is
// made.
cIVQMWinCatalogView* CreateCatalogView(uint32 group, uint32 itemType, uint32 menuValue,
                                       uint32 requiredProperty);
// The icon strip of that instance with magenta see-through, or null.
cJXAutoRefCount<cIHBBuffer> LoadCatalogIcon(uint32 instance, cIHBWin* window);
} // namespace nVQMUI
