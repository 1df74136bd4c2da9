/*
 * Gathers catalog items into a multimap ordered by sort key and feeds them to a catalog view, so
 * the view receives them in ascending key order whatever their source. CreateBuildingMenu does
 * this for network, zone and building items and hands the view back to its caller;
 * DoEarnedVehicleCatalogView does it for vehicles and opens the tertiary menu itself. A building
 * passes from its exemplar through group, lot and text checks before its availability is worked
 * out, and falls out at the first that fails. Simulators and managers are fetched through the WL
 * pointers on each call and tested for null. Availability is fixed when the list is built, so a
 * later change shows only in the next list.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/VQMWinCatalogViews.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"
#include "VQMUI/Catalog/cVQMCatalogItem.h"

#include <algorithm>
#include <vector>

// What the build menus list: the buildings of the wanted occupant groups
// and the vehicles the city has earned, described, priced and enabled.

namespace
{
constexpr uint32 kBuildingGroupsProperty = 0xAA1DD396;
constexpr uint32 kLotConfigurationProperty = 0xEA260589;
constexpr uint32 kNameKeyProperty = 0x8A416A99;
constexpr uint32 kNameProperty = 0x899AFBAD;
constexpr uint32 kDescriptionKeyProperty = 0xCA416AB5;
constexpr uint32 kDescriptionProperty = 0x8A2602A9;
constexpr uint32 kExemplarNameProperty = 0x20;
constexpr uint32 kCostProperty = 0x49CAC341;
constexpr uint32 kRewardProperty = 0xEA3209F8;
constexpr uint32 kIconProperty = 0x8A2602B8;
constexpr uint32 kEarnedIconProperty = 0xABE1AF70;
constexpr uint32 kExclusionProperty = 0xEA2E078B;
constexpr uint32 kFerryTypeProperty = 0x0BD86FD3;
constexpr uint32 kSortOrderProperty = 0x8A2602B9;
constexpr uint32 kEarnedVehicleProperty = 0x8BBD735E;
constexpr uint32 kDefaultIcon = 0x144161EC;
constexpr uint32 kExcludedTextGroup = 0x6A231EAA;
constexpr uint32 kExcludedTextInstance = 0x0A765619;
// Category bits 0 to 2: the types of occupant groups 0x1000 to 0x1002.
constexpr uint32 kUnlistedBuildingCategories = 0x7;
// The scripts set bit 1 of a reward's state when its condition is met; bit
// 0 hides it from the menus.
constexpr uint8 kRewardEarned = 0x2;
constexpr uint8 kRewardHidden = 0x1;
// More terminals than this of a ferry type and no more are offered.
constexpr uint32 kMostFerryTerminals = 15;

// Text from the resource the key property names, else the text property,
// else the exemplar's name, as written.
bool ReadMenuItemText(cIKZPropertyHolder* holder, uint32 keyProperty, uint32 textProperty, cIHBString& text)
{
    cHBPersistResourceKey key;
    if (cKZPropertyHelp::GetPropertyValue(holder, keyProperty, key))
    {
        // A key whose text fails to load is no failure yet: control falls through to the text
        // property below.
        cWLString loaded;
        loaded.SetKey({kVQMTextResourceType, key.group, key.instance});
        if (loaded.Load(false, false))
        {
            text = loaded;
            return true;
        }
    }
    return cKZPropertyHelp::GetPropertyValue(holder, textProperty, text) ||
           cKZPropertyHelp::GetPropertyValue(holder, kExemplarNameProperty, text);
}

// A building's text, wherever it is written, with its tokens replaced.
bool ReadBuildingMenuText(cIKZPropertyHolder* holder, uint32 keyProperty, uint32 textProperty,
                          cIHBString& text)
{
    if (!ReadMenuItemText(holder, keyProperty, textProperty, text))
        return false;
    // The text is both source and target, so it is replaced in place. Without a detokenizer the
    // tokens stay as written and the read still counts as a success.
    if (cIKZStringDetokenizer* tokens = WL::spStringDetokenizer)
        tokens->Detokenize(text, text);
    return true;
}

// The type of the fallback decides the type that is read: 0u reads a uint32, int32(0) a signed
// number and false a bool. Changing a fallback's type at a call therefore changes how the property
// is looked up.
template <class tValue> tValue MenuPropertyOr(const cIKZPropertyHolder* holder, uint32 id, tValue fallback)
{
    tValue value = fallback;
    return cKZPropertyHelp::GetPropertyValue(holder, id, value) ? value : fallback;
}

void AppendMenuNote(cIHBString& description, const cIHBString& note)
{
    // The length counts the two line breaks, which leave a blank line between the description and
    // the note.
    description.Append("\n\n", 2);
    description.Append(note);
}

// An empty wanted set matches nothing. For the menus this means that empty groups list no
// building, while empty excluded groups keep none out.
bool HasAnyGroup(const std::vector<uint32>& groups, const std::set<uint32>& wanted)
{
    return std::any_of(groups.begin(), groups.end(), [&](uint32 group) { return wanted.contains(group); });
}

// Whether the building's occupant groups fit the menu.
bool InMenuGroups(const cIKZPropertyHolder* holder, const std::set<uint32>& groups,
                  const std::set<uint32>& excludedGroups)
{
    // A building without the groups property is never listed, and one excluded group outweighs any
    // number of wanted ones.
    std::vector<uint32> buildingGroups;
    return cKZPropertyHelp::GetPropertyValue(holder, kBuildingGroupsProperty, buildingGroups) &&
           HasAnyGroup(buildingGroups, groups) && !HasAnyGroup(buildingGroups, excludedGroups);
}

// Whether a building item is listed, and whether it can be chosen; a reason
// it cannot goes to the end of its description.
struct tMenuAvailability
{
    // Both start true, so a building that is neither excluded, a reward nor a ferry terminal is
    // listed and can be chosen.
    bool shown = true;
    bool enabled = true;
};

tMenuAvailability RewardAvailability(uint32 instance, bool showAllRewards, cIHBString& description)
{
    // A reward starts out disabled and needs a status with the earned bit to be enabled. Without a
    // simulator or a status it is still listed, but greyed and without a note.
    tMenuAvailability availability{true, false};
    cIVQMCivicBuildingSimulator* civic = WL::spCivicBuildingSim;
    const auto* status = civic ? civic->GetConditionalBuildingStatus(instance) : nullptr;
    if (status && (status->state & kRewardEarned))
        availability.enabled = true;
    else if (status)
        AppendMenuNote(description, status->text);
    // The two bits are independent: state 0x2 is listed and enabled, 0x0 is listed but disabled
    // with the status text as its note, and 0x3 is enabled yet not listed.
    availability.shown = !status || !(status->state & kRewardHidden);
    // This comes last because it overrides both flags, the hidden bit included.
    if (showAllRewards)
        availability = {true, true};
    return availability;
}

tMenuAvailability BuildingAvailability(cIKZResExemplar& exemplar, bool showAllRewards,
                                       cIHBString& description)
{
    const cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    cIVQMCivicBuildingSimulator* civic = WL::spCivicBuildingSim;
    uint32 exclusion = 0;
    tMenuAvailability availability;
    cHBPersistResourceKey key;
    // Exclusion is decided first and returns at once, so an excluded building stays listed but
    // disabled even when all rewards are shown.
    if (cKZPropertyHelp::GetPropertyValue(holder, kExclusionProperty, exclusion) && civic &&
        civic->IsBuildingExcluded(exclusion))
    {
        cJXString excluded;
        VQMLoadString(excluded, kExcludedTextGroup, kExcludedTextInstance, WL::spStringDetokenizer);
        AppendMenuNote(description, excluded);
        return {true, false};
    }
    if (MenuPropertyOr(holder, kRewardProperty, false) && exemplar.GetKey(key))
        availability = RewardAvailability(key.instance, showAllRewards, description);
    uint8 ferryType = 0;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    // The limit applies after the reward check and can only take availability away, so showing all
    // rewards does not lift it. A count of 15 still leaves the terminal enabled; 16 disables it.
    if (availability.enabled && traffic &&
        cKZPropertyHelp::GetPropertyValue(holder, kFerryTypeProperty, ferryType) &&
        traffic->GetFerryTerminalCount(cIVQMTrafficSimulator::FerryType(ferryType)) > kMostFerryTerminals)
        availability.enabled = false;
    return availability;
}

// Sort order 2 with cost 500 gives 2 x 65536 + 500 = 131572. The sort order leads as long as costs
// stay below 0x10000; within one order the cheaper item comes first. Widening before the
// multiplication matters, since an order of 40000 would already overflow 32 signed bits.
int64 MenuSortKey(int32 sortOrder, uint32 cost)
{
    return int64(sortOrder) * 0x10000 + int64(cost);
}

cJXAutoRefCount<cIKZResExemplar> ListedBuildingExemplar(cIVQMBuildingDevelopmentSimulator& buildings,
                                                        uint32 type)
{
    cHBPersistResourceKey key;
    // The category test comes before the key lookup, so unlisted buildings cost no exemplar load.
    // Either failure gives null, which the caller skips.
    if (buildings.GetBuildingProfile(type).mCategoryFlags & kUnlistedBuildingCategories ||
        !buildings.GetBuildingKeyFromType(type, key))
        return nullptr;
    return VQMLoadExemplar(key);
}

// Zero is what the caller passes when the building has no lot property, so it counts as unknown.
// Without a lot manager no lot is known and no building gets listed.
bool IsKnownLot(uint32 lotID)
{
    cIVQMLotConfigurationManager* lots = WL::spLotConfigurationManager;
    return lotID != 0 && lots && lots->GetLotConfiguration(lotID);
}
} // namespace

void cVQMViewMenus::AddBuildingsToItemList(uint32, const std::set<uint32>& groups,
                                           const std::set<uint32>& excludedGroups, tCatalogItems& items)
{
    cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim;
    // Without the simulator this stays empty and the loop never runs, which is what allows the
    // loop to dereference the pointer untested.
    std::vector<uint32> types;
    if (buildings)
        buildings->GetAllBuildingTypes(types);
    for (const uint32 type : types)
    {
        const cJXAutoRefCount<cIKZResExemplar> exemplar = ListedBuildingExemplar(*buildings, type);
        cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
        if (!holder || !InMenuGroups(holder, groups, excludedGroups))
            continue;
        const uint32 lotID = MenuPropertyOr(holder, kLotConfigurationProperty, 0u);
        cJXAutoRefCount<cVQMCatalogItem> item(new cVQMCatalogItem);
        // The lot is checked before any text is loaded. Both a name and a description are required
        // here, and text that is found but empty drops the building as well.
        if (!IsKnownLot(lotID) ||
            !ReadBuildingMenuText(holder, kNameKeyProperty, kNameProperty, item->mName) ||
            !ReadBuildingMenuText(holder, kDescriptionKeyProperty, kDescriptionProperty,
                                  item->mDescription) ||
            item->mName.Strlen() == 0 || item->mDescription.Strlen() == 0)
            continue;
        // This must follow the text reads, because it appends its notes to the finished
        // description.
        const tMenuAvailability availability =
            BuildingAvailability(*exemplar, mbShowAllRewards, item->mDescription);
        if (!availability.shown)
            continue;
        const uint32 cost = MenuPropertyOr(holder, kCostProperty, 0u);
        item->mCost = int32(cost);
        // The item carries the lot's ID, not the building type, and matches the lot category set
        // below.
        item->mItemID = lotID;
        item->mItemType = cVQMViewCommands::kLotCategory;
        item->SetEnabled(availability.enabled);
        item->mpIcon =
            nVQMUI::LoadCatalogIcon(MenuPropertyOr(holder, kIconProperty, kDefaultIcon), &mHost.Window());
        // A multimap keeps items with equal keys, in the order they were added, so two buildings
        // of the same order and cost both appear.
        items.emplace(MenuSortKey(MenuPropertyOr(holder, kSortOrderProperty, int32(0)), cost),
                      static_cast<cVQMCatalogItem*>(item));
    }
}

void cVQMViewMenus::AddAutomataToItemList(cIVQMAutomataManager* manager, tCatalogItems& items)
{
    cIVQMCity* city = WL::spCity;
    cIVQMCitySituationManager* situations = city ? city->GetCitySituationManager() : nullptr;
    if (!manager || !situations)
        return;
    for (const cIVQMAutomataManager::tExemplarData& record : manager->GetExemplarData())
    {
        cIKZPropertyHolder* holder = record.exemplar ? record.exemplar->AsIKZPropertyHolder() : nullptr;
        cHBPersistResourceKey key;
        cJXAutoRefCount<cVQMCatalogItem> item(new cVQMCatalogItem);
        // Only the presence of the earned-vehicle property counts; its value is not read. The
        // exemplar's key is needed because its instance becomes the item's ID.
        if (!holder || !holder->HasProperty(kEarnedVehicleProperty) ||
            !ReadMenuItemText(holder, kNameKeyProperty, kNameProperty, item->mName) ||
            item->mName.Strlen() == 0 || !record.exemplar->GetKey(key))
            continue;
        // The result is ignored on purpose of the rule here: unlike a building, a vehicle may go
        // without a description.
        ReadMenuItemText(holder, kDescriptionKeyProperty, kDescriptionProperty, item->mDescription);
        // The icon follows whether the group's situation is available, separately from whether the
        // vehicle is earned. If the chosen property is missing, the default icon is used, not the
        // other property.
        const uint32 iconProperty =
            situations->IsSituationAvailable(record.automataGroup) ? kEarnedIconProperty : kIconProperty;
        item->mpIcon =
            nVQMUI::LoadCatalogIcon(MenuPropertyOr(holder, iconProperty, kDefaultIcon), &mHost.Window());
        // One source building for the automata group is enough to earn the vehicle.
        const bool earned = manager->GetSourceBuildingCountForAutomataGroup(record.automataGroup) != 0;
        // Until earned, the description tells how to earn the vehicle.
        if (earned)
            item->mDescription.FromChar("");
        item->SetEnabled(earned);
        item->mItemID = key.instance;
        item->mItemType = cVQMViewCommands::kEarnedVehicleCategory;
        // Vehicles have no cost, so the bare sort order is the key. These keys are not on the
        // scale of MenuSortKey: order 5 is 5 here but 327680 for a free building.
        items.emplace(int64(MenuPropertyOr(holder, kSortOrderProperty, int32(0))),
                      static_cast<cVQMCatalogItem*>(item));
    }
}

// The network and zone items the game data lists under the menu's
// properties, then the buildings.
cIVQMWinCatalogView* cVQMViewMenus::CreateBuildingMenu(uint32 unused, const std::set<uint32>& groups,
                                                       const std::set<uint32>& excludedGroups,
                                                       uint32 networkMenu, int32 zoneMenu)
{
    constexpr uint32 kMenuItemGroup = 0x2A3858E4;
    cIVQMWinCatalogView* view = VQMWinCatalogViews::Make();
    if (!view)
        return nullptr;
    tCatalogItems items;
    // A network menu of 0, or a zone menu of 0 or less, means that the menu has no such items.
    if (networkMenu != 0)
        nVQMUI::CreateCatalogItemList(items, view, kMenuItemGroup, cVQMViewCommands::kNetworkCategory, 0,
                                      networkMenu);
    if (zoneMenu > 0)
        nVQMUI::CreateCatalogItemList(items, view, kMenuItemGroup, cVQMViewCommands::kZoneCategory, 0,
                                      uint32(zoneMenu));
    AddBuildingsToItemList(unused, groups, excludedGroups, items);
    for (const auto& [key, item] : items)
        view->AddItem(item);
    return view;
}

void cVQMViewMenus::DoEarnedVehicleCatalogView(cIHBWin* button, uint32 buttonID,
                                               cIVQMAutomataManager* manager, CatalogState* state)
{
    constexpr uint32 kEarnedVehicleMenuBase = 0x6BB2E4BC;
    constexpr uint32 kEarnedVehicleFrame = 0x14215EDD;
    // The auto pointer takes over the reference from Make and drops it on return, whether or not
    // the menu opens.
    cJXAutoRefCount<cIVQMWinCatalogView> view;
    *view.AsPPVoidParam() = manager ? VQMWinCatalogViews::Make() : nullptr;
    if (!view)
        return;
    tCatalogItems items;
    AddAutomataToItemList(manager, items);
    for (const auto& [key, item] : items)
        view->AddItem(item);
    // Adding the base gives each button its own menu ID: button 0x10 gives 0x6BB2E4CC. A second
    // press yields the same ID, by which InvokeTertiaryMenu knows to close the open menu instead
    // of opening it again.
    InvokeTertiaryMenu(buttonID + kEarnedVehicleMenuBase, button, buttonID, view, kEarnedVehicleFrame, state);
}

void cVQMViewMenus::ApplyDefaultTerrainBrush(int32 brushType, bool flag)
{
    constexpr int32 kNoDefaultBrush = 7;
    cITRNTerrain* terrain = WL::spTerrain;
    uint32 brush = 0;
    // The value 7 stands for no brush and is ruled out before the cast to the enum. If the terrain
    // is absent or has no exemplar for the brush, no tool is invoked.
    if (brushType != kNoDefaultBrush && terrain &&
        terrain->GetBrushExemplarID(cITRNTerrain::eBrushTypes(brushType), brush))
        mHost.Commands().InvokeLandscapeTool(brush, flag);
}
