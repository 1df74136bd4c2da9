/*
 * Turns a category and an item from the menus into a running tool, a terrain operation or a
 * driving situation. InvokeCatalogItemCommand closes a menu when asked, then StartCatalogItem
 * picks the starter by category. Lots and networks must first pass RequireEstablishedCity, zoning
 * makes that check inside InvokeZoningTool, and terrain, disasters and flora start without it.
 * Tools go to the host's tool stack and replace what was there. Earned vehicles bypass the stack:
 * their item is looked up in the automata managers and the group found goes to the city's
 * situation manager.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlNetworkIntxTool.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlFlora.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQMAutomata/Catalog/AutomataExemplarTypes.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

namespace
{
// Rows are matched on the exact item and their type is handed to StartNetworkTool; item 49, for
// one, starts type 2.
struct NetworkCatalogItem
{
    uint32 mItem;
    uint32 mNetworkType;
};

constexpr NetworkCatalogItem kNetworkCatalogItems[] = {
    {0x8C329937, 0},  {41, 1},          {49, 2},          {0xEA6E379D, 3}, {0x2992F72C, 4},
    {50, 5},          {0x2B730C5B, 6},  {0x299237BF, 7},  {0x2B79E398, 8}, {0x4BE099DE, 9},
    {0x0BE099C1, 10}, {0x2BE099A9, 11}, {0x0BE0998F, 12},
};

// Items with this upper half name a prebuilt intersection by their lower half.
constexpr uint32 kIntersectionItemHalf = 0x6A47;
constexpr uint32 kHighestZoneItem = 15;

// The automata group of the exemplar with the instance, the last manager's
// match winning; 0 for none.
uint32 EarnedVehicleGroup(uint32 item)
{
    // Zero doubles as the answer for no match, so StartEarnedVehicle treats a group numbered 0 as
    // not found.
    uint32 group = 0;
    for (cIVQMAutomataManager* manager :
         {WL::spVehicleManager, WL::spAircraftManager, WL::spWatercraftManager})
    {
        if (!manager)
            continue;
        for (const cIVQMAutomataManager::tExemplarData& data : manager->GetExemplarData())
        {
            cHBPersistResourceKey key;
            // The instance alone is compared, not the key's type or group. GetKey fills the key,
            // so its success is tested first.
            if (data.exemplar && data.exemplar->GetKey(key) && key.instance == item)
            {
                group = data.automataGroup;
                // This leaves the inner loop alone. The next manager is still searched, so an
                // instance known to both the vehicle and the watercraft manager yields the
                // watercraft group.
                break;
            }
        }
    }
    return group;
}
} // namespace

// The menus pass a category and an item. Closing a menu first keeps the
// cursor free for the tool the item starts.
bool cVQMViewCommands::InvokeCatalogItemCommand(uint32 category, uint32 item, bool close)
{
    // The category is not validated before closing, so an unknown one also closes the tertiary
    // menu. PlaceLotItem passes false and leaves the menus as they are.
    if (close && category == kGlobalTerrainCategory)
        mHost.Menus().CloseSecondaryMenu();
    else if (close)
        mHost.Menus().CloseTertiaryMenu();
    return StartCatalogItem(category, item);
}

// True means that the category is known, not that a tool started: a refused city check or an
// unlisted item still answers true.
bool cVQMViewCommands::StartCatalogItem(uint32 category, uint32 item)
{
    switch (category)
    {
    case kTerrainBrushCategory:
    case kFreeTerrainBrushCategory:
        InvokeLandscapeTool(item, category == kTerrainBrushCategory);
        return true;
    case kDisasterCategory:
        InvokeDisaster(item);
        return true;
    case kZoneCategory:
        // Item 15 is passed on, while 16 is dropped before InvokeZoningTool would cast it to a
        // zone type.
        if (item <= kHighestZoneItem)
            InvokeZoningTool(item);
        return true;
    case kNetworkCategory:
        // The intersections depend on this check, since StartNetworkItem installs their tool
        // without one of its own.
        if (RequireEstablishedCity())
            StartNetworkItem(item);
        return true;
    case kLotCategory:
        if (RequireEstablishedCity())
            StartLotPlacement(item);
        return true;
    case kGlobalTerrainCategory:
        // The item is the operation's own number, 0 to 7 in RunGlobalTerrainTool.
        RunGlobalTerrainTool(int32(item));
        return true;
    case kFloraCategory:
        mHost.ToolStack().Install(new cVQMViewInputControlFlora(item), cIVQMView3DWin::kReplaceAllControls);
        return true;
    case kEarnedVehicleCategory:
        StartEarnedVehicle(item);
        return true;
    default:
        return false;
    }
}

// The earned vehicle's driving situation, or a joyride in it.
void cVQMViewCommands::StartEarnedVehicle(uint32 item)
{
    const uint32 group = EarnedVehicleGroup(item);
    // An item that no manager knows starts nothing and leaves the menu open.
    if (group == 0)
        return;
    mHost.Menus().CloseTertiaryMenu();
    cIVQMCity* city = WL::spCity;
    // Without a city the manager is null and the request is dropped, though the menu has closed by
    // then.
    if (cIVQMCitySituationManager* situations = city ? city->GetCitySituationManager() : nullptr)
        situations->InitiateSituationByAutomataGroup(group, true, true);
}

void cVQMViewCommands::StartNetworkItem(uint32 item)
{
    for (const NetworkCatalogItem& network : kNetworkCatalogItems)
        if (network.mItem == item)
            return StartNetworkTool(network.mNetworkType);
    // Reached when the table has no such item. For 0x6A470012 the upper half is 0x6A47, so the
    // tool gets 0x12.
    if (item >> 16 == kIntersectionItemHalf)
        mHost.ToolStack().Install(new cVQMViewInputControlNetworkIntxTool(item & 0xFFFF),
                                  cIVQMView3DWin::kReplaceAllControls);
}

void cVQMViewCommands::StartLotPlacement(uint32 item)
{
    // The counted reference keeps the tool alive for the preview call even if the stack does not
    // hold on to it.
    cJXAutoRefCount<cIVQMViewInputControl> tool(new cVQMViewInputControlPlaceLot(0, item, 0, false));
    mHost.ToolStack().SetCurrent(tool, cIVQMView3DWin::kReplaceAllControls);
    ShowPlacementPreview(tool);
}

// The preview shows at once when the cursor is over the view.
void cVQMViewCommands::ShowPlacementPreview(cIVQMViewInputControl* tool)
{
    cIHBWinMgr* manager = mHost.Window().GetWindowManager();
    int32 screenX = 0, screenY = 0, x = 0, y = 0;
    // The order matters: the screen position must be filled before the window under it is asked
    // for. Another window lying over the view stops the preview.
    if (!manager || !manager->GetCursorScreenPosition(screenX, screenY) ||
        manager->GetWindowFromPoint(screenX, screenY) != static_cast<cIHBWin*>(&mHost.Window()) ||
        !manager->GetCursorRelativePosition(&mHost.Window(), x, y))
        return;
    // The move is sent to the tool only while it is on top of the stack, so one that did not
    // become current gets no mouse input.
    if (mHost.ToolStack().Current() == tool)
        tool->OnMouseMove(x, y, 0);
}
