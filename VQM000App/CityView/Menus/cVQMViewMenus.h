#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"

#include <map>
#include <set>

class cHBMessage;
class cIVQMAutomataManager;
class cIVQMViewHost;
class cIVQMWinCatalogView;

// The city view's build menus: a secondary menu beside the panel and a
// tertiary one holding a catalog, what the panel's and the menus' buttons
// open or start, and the catalogs of buildings and earned vehicles they
// list. A catalog menu remembers its scroll position and choice in its
// CatalogState for the view's lifetime.
class cVQMViewMenus
{
public:
    struct CatalogState
    {
        int32 scrollPosition = 0;
        uint32 selectedItemID = 0;
    };
    // Sort order x 0x10000 + cost needs more than 32 bits.
    using tCatalogItems = std::multimap<int64, cJXAutoRefCount<cIVQMCatalogItem>>;
    static constexpr uint32 kTertiaryMenuRows = 8;
    static constexpr uint32 kSecondaryMenuRows = 6;
    static constexpr int32 kShortViewHeight = 600;

    explicit cVQMViewMenus(cIVQMViewHost& host) : mHost(host) {}

    static uint32 CatalogMenuRows(int32 itemCount, bool tertiary, int32 viewHeight);
    bool InvokeSecondaryMenu(uint32 layoutInstance, uint32 windowID, cIHBWin* unused, uint32 anchorButtonID);
    bool InvokeTertiaryMenu(uint32 layoutInstance, uint32 windowID, cIHBWin* unused, uint32 anchorButtonID,
                            int32 unusedValue);
    bool InvokeSecondaryMenu(uint32 menuID, cIHBWin* button, uint32 buttonID, cIVQMWinCatalogView* view,
                             uint32 frameImage, CatalogState* state);
    bool InvokeTertiaryMenu(uint32 menuID, cIHBWin* button, uint32 buttonID, cIVQMWinCatalogView* view,
                            uint32 frameImage, CatalogState* state);
    uint32 GetOpenSecondaryMenuID();
    uint32 GetOpenTertiaryMenuID();
    void CloseSecondaryMenu();
    void CloseTertiaryMenu();
    // Escape closes the open menu, one level at a time.
    bool CloseMenuOnEscape(const cHBMessage& preview);

    // A new catalog view with one reference for the caller, or null.
    cIVQMWinCatalogView* CreateBuildingMenu(uint32 unused, const std::set<uint32>& groups,
                                            const std::set<uint32>& excludedGroups, uint32 networkMenu,
                                            int32 zoneMenu);
    void AddBuildingsToItemList(uint32 unused, const std::set<uint32>& groups,
                                const std::set<uint32>& excludedGroups, tCatalogItems& items);
    void AddAutomataToItemList(cIVQMAutomataManager* manager, tCatalogItems& items);
    // Set by a cheat and never cleared: rewards listed and enabled.
    void ShowAllRewards() { mbShowAllRewards = true; }
    bool GetShowAllRewards() const { return mbShowAllRewards; }

    // The menus' buttons, each handed to its menu; false for other buttons.
    bool RunMenuButton(cIHBWin* window, cHBMessage& message);
    void DoLandscapeMenu(cIHBWin* button, cHBMessage& message);
    void DoZoningMenu(cIHBWin* button, cHBMessage& message);
    void DoUtilitiesMenu(cIHBWin* button, cHBMessage& message);
    void DoTransportMenu(cIHBWin* button, cHBMessage& message);
    void DoDisasterCopingMenu(cIHBWin* button, cHBMessage& message);
    void DoVehicleMenu(cIHBWin* button, cHBMessage& message);
    // Building menus opened straight from the panel; false for other buttons.
    bool DoPanelBuildingMenu(cIHBWin* button, uint32 buttonID);
    // The panel's own secondary menus and its signs-and-labels menu.
    bool DoPanelSecondaryMenu(cIHBWin* button, uint32 buttonID);

private:
    static constexpr uint32 kCatalogItemSize = 44;
    static constexpr uint32 kCatalogItemSpacing = 5;
    bool OpenLayoutMenu(uint32 layoutInstance, uint32 windowID, uint32 anchorButtonID, bool tertiary);
    void PrepareLayoutMenu(cIHBWin* menu, uint32 windowID, uint32 anchorButtonID);
    void CloseSecondaryMenuWithout(uint32 buttonID);
    // The catalog of the exemplars of the group that have the menu's
    // property, as a tertiary menu that keeps its state.
    void OpenExemplarCatalog(cIHBWin* button, uint32 buttonID, uint32 group, uint32 category, uint32 menuID,
                             uint32 frameImage);
    // Sizes the catalog's items, sends its picks to the view and gives it a
    // box for its tips; answers the size that shows its rows.
    cJXPoint PrepareCatalog(cIVQMWinCatalogView* view, bool tertiary);
    // A menu frame holding the catalog beside the button, on top and shown.
    cJXAutoRefCount<cIHBWin> OpenCatalogFrame(cIVQMWinCatalogView* view, cIHBWin* button, uint32 buttonID,
                                              uint32 frameImage, const cJXPoint& size, bool tertiary);
    // Restores the catalog's scroll position and choice, and takes the
    // chosen tool up again where the view still shows its level.
    void RestoreCatalogState(cIVQMWinCatalogView* view, const CatalogState& state);
    void OpenBuildingMenu(cIHBWin* button, uint32 buttonID, const std::set<uint32>& groups,
                          const std::set<uint32>& excludedGroups, uint32 networkMenu, int32 zoneMenu,
                          uint32 frameImage, CatalogState* state);
    void DoEarnedVehicleCatalogView(cIHBWin* button, uint32 buttonID, cIVQMAutomataManager* manager,
                                    CatalogState* state);
    void ApplyDefaultTerrainBrush(int32 brushType, bool flag);
    // Asks the street resident for its tool.
    void StartStreetResidentTool();
    void ShowToggle(uint32 buttonID, bool on);
    bool IsToggledOn(uint32 buttonID);

    cIVQMViewHost& mHost;
    // The open menus and the IDs they were opened under (0 when closed).
    cJXAutoRefCount<cIHBWin> mpSecondaryMenu;
    uint32 mSecondaryMenuID = 0;
    cJXAutoRefCount<cIHBWin> mpTertiaryMenu;
    uint32 mTertiaryMenuID = 0;
    CatalogState* mpTertiaryMenuState = nullptr;
    // Each catalog menu's state, by menu ID.
    std::map<uint32, CatalogState> mCatalogStates;
    bool mbShowAllRewards = false;
};
