#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBCommandParameterSet;
class cIHBString;
class cIVQMViewInputControl;
class cIVQMViewHost;
class cJXAutoMsg2Notification;

// The city view's commands and cheat codes with their tables, and what
// they, the catalog items and the menus start: the tools, the terrain's
// global operations, the obliteration of the city and the contour overlay.
class cVQMViewCommands
{
public:
    static constexpr uint32 kCommandCount = 104;
    static constexpr uint32 kCheatCount = 13;
    static constexpr uint32 kReleaseCheatCount = 10;
    static constexpr uint32 kGridToggleMessage = 0x277A9364;
    static constexpr uint32 kErosionRequestMessage = 0x470BD214;
    // The catalog items' categories.
    static constexpr uint32 kTerrainBrushCategory = 0x4A2B2462;
    static constexpr uint32 kFreeTerrainBrushCategory = 0x8A313C52;
    static constexpr uint32 kDisasterCategory = 0x4A2B2464;
    static constexpr uint32 kZoneCategory = 0x4A2B2466;
    static constexpr uint32 kNetworkCategory = 0x4A2B2467;
    static constexpr uint32 kLotCategory = 0x6A2B245F;
    static constexpr uint32 kGlobalTerrainCategory = 0x6A5AC478;
    static constexpr uint32 kFloraCategory = 0xEA5AD08D;
    static constexpr uint32 kEarnedVehicleCategory = 0x0BB2E43E;

    explicit cVQMViewCommands(cIVQMViewHost& host) : mHost(host) {}

    void EnterCommandSubscriptions(cJXAutoMsg2Notification& subscriptions);
    void RegisterCommands(bool enable);
    void RegisterCheats(bool enable);
    // The status goes into the output set's status parameter.
    bool ProcessCommand(uint32 command, cIHBCommandParameterSet& in, cIHBCommandParameterSet& out);
    bool ProcessCheatCode(uint32 cheatID, const cIHBString& commandLine);
    bool InvokeCatalogItemCommand(uint32 category, uint32 item, bool fromMenu);

    // What commands, catalog items and cheats start.
    void InvokeZoningTool(uint32 zoneType);
    void InvokeDisaster(uint32 disasterID);
    void InvokeLandscapeTool(uint32 brush, bool free);
    void RunGlobalTerrainTool(int32 operation);
    void StartNetworkTool(uint32 networkType);
    void StartDispatchTool(uint32 dispatchType);
    void ChangeTerrainType();
    void ObliterateCity();
    // The new state of the height-contour overlay.
    bool ToggleContourDisplay();
    bool IsContourDisplayOn() const { return mbContourDisplay; }
    bool IsAnimationSteppingEnabled() const { return mbAnimationSteppingEnabled; }
    bool GetTerrainQueryEnabled() const { return mbTerrainQueryEnabled; }
    static bool IsCityEstablished();
    // Tools of an established city tell the player why they do not start
    // before it is.
    bool RequireEstablishedCity();

private:
    // Command handlers by concern; each answers whether it knew the ID.
    bool RunToolCommand(uint32 command, cIHBCommandParameterSet& in);
    bool RunViewCommand(uint32 command);
    bool RunGameCommand(uint32 command, cIHBCommandParameterSet& in, cIHBCommandParameterSet& out);
    bool RunQuitGame(cIHBCommandParameterSet& in, cIHBCommandParameterSet& out);
    void PushUnstackedTool(uint32 toolID);
    void PlaceLotItem(uint32 item);
    bool StartCatalogItem(uint32 category, uint32 item);
    void StartNetworkItem(uint32 item);
    void StartEarnedVehicle(uint32 item);
    void StartLotPlacement(uint32 item);
    void ShowPlacementPreview(cIVQMViewInputControl* tool);
    void PlayGlobalTerrainSound();
    void CancelToolsOrMenus();
    void ToggleSignsAndLabels();
    void CentreOnCursor();
    void OpenVideoPreferences();
    void OpenSnapshotAlbum();
    bool ProcessSizeOfCheat(const char* argument);
    bool ProcessRenderPropCheat(int32 argumentCount, const char* name, const char* value);
    void ReplaceViewFilterForCheat(bool invertGroup5001);

    cIVQMViewHost& mHost;
    // Set by cheats and never cleared.
    bool mbTerrainQueryEnabled = false;
    bool mbAnimationSteppingEnabled = false;
    bool mbContourDisplay = false;
    static constexpr uint32 kNoContourOverlay = 0xFFFFFFFF;
    uint32 mContourOverlay = kNoContourOverlay;
};
