/*
 * Turns the click of a menu button, identified by its ID, into an opened menu or a started tool.
 * RunMenuButton sends the ID to one of the Do... handlers, which look it up in the constant tables
 * above them and pass the row's values to OpenExemplarCatalog, OpenBuildingMenu, the Invoke...
 * calls or the host's commands. Catalogs share mCatalogStates, keyed by menu ID or button ID, so a
 * menu can get the same state again the next time it opens. Toggles inside a menu are set only
 * after the menu has been opened, because they are looked up as children of the host's window.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Window/VQMFindRow.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAdvisors/Residents/cIVQMMyStreetZell.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

// Which panel and menu button opens which menu or starts which tool.

namespace
{
// A menu built from a window layout: the button that opens it, then the layout and the window ID
// handed to InvokeSecondaryMenu. The signs and labels row uses the same fields for
// InvokeTertiaryMenu.
struct tLayoutMenuRow
{
    uint32 button;
    uint32 layout;
    uint32 windowID;
};

// An exemplar catalog: the group its exemplars come from, the category of
// its items and the property that puts an exemplar in it.
struct tCatalogMenuRow
{
    uint32 button;
    // Serves three purposes in OpenExemplarCatalog: the property that selects the exemplars, the
    // ID of the tertiary menu and the key of its state in mCatalogStates.
    uint32 menuID;
    uint32 group;
    uint32 category;
    uint32 frameImage;
};

// A menu of buildings chosen by group. It has no menu ID of its own, since OpenBuildingMenu uses
// the button's ID for that.
struct tBuildingMenuRow
{
    uint32 button;
    // May be empty: button 49 has no groups and passes only network menu 0x4005.
    std::set<uint32> groups;
    // 0 where the row names no network menu.
    uint32 networkMenu;
    // When false, the menu is opened with a null state instead of the one stored under its button.
    // Buttons 0x2B730C5B and 0x6999BF56 share network menu 0x4000, but only the second keeps
    // state.
    bool keepsState;
};

constexpr uint32 kLandscapeFrame = 0x14215ED0;
constexpr uint32 kZoneFrame = 0x14215ED1;
constexpr uint32 kTransportFrame = 0x14215ED2;
constexpr uint32 kUtilitiesFrame = 0x14215ED3;
constexpr uint32 kPanelBuildingFrame = 0x14215ED4;

// Different buttons may lead to one menu: 54 and 0x8A32DDDB have the same layout and window. The
// last two rows share a window ID but differ in layout.
const tLayoutMenuRow kLandscapeLayoutMenus[] = {
    {54, 0xAAA44448, 0xCA35CBED},
    {0x8A32DDDB, 0xAAA44448, 0xCA35CBED},
    {0x8991EE08, 0x09923283, 0x49923239},
    {0x49E95D2B, 0xE9923283, 0x49923239},
};

constexpr uint32 kLandscapeGroup = 0x6A01FC2A;
constexpr uint32 kFloraGroup = 0xE83E0437;
constexpr uint32 kZoneGroup = 0x2A3858E4;
constexpr uint32 kBrush = cVQMViewCommands::kTerrainBrushCategory;

const tCatalogMenuRow kLandscapeCatalogs[] = {
    {0x152231F3, 0xEA33D694, kLandscapeGroup, kBrush, kLandscapeFrame},
    {0x29923215, 0x8A3143B7, kLandscapeGroup, kBrush, kLandscapeFrame},
    {0x6A3D638C, 0x8A3F131B, kLandscapeGroup, kBrush, kLandscapeFrame},
    {0xC99231DA, 0x6A33D682, kLandscapeGroup, kBrush, kLandscapeFrame},
    {0x4A22EA06, 0x8A2602BB, kFloraGroup, cVQMViewCommands::kFloraCategory, kLandscapeFrame},
};

// Each button with the operation number for RunGlobalTerrainTool. The numbers don't follow the
// order of the IDs: 0x0AA44502 runs 5 while 0x0AA44504 runs 3.
const std::pair<uint32, int32> kGlobalTerrainButtons[] = {
    {0x0AA44502, 5}, {0x0AA44503, 6}, {0x0AA44504, 3}, {0x0AA44505, 4}};

// Each button with the brush ID that InvokeLandscapeTool receives.
const std::pair<uint32, uint32> kLandscapeToolButtons[] = {
    {0x4A32DDC7, 0x0A33E37B}, {0xEA32DDBB, 0xEA33E2FD}, {0xEA32DDE5, 0x4A524342}};

const tCatalogMenuRow kZoneCatalogs[] = {
    {0x29920899, 0x8A3F1505, kZoneGroup, cVQMViewCommands::kZoneCategory, kZoneFrame},
    {0xA998AF42, 0x8A3F14DC, kZoneGroup, cVQMViewCommands::kZoneCategory, kZoneFrame},
    {0xC998AF00, 0x8A3F1502, kZoneGroup, cVQMViewCommands::kZoneCategory, kZoneFrame}};

const tBuildingMenuRow kTransportMenus[] = {
    {41, {0x1300}, 0x4001, true},    {49, {}, 0x4005, true},         {0x299237BF, {0x130A}, 0x4002, true},
    {0x2B730C5B, {}, 0x4000, false}, {0x6999BF56, {}, 0x4000, true}, {0xA99234A6, {0x1519}, 0, true},
    {0xE99234B3, {0x1508}, 0, true},
};

// Secondary menus the panel opens from a layout, and the tertiary menu of
// signs and labels.
const tLayoutMenuRow kPanelSecondaryMenus[] = {
    {0x6991EE42, 0x899302FC, 0x0992FD17}, {0xE991EE2F, 0x4992F764, 0xE992F711},
    {0xA994824D, 0xE99237FF, 0xC99237A0}, {0x0991EE39, 0xC9930681, 0x699306ED},
    {0x0991EE13, 0xE9949936, 0x69923479}, {0xA9ED5617, 0xAA356502, 0xCA35CBED},
};
constexpr uint32 kDayNightMenuButton = 0xA9ED5617;
constexpr tLayoutMenuRow kSignsAndLabelsMenu{0xAB9537B7, 0xCB95403E, 0xAB954023};
constexpr uint32 kSignsAndLabelsToggle = 0xEB9541EB;
constexpr uint32 kDisastersMenuButton = 0x69B9324A;
constexpr uint32 kDisastersMenuID = 0x4A2B2FE2;
constexpr uint32 kDisastersFrame = 0x8A2564A2;
// The disasters' catalog: their exemplars, each listed by its name text.
constexpr uint32 kDisasterTuningGroup = 0x29B6C670;
// Takes the place that menuID has in the other catalogs. Here the property and the menu ID differ,
// so this catalog can't go through OpenExemplarCatalog, which uses one value for both.
constexpr uint32 kDisasterNameProperty = 0x8A416A99;
constexpr uint32 kNextDisasterButton = 0x0992FD36;

const tBuildingMenuRow kPanelBuildingMenus[] = {
    {3, {0x1006}, 0, true},
    {52, {0x150B}, 0, false},
    {55, {0x1500, 0x1501}, 0, true},
    {56, {0x1502}, 0, true},
    {66, {0x1503, 0x1504, 0x1505, 0x1506}, 0, true},
    {0x09930709, {0x150A}, 0, true},
    {0x89DD5405, {0x1507}, 0, true},
};

// Each button with its dispatch type. 0 is a real type, used by button 51, so a lookup must be
// tested for null and not for a zero value.
const std::pair<uint32, uint32> kDispatchButtons[] = {
    {51, 0}, {0x69A30679, 1}, {0x4BFC8C2F, 6}, {0x6BFC8C55, 5}};

// Works on any table whose rows have a button field. Callers take a null result to mean that the
// table has no such button.
template <class tRows> auto FindMenuRow(const tRows& rows, uint32 button)
{
    return VQMFindRow(rows, button, [](const auto& row) { return row.button; });
}

// The value paired with the button, or null.
template <class tPairs> auto FindMenuPair(const tPairs& pairs, uint32 button)
{
    // The result points into the table itself, so it must not outlive it. That matters for
    // DoVehicleMenu, whose table is local to the call.
    const auto* pair = VQMFindRow(pairs, button, [](const auto& row) { return row.first; });
    return pair ? &pair->second : nullptr;
}

// The clicked button's ID travels in the message's second data field.
uint32 MenuButtonID(const cHBMessage& message)
{
    return uint32(message.mData2);
}
} // namespace

// Looks for the button in the routes first, then in the two panel tables. The result says whether
// the button belongs to a menu here, not whether anything opened: a routed button gives true
// whatever its handler does. A button that is found nowhere gives false.
bool cVQMViewMenus::RunMenuButton(cIHBWin* window, cHBMessage& message)
{
    using tMenu = void (cVQMViewMenus::*)(cIHBWin*, cHBMessage&);
    struct tMenuRoute
    {
        std::initializer_list<uint32> buttons;
        tMenu menu;
    };
    // Being static, the table is built once, and the arrays behind its initializer lists live as
    // long as it does. A button added to a handler's own table also needs its ID here, or the
    // handler isn't reached through this method.
    static const tMenuRoute kMenuRoutes[] = {
        {{41, 49, 0x299237BF, 0x2B730C5B, 0x2B79E398, 0x6999BF56, 0xA99234A6, 0xE99234B3, 0xEA6E379D},
         &cVQMViewMenus::DoTransportMenu},
        {{48, 0x29920899, 0xA998AF42, 0xC998AF00}, &cVQMViewMenus::DoZoningMenu},
        {{50, 53, 57, 64}, &cVQMViewMenus::DoUtilitiesMenu},
        {{1, 51, 0x0992FD36, 0x09DE87AE, 0x4BFC8C2F, 0x69A30679, 0x6BFC8C55, 0xE9DE87A7},
         &cVQMViewMenus::DoDisasterCopingMenu},
        {{54, 0x0A32DDD2, 0x0AA44502, 0x0AA44503, 0x0AA44504, 0x0AA44505, 0x152231F3, 0x29923215, 0x49E95D2B,
          0x4A22EA06, 0x4A32DDC7, 0x4A551A6B, 0x6A3D638C, 0x8991EE08, 0x899231E6, 0x8A32DDDB, 0xC99231DA,
          0xEA32DDBB, 0xEA32DDE5},
         &cVQMViewMenus::DoLandscapeMenu},
        {{0xABB27A7A, 0xABB27B91, 0xEBF9E342, 0xEBFAC717, 0xEBFAC718, 0xEBFAC719, 0xEBFAC720},
         &cVQMViewMenus::DoVehicleMenu},
    };
    const auto button = uint32(message.mData2);
    for (const tMenuRoute& route : kMenuRoutes)
        if (std::ranges::find(route.buttons, button) != route.buttons.end())
        {
            (this->*route.menu)(window, message);
            return true;
        }
    // The second lookup runs only if the first finds no row, so a button opens at most one of the
    // two kinds.
    return DoPanelBuildingMenu(window, button) || DoPanelSecondaryMenu(window, button);
}

// When the menu is already open, the view stays null and InvokeTertiaryMenu is still called, which
// lets the click act on the open menu. State is kept by menu ID: button 0x4A22EA06 uses the entry
// for 0x8A2602BB.
void cVQMViewMenus::OpenExemplarCatalog(cIHBWin* button, uint32 buttonID, uint32 group, uint32 category,
                                        uint32 menuID, uint32 frameImage)
{
    cJXAutoRefCount<cIVQMWinCatalogView> view;
    // A tertiary menu open under this ID closes on its button without a new
    // catalog.
    if (GetOpenTertiaryMenuID() != menuID)
        *view.AsPPVoidParam() = nVQMUI::CreateCatalogView(group, category, 0, menuID);
    InvokeTertiaryMenu(menuID, button, buttonID, view, frameImage, &mCatalogStates[menuID]);
}

// Makes its view on every call, whether or not the menu is open, and uses the button's ID as the
// menu ID. The state may be null for a menu that keeps none.
void cVQMViewMenus::OpenBuildingMenu(cIHBWin* button, uint32 buttonID, const std::set<uint32>& groups,
                                     const std::set<uint32>& excludedGroups, uint32 networkMenu,
                                     int32 zoneMenu, uint32 frameImage, CatalogState* state)
{
    cJXAutoRefCount<cIVQMWinCatalogView> view;
    *view.AsPPVoidParam() = CreateBuildingMenu(0, groups, excludedGroups, networkMenu, zoneMenu);
    InvokeTertiaryMenu(buttonID, button, buttonID, view, frameImage, state);
}

// Tries the tables and single buttons in turn and acts on the first match. For example, 0xC99231DA
// has no layout row and no terrain operation, but the catalog table gives menu 0x6A33D682 with the
// brush category.
void cVQMViewMenus::DoLandscapeMenu(cIHBWin* button, cHBMessage& message)
{
    constexpr uint32 kFreeBrushButton = 0x899231E6;
    constexpr int32 kDefaultBrushType = 6;
    constexpr uint32 kReconcileEdgesButton = 0x4A551A6B;
    const uint32 id = MenuButtonID(message);
    if (const tLayoutMenuRow* menu = FindMenuRow(kLandscapeLayoutMenus, id))
        InvokeSecondaryMenu(menu->layout, menu->windowID, button, id);
    else if (id == 0x0A32DDD2 || id == kFreeBrushButton)
    {
        // Both buttons apply brush type 6; the flag is true only for 0x899231E6. The tertiary menu
        // is closed first, as neither button has a catalog to show.
        CloseTertiaryMenu();
        ApplyDefaultTerrainBrush(kDefaultBrushType, id == kFreeBrushButton);
    }
    else if (const int32* operation = FindMenuPair(kGlobalTerrainButtons, id))
        mHost.Commands().RunGlobalTerrainTool(*operation);
    else if (const tCatalogMenuRow* catalog = FindMenuRow(kLandscapeCatalogs, id))
        OpenExemplarCatalog(button, id, catalog->group, catalog->category, catalog->menuID,
                            catalog->frameImage);
    else if (const uint32* brush = FindMenuPair(kLandscapeToolButtons, id))
    {
        // These tools have no catalog, so one left open by another button is closed before the
        // tool starts.
        CloseTertiaryMenu();
        mHost.Commands().InvokeLandscapeTool(*brush, false);
    }
    else if (id == kReconcileEdgesButton)
    {
        CloseSecondaryMenu();
        // Without a terrain the click only closes the menu.
        if (cITRNTerrain* terrain = WL::Terrain())
            terrain->ReconcileEdgesWithNeighboringCities(true, true, true);
    }
}

// Button 48 starts the zoning tool with 0 directly and opens no catalog, while the buttons in
// kZoneCatalogs open one each.
void cVQMViewMenus::DoZoningMenu(cIHBWin* button, cHBMessage& message)
{
    const uint32 id = MenuButtonID(message);
    if (id == 48)
        mHost.Commands().InvokeZoningTool(0);
    else if (id == 0x0991EE13)
        InvokeSecondaryMenu(0xE9949936, 0x69923479, button, id);
    else if (const tCatalogMenuRow* catalog = FindMenuRow(kZoneCatalogs, id))
        OpenExemplarCatalog(button, id, catalog->group, catalog->category, catalog->menuID,
                            catalog->frameImage);
}

// Button 50 starts a network tool, and the other three open building menus that differ in groups,
// exclusions and extra menus. Button 64 is the only one to pass a zone menu; it lists group 0x1402
// and leaves out 0x1401.
void cVQMViewMenus::DoUtilitiesMenu(cIHBWin* button, cHBMessage& message)
{
    constexpr uint32 kWaterGroup = 0x1400;
    constexpr uint32 kPowerGroup = 0x1401;
    constexpr uint32 kWasteGroup = 0x1402;
    constexpr uint32 kBannedIncinerators = 0x6A650FFE;
    constexpr uint32 kIncineratorBanOrdinance = 0xE0D0722E;
    constexpr uint32 kPowerLineNetwork = 5;
    const uint32 id = MenuButtonID(message);
    CatalogState* state = &mCatalogStates[id];
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    if (id == 50)
    {
        CloseTertiaryMenu();
        mHost.Commands().StartNetworkTool(kPowerLineNetwork);
    }
    else if (id == 53)
    {
        // Group 0x1402 is excluded every time, and 0x6A650FFE joins it only while the ordinance is
        // on. If there is no ordinance simulator, the ordinance counts as off.
        std::set<uint32> excluded{kWasteGroup};
        if (ordinances && ordinances->IsOrdinanceOn(kIncineratorBanOrdinance))
            excluded.insert(kBannedIncinerators);
        OpenBuildingMenu(button, id, {kWaterGroup}, excluded, 0x4003, 0, kUtilitiesFrame, state);
    }
    else if (id == 57)
        OpenBuildingMenu(button, id, {kPowerGroup}, {}, 0x4004, 0, kUtilitiesFrame, state);
    else if (id == 64)
        OpenBuildingMenu(button, id, {kWasteGroup}, {kPowerGroup}, 0, 0x2A49D7CA, kUtilitiesFrame, state);
}

// A button without a row in kTransportMenus still opens a menu, with no groups, network menu 0 and
// no state. Button 41 has a row and opens group 0x1300 with network menu 0x4001.
void cVQMViewMenus::DoTransportMenu(cIHBWin* button, cHBMessage& message)
{
    const uint32 id = MenuButtonID(message);
    const tBuildingMenuRow* menu = FindMenuRow(kTransportMenus, id);
    // The row must be tested before keepsState is read, because routed buttons such as 0xEA6E379D
    // have none.
    CatalogState* state = menu && menu->keepsState ? &mCatalogStates[id] : nullptr;
    OpenBuildingMenu(button, id, menu ? menu->groups : std::set<uint32>{}, {}, menu ? menu->networkMenu : 0,
                     0, kTransportFrame, state);
}

// Returning false without touching any menu is what lets RunMenuButton go on to the secondary
// menus.
bool cVQMViewMenus::DoPanelBuildingMenu(cIHBWin* button, uint32 buttonID)
{
    const tBuildingMenuRow* menu = FindMenuRow(kPanelBuildingMenus, buttonID);
    if (!menu)
        return false;
    OpenBuildingMenu(button, buttonID, menu->groups, {}, 0, 0, kPanelBuildingFrame,
                     menu->keepsState ? &mCatalogStates[buttonID] : nullptr);
    return true;
}

// The last lookup for a button. Table rows need no code of their own, whereas the signs and
// disasters menus take other calls and have a branch each.
bool cVQMViewMenus::DoPanelSecondaryMenu(cIHBWin* button, uint32 buttonID)
{
    if (const tLayoutMenuRow* menu = FindMenuRow(kPanelSecondaryMenus, buttonID))
    {
        InvokeSecondaryMenu(menu->layout, menu->windowID, button, buttonID);
        // The update follows InvokeSecondaryMenu so that it comes once the menu with this button's
        // layout has been requested.
        if (buttonID == kDayNightMenuButton)
            mHost.Panel().UpdateDayNightButtons();
    }
    else if (buttonID == kSignsAndLabelsMenu.button)
    {
        InvokeTertiaryMenu(kSignsAndLabelsMenu.layout, kSignsAndLabelsMenu.windowID, button, buttonID, 0);
        cIVQMPropDeveloper* developer = WL::spPropDeveloper;
        // Must follow the opening of the menu, since ShowToggle does nothing for a button it can't
        // find. Without a prop developer the toggle shows off.
        ShowToggle(kSignsAndLabelsToggle, developer && developer->AreSignsAndLabelsVisible());
    }
    else if (buttonID == kDisastersMenuButton)
    {
        // A new view is made on each click, with no test for an open menu. Its state is stored
        // under the menu ID, not the button's.
        cJXAutoRefCount<cIVQMWinCatalogView> view;
        *view.AsPPVoidParam() = nVQMUI::CreateCatalogView(
            kDisasterTuningGroup, cVQMViewCommands::kDisasterCategory, 0, kDisasterNameProperty);
        InvokeSecondaryMenu(kDisastersMenuID, button, buttonID, view, kDisastersFrame,
                            &mCatalogStates[kDisastersMenuID]);
    }
    else
        return false;
    return true;
}

// Going to the next disaster needs the disaster layer and does nothing without it. Button 1 opens
// a menu, and the dispatch buttons start a tool with their type: 0x4BFC8C2F gives 6.
void cVQMViewMenus::DoDisasterCopingMenu(cIHBWin* button, cHBMessage& message)
{
    const uint32 id = MenuButtonID(message);
    if (id == kNextDisasterButton)
    {
        if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
            layer->GoToNextDisaster();
    }
    else if (id == 1)
        InvokeTertiaryMenu(0x09DE3002, 0x09DE8798, button, 1, 0);
    else if (const uint32* dispatchType = FindMenuPair(kDispatchButtons, id))
        mHost.Commands().StartDispatchTool(*dispatchType);
}

void cVQMViewMenus::DoVehicleMenu(cIHBWin* button, cHBMessage& message)
{
    constexpr uint32 kStreetResidentButton = 0xEBF9E342;
    constexpr uint32 kSituationIndicatorButton = 0xEBFAC720;
    // Built anew on each click, so it holds the managers as they are now. A lookup yields a
    // pointer to the entry, which tells an unknown button apart from a known one whose manager is
    // null.
    const std::pair<uint32, cIVQMAutomataManager*> earnedVehicles[] = {{0xEBFAC717, WL::spVehicleManager},
                                                                       {0xEBFAC718, WL::spAircraftManager},
                                                                       {0xEBFAC719, WL::spWatercraftManager}};
    const uint32 id = MenuButtonID(message);
    cIVQMCity* city = WL::spCity;
    // Null without a city; the situation toggle is then neither updated nor obeyed, but the menu
    // still opens.
    cIVQMCitySituationManager* situations = city ? city->GetCitySituationManager() : nullptr;
    if (id == 0xABB27A7A)
    {
        InvokeSecondaryMenu(0x6BB27447, 0x8BB27C12, button, id);
        if (situations)
            ShowToggle(kSituationIndicatorButton, situations->GetCSIVisible());
    }
    else if (cIVQMAutomataManager* const* manager = FindMenuPair(earnedVehicles, id))
        DoEarnedVehicleCatalogView(button, id, *manager, &mCatalogStates[id]);
    else if (id == kSituationIndicatorButton && situations)
        situations->SetCSIVisible(IsToggledOn(kSituationIndicatorButton));
    else if (id == kStreetResidentButton)
        StartStreetResidentTool();
}

// The street resident is the advisor system's advisor 30.
void cVQMViewMenus::StartStreetResidentTool()
{
    constexpr int32 kStreetResidentAdvisor = 30;
    cIVQMAdvisorSystem* advisors = WL::spAdvisorSystem;
    // Each step depends on the one before: the system, its advisor, then the interface asked of
    // that advisor. If one is lacking, the click has no effect.
    cIVQMAdvisor* advisor = advisors ? advisors->GetAdvisor(kStreetResidentAdvisor) : nullptr;
    cJXAutoRefCount<cIVQMMyStreetZell> streetResident;
    if (advisor && advisor->QueryInterface(cIVQMMyStreetZell::kIID, streetResident.AsPPVoidParam()) &&
        streetResident)
        streetResident->CreateMyStreetZellTool();
}

// Searches the host window's children at every depth. A button that isn't there is passed over, so
// the menu holding it must be open first.
void cVQMViewMenus::ShowToggle(uint32 buttonID, bool on)
{
    cJXAutoRefCount<cIHBWinBtn> toggle;
    if (mHost.Window().GetChildAsRecursive(buttonID, cIHBWinBtn::kIID, toggle.AsPPVoidParam()))
        on ? toggle->ToggleOn() : toggle->ToggleOff();
}

// A missing button reads as off, just like one that is switched off.
bool cVQMViewMenus::IsToggledOn(uint32 buttonID)
{
    cJXAutoRefCount<cIHBWinBtn> toggle;
    return mHost.Window().GetChildAsRecursive(buttonID, cIHBWinBtn::kIID, toggle.AsPPVoidParam()) &&
           toggle->IsOn();
}
