#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQMUI/Advice/cIVQMWinAlertBorder.h"
#include "VQMUI/Advice/cVQMNewsTickerWinProc.h"
#include "VQMUI/Budget/cVQMBudgetUIWinProc.h"
#include "VQMUI/Budget/cVQMGraphsViewWinProc.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"
#include "VQMUI/Panels/cVQMBuildingSelectWinProc.h"
#include "VQMUI/Residents/cVQMMyZellWinProc.h"
#include "VQMUI/Screens/cVQMProgressScreen.h"

#include <deque>
#include <map>
#include <set>
#include <vector>

class cIHBBuffer;
class cIHBMessage2;
class cIHBMessage2Standard;
class cIHBPersistDBSegment;
class cJXVariant;
class cIVQMDBSegmentIStream;
class cIVQMSimulator;
class cIVQMAnimationTickManager;
class cIVQM24HourClock;
class cIVQMAutomataManager;
class cIVQMCatalogItem;
class cIVQMWinCatalogView;
class cIVQMOccupantFilter;
class cQ3DCamera;
class cVQMCameraControl;
class cVQMRealisticOccupantFilter;
class cVQMAdvisorPopupTracker;

// The window in which the open city is seen and played. It lives from the
// application's start to its end; cities are set up in it and taken down
// under it. It keeps the tool stack and the persistent controls and routes
// the player's input to them; the city's view components (camera, camera
// control, renderer, animation ticks) are handed to it by the city set-up.
class cVQMView3DWin : public cIVQMView3DWin,
                      public cIHBMessageTarget2,
                      public cIHBWinMessageFilter,
                      public cHBWin
{
public:
    static constexpr uint32 kWindowID = 0x9A47B417;
    static constexpr uint32 kDefaultCursorID = 0xC16C4E1B;
    static constexpr uint32 kChangeInputControlMessage = 0x09C8B8EA;
    static constexpr uint32 kViewFilterChangingMessage = 0x06CDB65A;
    static constexpr uint32 kViewFilterChangedMessage = 0x06CDB65B;
    static constexpr uint32 kViewLevelChangingMessage = 0xC6CDBF1A;
    static constexpr uint32 kViewLevelChangedMessage = 0xC6CDBF1B;
    static constexpr uint32 kGlobalEffectTriggerMessage = 0xAA375FE8;
    static constexpr uint32 kCatalogItemCommand = 0x49D993D4;
    static constexpr uint32 kHTMLLinkMessage = 0xE4A85D91;
    static constexpr uint32 kAnimationRecorderID = 0xA802B4EB;
    // Modifier bits that keep a right click from centring the view.
    static constexpr uint32 kNoCentringModifiers = 0x7;
    // Marks a character offered as a key.
    static constexpr uint32 kCharacterKeyFlag = 0x20000000;
    // A right press that the mouse left by this many pixels is a drag.
    static constexpr int32 kRightDragDistance = 4;
    static constexpr float kLongestFrameSeconds = 0.5f;

    cVQMView3DWin();

    // One window for the application's city-view slot, with the caller's
    // reference.
    static cIHBWin* Create();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIHBWin* AsIHBWin() override { return this; }
    cIVQM3DRender* GetRenderer() override { return mpRenderer; }
    cVQMModelMaker* GetModelMaker() override { return mpModelMaker; }
    cIVQMViewManager* GetViewManager() override;
    bool ProcessCommand(uint32 command, cIHBCommandParameterSet& in, cIHBCommandParameterSet& out) override;

    bool SetZoom(int zoom) override;
    bool ZoomIn() override;
    bool ZoomOut() override;
    bool SetZoomLimits(int lowest, int highest) override;
    bool CanZoomIn() override;
    bool CanZoomOut() override;
    bool SetRotation(int rotation) override;
    bool RotateLeft() override;
    bool RotateRight() override;
    bool SetZoomAndRotation(int zoom, int rotation) override;

    bool GetCurrentViewFilterInfo(cVQMViewFilterInformation& info) override;
    bool SetCurrentViewFilterInfo(cVQMViewFilterInformation& info) override;
    bool GetCurrentViewLevelInfo(cVQMViewLevelInformation& info) override;
    bool SetCurrentViewLevelInfo(cVQMViewLevelInformation& info) override;
    uint32 GetCurrentViewLevel() override { return mCurrentViewLevel; }
    bool SetCurrentViewLevel(uint32 level) override;

    cIVQMViewInputControl* GetCurrentViewInputControl() override;
    bool SetCurrentViewInputControl(cIVQMViewInputControl* control, int operation) override;
    bool RemoveCurrentViewInputControl(bool quiet) override;
    bool RemoveAllViewInputControls(bool quiet) override;
    bool AddPersistentViewInputControl(cIVQMViewInputControl* control) override;
    bool RemovePersistentViewInputControl(cIVQMViewInputControl* control) override;
    bool RemoveAllPersistentViewInputControls() override;

    cIHBWinKeyAccelerator* GetKeyAccelerator() override { return mpKeyAccelerator; }
    bool SetKeyAccelerator(cIHBWinKeyAccelerator* accelerator) override;

    void SetScrolling(bool on, float angle, float speed) override;
    bool ScrollStop() override;
    void KillKeyboardScrolling() override;

    bool PickTerrain(int x, int y, float* point, bool flag) override;
    bool PickOccupant(int x, int y, cIVQMOccupant*& out) override;
    void DisplayTerrainPickDebugString(int, int) override {}
    bool GetTerrainQueryEnabled() override { return mbTerrainQueryEnabled; }

    void SetCursorText(uint32 key, uint32 priority, const cIHBString* title, const cIHBString* text,
                       CursorTextIcon icon) override;
    void ClearCursorText(uint32 key) override;
    void SetCostIndicator(uint32 cost) override;
    void SetCostIndicator(uint32 cost, uint32 required) override;
    void ClearCostIndicator(bool fade) override;
    void SetErrorReportString(const char*) override {}

    bool GetGlobalEffectTriggerState(uint32 trigger) override;
    void AssertGlobalEffectTrigger(uint32 trigger) override;
    void RetractGlobalEffectTrigger(uint32 trigger) override;

    cVQMCoverageRadiusEffectHelper* GetCoverageHelper() override { return &mCoverageHelper; }
    void SetCursorTextPosition3D(const cQ3DVector3& point) override;

    uint32 GetLastSelectedBuilding() override { return mLastSelectedBuilding; }
    uint32 GetLastSelectedLot() override { return mLastSelectedLot; }
    void SetLastSelectedBuilding(uint32 building) override { mLastSelectedBuilding = building; }
    void SetLastSelectedLot(uint32 lot) override { mLastSelectedLot = lot; }

    void MinimizeUI(bool minimise) override;
    bool ShowMissionStatusPanel(uint32 layoutInstance) override;
    void HideMissionStatusPanel() override;
    void UpdateMissionStatusPanel() override;
    void CloseSecondaryMenu() override;
    void CloseTertiaryMenu() override;

    void GetZoomAndRotation(int& zoom, int& rotation) override;
    bool DoQueryDialog(cIVQMOccupant* occupant) override;

    // Other windows' messages (the game interface's panels).
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;
    bool HBOnCommand(uint32 id, uint64 value) override;
    bool HBPaint() override;
    bool DoMessage(cIHBMessage2* message) override;
    bool HBOnCharacter(char character) override;
    // Keys arrive as unhandled-key messages instead.
    bool HBOnKeyDown(uint32, uint32) override { return false; }
    bool HBOnKeyUp(uint32, uint32) override { return false; }
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;
    bool HBOnMouseExit(cIHBWin* to) override;

    bool ProcessKeyDown(uint32 key, uint32 modifiers);
    bool ProcessKeyUp(uint32 key, uint32 modifiers);
    bool ProcessCheatCode(uint32 cheatID, const cIHBString& commandLine);
    bool SendViewInputControlChangeMessage(cIVQMViewInputControl* oldControl,
                                           cIVQMViewInputControl* newControl);
    bool AddWinAnimationRecorder(bool on);
    bool CreateProgressScreen(bool mode);
    bool InvokeCatalogItemCommand(uint32 category, uint32 item, bool fromMenu);
    // The city set-up hands the view its components; null clears one.
    void SetViewComponents(cQ3DCamera* camera, cVQMCameraControl* cameraControl, cIVQM3DRender* renderer,
                           cIVQMAnimationTickManager* tickManager);
    void SetViewLive(bool live) { mbViewLive = live; }
    bool IsViewLive() const { return mbViewLive; }
    void SetCityInitialising(bool initialising) { mbCityInitialising = initialising; }
    // Waits until pop-up dialogs are safe; at most one message per type.
    void DeferMessage(cIHBMessage2* message);
    float GetLastFrameSeconds() const { return mLastFrameSeconds; }
    size_t GetDeferredMessageCount() const { return mDeferredMessages.size(); }

    // Scrolling: the keyboard scroll commands set a direction per axis (-1,
    // 0 or +1); the mouse at the window's edge sets another.
    void SetKeyboardScrollDirection(int32 x, int32 z);
    bool IsScrolling() const { return mbScrolling; }
    float GetScrollSpeed() const { return mScrollSpeed; }
    float GetScrollAngle() const { return mScrollAngle; }
    bool IsHiddenPauseActive() const { return mbHiddenPauseActive; }
    void DoTemporarySimHiddenResume();
    static constexpr uint32 kScrollBeganMessage = 0xCAD61E00;
    static constexpr uint32 kScrollEndedMessage = 0xEAD61E16;
    static constexpr uint64 kHiddenPauseMilliseconds = 2000;

    // One cursor text per key, highest priority first; only the first is
    // shown.
    struct CursorTextInfo
    {
        uint32 key = 0;
        uint32 priority = 0;
        cJXString title;
        cJXString text;
        CursorTextIcon icon{};
    };
    // The record shown, or null when the box is hidden.
    const CursorTextInfo* GetShownCursorText() const
    {
        return mCursorTexts.empty() ? nullptr : &mCursorTexts.front();
    }

    // The cost label that follows the cursor: its buffer and the bitmap
    // window showing it, made at the first city's set-up.
    cIHBBuffer* GetCostIndicatorBuffer() const { return mpCostIndicatorBuffer; }
    cIHBWin* GetCostIndicatorWindow() const { return mpCostIndicatorWindow; }
    // The box beside the cursor that shows the first cursor text; the build
    // menus' boxes take its picture and bounds. Made with the interface;
    // null before, or when no boxes are made.
    void CreateCalloutBox();
    void RemoveCalloutBox();
    cIVQMWinCalloutBox* GetCalloutBox() const { return mpCalloutBox; }

    // The city's set-up in the view: components made once and kept for
    // later cities, then the interface around the view.
    bool DoPreCityInit();
    bool DoPostCityInit();
    void AimAtTheNewGround(cVQMCameraControl& control);
    void DoCityEstablished();
    void DoCityObliterated();
    void UpdateCityName();
    const cJXString& GetCityNameCaption() const { return mCityName; }
    // The view's own record in the city's save.
    bool DoSave(cIHBPersistDBSegment* segment);
    bool DoLoad(cIHBPersistDBSegment* segment, const cJXVariant* variant);
    bool IsNewCity() const { return mbNewCity; }
    bool IsCityInitialising() const { return mbCityInitialising; }
    // The string of the progress screen's caption while the city comes up.
    uint32 GetProgressCaptionID() const { return mbNewCity ? kNewCityCaptionID : kLoadedCityCaptionID; }
    cIVQMSimulator* GetSimulator() const { return mpSimulator; }
    cQ3DCamera* GetCamera() const { return mpCamera; }
    cIVQMOccupantFilter* GetViewFilter() const { return mpViewFilter; }
    cIVQMAnimationTickManager* GetAnimationTickManager() const { return mpAnimationTickManager; }
    uint32 GetGlobalEffectTriggerCount(uint32 trigger) const;

    static constexpr uint32 kProgressCaptionGroup = 0x6A231EAA;
    static constexpr uint32 kNewCityCaptionID = 0xAA76563A;
    static constexpr uint32 kLoadedCityCaptionID = 0xAA765647;

    // The city's and the view's own message types, before the commands.
    static uint32 CityMessageSubscriptionCount();

    // What commands, catalog items and cheats start.
    void InvokeZoningTool(uint32 zoneType);
    void InvokeDisaster(uint32 disasterID);
    void InvokeLandscapeTool(uint32 brush, bool free);
    void RunGlobalTerrainTool(int32 operation);
    void ChangeTerrainType();
    void ObliterateCity();
    // The new state of the height-contour overlay.
    bool ToggleContourDisplay();
    bool IsContourDisplayOn() const { return mbContourDisplay; }
    // Sets a bool, int or float render property by name; an empty value
    // inverts a bool. False when no property has the name.
    bool SetRenderProperties(const cIHBString& name, const cIHBString& value);
    static bool SetRenderPropertiesStatic(const cJXString& name, const cJXString& value, void* view);
    bool IsAnimationSteppingEnabled() const { return mbAnimationSteppingEnabled; }
    bool GetShowAllRewards() const { return mbShowAllRewards; }
    int32 GetKeyboardScrollDirectionX() const { return mKeyboardDirectionX; }
    int32 GetKeyboardScrollDirectionZ() const { return mKeyboardDirectionZ; }

    // Build menus: a secondary menu beside the panel and a tertiary one
    // holding a catalog; a catalog menu remembers its scroll position and
    // choice in its CatalogState for the view's lifetime.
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
    static uint32 CatalogMenuRows(int32 itemCount, bool tertiary, int32 viewHeight);
    bool InvokeSecondaryMenu(uint32 layoutInstance, uint32 windowID, cIHBWin* unused, uint32 anchorButtonID);
    bool InvokeTertiaryMenu(uint32 layoutInstance, uint32 windowID, cIHBWin* unused, uint32 anchorButtonID,
                            int32 unusedValue);
    bool InvokeSecondaryMenu(uint32 menuID, cIHBWin* button, uint32 buttonID, cIVQMWinCatalogView* view,
                             uint32 frameImage, CatalogState* state);
    bool InvokeTertiaryMenu(uint32 menuID, cIHBWin* button, uint32 buttonID, cIVQMWinCatalogView* view,
                            uint32 frameImage, CatalogState* state);
    // A new catalog view with one reference for the caller, or null.
    cIVQMWinCatalogView* CreateBuildingMenu(uint32 unused, const std::set<uint32>& groups,
                                            const std::set<uint32>& excludedGroups, uint32 networkMenu,
                                            int32 zoneMenu);
    void AddBuildingsToItemList(uint32 unused, const std::set<uint32>& groups,
                                const std::set<uint32>& excludedGroups, tCatalogItems& items);
    void AddAutomataToItemList(cIVQMAutomataManager* manager, tCatalogItems& items);
    void DoLandscapeMenu(cIHBWin* button, cHBMessage& message);
    void DoZoningMenu(cIHBWin* button, cHBMessage& message);
    void DoUtilitiesMenu(cIHBWin* button, cHBMessage& message);
    void DoTransportMenu(cIHBWin* button, cHBMessage& message);
    void DoDisasterCopingMenu(cIHBWin* button, cHBMessage& message);
    void DoVehicleMenu(cIHBWin* button, cHBMessage& message);
    // Asks the street resident for its tool.
    void StartStreetResidentTool();
    // Building menus opened straight from the panel; false for other buttons.
    bool DoPanelBuildingMenu(cIHBWin* button, uint32 buttonID);
    // The panel's own secondary menus and its signs-and-labels menu.
    bool DoPanelSecondaryMenu(cIHBWin* button, uint32 buttonID);
    void DoEarnedVehicleCatalogView(cIHBWin* button, uint32 buttonID, cIVQMAutomataManager* manager,
                                    CatalogState* state);
    void ApplyDefaultTerrainBrush(int32 brushType, bool flag);

    static constexpr uint32 kGridToggleMessage = 0x277A9364;
    static constexpr uint32 kErosionRequestMessage = 0x470BD214;
    static constexpr uint32 kRenderPropertiesChangedMessage = 0xC9F775BB;
    static constexpr uint32 kTerrainBrushCategory = 0x4A2B2462;
    static constexpr uint32 kFreeTerrainBrushCategory = 0x8A313C52;
    static constexpr uint32 kDisasterCategory = 0x4A2B2464;
    static constexpr uint32 kZoneCategory = 0x4A2B2466;
    static constexpr uint32 kNetworkCategory = 0x4A2B2467;
    static constexpr uint32 kLotCategory = 0x6A2B245F;
    static constexpr uint32 kGlobalTerrainCategory = 0x6A5AC478;
    static constexpr uint32 kFloraCategory = 0xEA5AD08D;
    static constexpr uint32 kEarnedVehicleCategory = 0x0BB2E43E;

    // The control panel around the view: four tabs over five panels (the
    // god tab serves panel 0 before the city is established and panel 4
    // after), and the mayor panel's sub-panels.
    static constexpr int32 kNoPanel = -1;
    static constexpr uint32 kPanelCount = 5;
    // The panels the tabs and the mayor's status area share.
    static constexpr uint32 kMayorPanel = 1;
    static constexpr uint32 kResidentPanel = 2;
    // The sixth sub-panel of the mayor's panel, which its own button closes.
    static constexpr uint32 kSixthSubPanelID = 0x6A64E3C0;
    static constexpr uint32 kControlPanelID = 0x0987B48F;
    static constexpr uint32 kRestoreButtonID = 67;
    static constexpr uint32 kCompassID = 0xEA8CAD14;
    static constexpr uint32 kMissionStatusPanelID = 0x10000006;
    void ShowPanel(uint32 index);
    void HidePanel(uint32 index);
    void DoPanelCommandGUI(uint32 command);
    // 0 closes every sub-panel.
    void ShowMayorSubPanel(uint32 id);
    void DoDayNightMenu(uint32 buttonID);
    void UpdateDayNightButtons();
    void ApplySavedDayNightMode(cIVQM24HourClock& clock);
    bool DoEstablishCityDialog();
    void ShowEstablishmentOnPanel(bool established);
    void HideEstablishedGodPanel();
    int32 GetCurrentPanel() const { return mCurrentPanel; }
    cIHBWin* GetControlPanel() const { return mpControlPanel; }
    cIHBWin* GetRestoreButton() const { return mpRestoreButton; }
    cIHBWin* GetMissionStatusPanel() const { return mpMissionStatusPanel; }
    bool IsMayorPanelShown() const { return mbMayorPanelShown; }
    bool IsResidentPanelShown() const { return mbResidentPanelShown; }

    // Messages to the player, from the game's texts (English built in when a
    // text is missing): why a tool did not start, that the city was saved.
    // They show beside the cursor and on the panel's message line, and go
    // after a few seconds.
    static constexpr uint32 kCityNotEstablishedText = 0x4A62C1E5;
    static constexpr uint32 kCitySavedText = 0x2A56CE36;
    static constexpr uint32 kPlayerMessageLineID = 0x4A62C1E6;
    static constexpr uint32 kPlayerMessageKey = 0x4A62C1E7;
    void ShowPlayerMessage(uint32 textInstance);
    void ClearPlayerMessage();
    const cJXString& GetPlayerMessage() const { return mPlayerMessage; }

    static constexpr uint32 kCommandCount = 104;
    static constexpr uint32 kCheatCount = 13;
    static constexpr uint32 kReleaseCheatCount = 10;

protected:
    ~cVQMView3DWin() override;

private:
    using tControlList = std::vector<cJXAutoRefCount<cIVQMViewInputControl>>;

    void EnterCommandSubscriptions();
    // Command handlers by concern; each answers whether it knew the ID.
    bool RunToolCommand(uint32 command, cIHBCommandParameterSet& in);
    bool RunViewCommand(uint32 command);
    bool RunGameCommand(uint32 command, cIHBCommandParameterSet& in, cIHBCommandParameterSet& out);
    bool RunScrollCommand(uint32 command);
    bool RunQuitGame(cIHBCommandParameterSet& in, cIHBCommandParameterSet& out);
    void InstallTool(cIVQMViewInputControl* tool, int operation);
    void PushUnstackedTool(uint32 toolID);
    static bool IsCityEstablished();
    bool RequireEstablishedCity();
    void AgePlayerMessage(float seconds);
    void StartNetworkTool(uint32 networkType);
    void StartDispatchTool(uint32 dispatchType);
    void PlaceLotItem(uint32 item);
    bool StartCatalogItem(uint32 category, uint32 item);
    void StartNetworkItem(uint32 item);
    void StartLotPlacement(uint32 item);
    void ShowPlacementPreview(cIVQMViewInputControl* tool);
    void PlayGlobalTerrainSound();
    void CancelToolsOrMenus();
    static constexpr uint32 kCatalogItemSize = 44;
    static constexpr uint32 kCatalogItemSpacing = 5;
    bool OpenLayoutMenu(uint32 layoutInstance, uint32 windowID, uint32 anchorButtonID, bool tertiary);
    void PrepareLayoutMenu(cIHBWin* menu, uint32 windowID, uint32 anchorButtonID);
    void CloseSecondaryMenuWithout(uint32 buttonID);
    bool CloseMenuOnEscape(const cHBMessage& preview);
    // The catalog of the exemplars of the group that have the menu's
    // property, as a tertiary menu that keeps its state.
    void OpenExemplarCatalog(cIHBWin* button, uint32 buttonID, uint32 group, uint32 category, uint32 menuID,
                             uint32 frameImage);
    void ShowToggle(uint32 buttonID, bool on);
    bool IsToggledOn(uint32 buttonID);
    // Sizes the catalog's items, sends its picks here and gives it a box for
    // its tips; answers the size that shows its rows.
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
    void ToggleSignsAndLabels();
    void CentreOnCursor();
    bool ProcessSizeOfCheat(const char* argument);
    bool ProcessRenderPropCheat(int32 argumentCount, const char* name, const char* value);
    void ReplaceViewFilterForCheat(bool invertGroup5001);
    void EnterCityMessageSubscriptions();
    void HandleCityMessage(cIHBMessage2Standard& message);
    void HandleStatusMessage(cIHBMessage2Standard& message);
    void HandleLoadSaveMessage(cIHBMessage2Standard& message);
    void DoCityClosing();
    void HandleProgressTextMessage(cIHBMessage2Standard& message);
    void HandlePauseMessage(cIHBMessage2Standard& message);
    static bool IsRenderingSnapshot();
    void HandleViewChangeMessage(bool rotatedOrZoomed);
    void HandleFundsBelowMinimum(cIHBMessage2Standard& message);
    void ShowDisasterUnderWay(bool underWay);
    void RegisterCommands(bool enable);
    void RegisterCheats(bool enable);
    void ShowDefaultCursor();
    void ShowControlCursor(cIVQMViewInputControl* control);
    void TakeDownViewComponents();
    cVQMCameraControl* CameraControl();

    // Walks; each returns whether a control consumed the event.
    template <class Handler> bool OfferPersistentUntilConsumed(Handler handler);
    template <class Handler> bool OfferPersistentToAll(Handler handler);
    template <class Handler> bool OfferStackUntilConsumed(Handler handler);
    template <class Handler> bool OfferPersistentThenStack(Handler handler);
    template <class Handler> bool OfferStackThenAllPersistent(Handler handler);
    bool FilterTutorialClick(int32& x, int32& y, int mode);
    bool IsEdgeScrollingAllowed();
    void CentreViewAt(int32 x, int32 y);
    void PushCityScrollControl(int32 x, int32 y);
    void UpdateCursorTextPositions(int32 x, int32 y);
    void UpdateCostIndicator(float seconds);
    void RecalcScrollVelocity();
    void EdgeScrollAt(int32 x, int32 y, bool allowed);
    void AdvanceScrolling(float seconds);
    void HandleAdviceLinkMessage(const cHBMessage& message);
    void OpenBudgetPage(uint32 page);
    bool HandleUnhandledKey(const cHBMessage& notice);
    bool RunAccelerator(const cHBMessage& key, bool down);
    bool HandleCheatCodeMessage(const cHBMessage& message);
    bool HandleHTMLLinkMessage(const cHBMessage& message);
    void PaintFrame(float seconds);
    void RepostDeferredMessage();

    struct tViewRecord;
    bool ReadViewRecord(cIVQMDBSegmentIStream& stream, tViewRecord& record);
    // Everything shown: inactive lots' textures, group 5001 and all props.
    static cJXAutoRefCount<cVQMRealisticOccupantFilter> MakeRealisticFilter();
    void SetUpRenderer(int32 width, int32 height);
    // Steps into the game interface and status displays; they do nothing
    // until those are built.
    bool AddBackgroundImageToRenderer();
    void SetProgressCaption();
    void ReleaseProgressScreen();
    void OpenVideoPreferences();
    void OpenSnapshotAlbum();
    void OfferTipOfTheDay();
    void UpdateProgressMessage();
    void ReadTunableValues();
    void AddGUI();
    void UpdateBudget();
    void AddCitySituationsControl();
    void SetProgressText(uint32 caption, const cIHBString& text);
    void Update24HourClock(uint32 hour, uint32 minute);
    void Update24HourClockHover();
    void UpdateRatingArrows(cIHBWin* statusArea, int32 row);
    void UpdateAmbientLightLevel();
    void UpdateSpeedButtons();
    void ShowCityStatus();
    void UpdateSimulationClock();
    void UpdatePopulation();
    void UpdateMayorRatingBar();
    void UpdateZoomButtons();
    void UpdatePauseButton();
    void UpdateAlertBorder();
    void UpdateMissionProgress(cIHBUnknown* situation, uint32 progress);
    uint32 GetOpenSecondaryMenuID();
    uint32 GetOpenTertiaryMenuID();
    void DoBudgetFailure();
    void DoTemporarySimHiddenPause();
    void RemoveGUI();
    cJXAutoRefCount<cIHBWin> CreateGUIWindow(uint32 layoutInstance, uint32 id);
    void CreateControlPanel();
    void CreateRestoreButton();
    void CreatePanels();
    void CreateResidentPanel(cIHBWinGen* panel);
    void CreateNewsTicker();
    void CreateMayorSubPanels();
    void CreateAlertBorder();
    void ShowPanelWindows(uint32 index, bool show);
    void ShowNewsTicker(bool show);
    void ShowSubPanelWindow(cIHBWin& window, bool show);
    bool AnyPanelFlagSet() const { return mbMayorPanelShown || mbResidentPanelShown || mbPanel4Shown; }
    bool HandleButtonActivated(cIHBWin* window, cHBMessage& message);
    bool RunSubPanelButton(uint32 buttonID);
    void CloseSubPanelFromItsButton();
    bool RunPanelWindowButton(uint32 buttonID);
    // The menus' buttons, each handed to its menu; false for other buttons.
    bool RunMenuButton(cIHBWin* window, cHBMessage& message);
    void SetMissionStatusDetailShown(bool shown);
    void CursorTextChanged();
    void CreateCostIndicator();
    void RemoveCostIndicator();
    // The cursor's place in the view, in screen coordinates.
    cJXPoint CalloutPoint(int32 x, int32 y);
    void RenderCostIndicator();
    void HideCostLabel();
    void SetCostIndicatorAlpha(uint8 alpha);
    void DoScrollBegin();
    void DoScrollEnd();
    int CurrentVirtualZoom();
    bool AfterViewChange(bool changed);

    bool mbWindowInitialised = false;
    bool mbCityInitialising = false;
    bool mbViewLive = false;
    // Cleared when a record is loaded for the city being set up.
    bool mbNewCity = true;
    bool mbMouseInside = false;
    bool mbTerrainQueryEnabled = false;
    bool mbPanelKeyCombinationSwitch = false;
    bool mbMovedSinceRightPress = false;
    uint32 mLastModifiers = 0;
    uint32 mCurrentViewLevel = 1;
    uint32 mLastSelectedBuilding = 0;
    uint32 mLastSelectedLot = 0;
    bool mbScrolling = false;
    bool mbDecelerating = false;
    bool mbDecelerationScalesWithSpeed = false;
    bool mbHiddenPauseActive = false;
    bool mbScrollRenderPropertiesSaved = false;
    float mScrollAngle = 0.0f;
    float mScrollSpeed = 0.0f;
    float mScrollDeceleration = 1.0f;
    float mSpeedDecrement = 0.0f;
    float mEdgeScrollSpeed = 0.2f;
    float mKeyboardScrollSpeed = 0.2f;
    int32 mKeyboardDirectionX = 0;
    int32 mKeyboardDirectionZ = 0;
    int32 mEdgeDirectionX = 0;
    int32 mEdgeDirectionZ = 0;
    cJXTimer mHiddenPauseTimer{cJXTimer::kMilliseconds};
    // The render settings in force before a scroll switched some off.
    std::vector<bool> mSavedBoolProperties;
    std::vector<int> mSavedIntProperties;
    std::vector<float> mSavedFloatProperties;
    int32 mZoomLowest = 0;
    int32 mZoomHighest = 5;
    int32 mRightPressX = 0;
    int32 mRightPressY = 0;
    int32 mLastCursorX = 0;
    int32 mLastCursorY = 0;
    float mLastFrameSeconds = 0.0f;
    cJXTimer mFrameTimer{cJXTimer::kMicroseconds};
    cJXAutoRefCount<cQ3DCamera> mpCamera;
    cJXAutoRefCount<cVQMCameraControl> mpCameraControl;
    cJXAutoRefCount<cIVQM3DRender> mpRenderer;
    cJXAutoRefCount<cIVQMAnimationTickManager> mpAnimationTickManager;
    cJXAutoRefCount<cVQMModelMaker> mpModelMaker;
    cJXAutoRefCount<cIVQMSimulator> mpSimulator;
    cJXString mCityName;
    cJXAutoRefCount<cIHBWinKeyAccelerator> mpKeyAccelerator;
    cJXAutoRefCount<cIVQMOccupantFilter> mpViewFilter;
    cVQMCoverageRadiusEffectHelper mCoverageHelper;
    // The game interface's data-view manager window, when it is built.
    cJXAutoRefCount<cIHBWin> mpDataViewWindow;
    cJXAutoMsg2Notification mSubscriptions;
    tControlList mToolStack;
    tControlList mPersistentControls;
    std::deque<cJXAutoRefCount<cIHBMessage2>> mDeferredMessages;
    std::vector<CursorTextInfo> mCursorTexts;
    // The cost label's mode and colour state.
    enum : uint32
    {
        kCostHidden = 0,
        kCostShown = 1,
        kCostFading = 2
    };
    enum : uint32
    {
        kCostAffordable = 0,
        kCostUnaffordable = 1,
        kCostFadingColour = 2
    };
    uint32 mCostIndicatorMode = kCostHidden;
    uint32 mCostColourState = kCostAffordable;
    uint32 mCostAmount = 0;
    float mCostFadeMilliseconds = 0.0f;
    int32 mCostFadeStartX = 0;
    int32 mCostFadeStartY = 0;
    cJXAutoRefCount<cIHBBuffer> mpCostIndicatorBuffer;
    cJXAutoRefCount<cIHBWin> mpCostIndicatorWindow;
    cJXAutoRefCount<cIVQMWinCalloutBox> mpCalloutBox;
    cJXAutoRefCount<cIHBBuffer> mpCalloutCostIcon;
    // Exists from the window's start until the first city is up.
    cJXAutoRefCount<cVQMProgressScreen> mpProgressScreen;
    std::map<uint32, uint32> mGlobalEffectTriggers;
    // The game interface: every window it made, the panels' windows, the
    // panel shown (kNoPanel for none) and which sub-panel the mayor panel
    // reopens with.
    cJXAutoRefCount<cIHBWin> mpControlPanel;
    cJXAutoRefCount<cIHBWin> mpRestoreButton;
    cJXAutoRefCount<cIHBWin> mpNewsTicker;
    // The advisors' news along the panel, while the ticker window exists.
    cJXAutoRefCount<cVQMNewsTickerWinProc> mpNewsTickerWinProc;
    // The residents' panel, while its window exists.
    cJXAutoRefCount<cVQMMyZellWinProc> mpMyZellWinProc;
    cJXAutoRefCount<cIHBWin> mpSixthSubPanel;
    cJXAutoRefCount<cIHBWin> mpGraphsWindow;
    // The graphs window's procedure, while the graphs window exists.
    cJXAutoRefCount<cVQMGraphsViewWinProc> mpGraphsWinProc;
    cJXAutoRefCount<cIHBWin> mpBuildingSelectWindow;
    // The mayor's budget panel, sub-panel 65.
    cJXAutoRefCount<cVQMBudgetUIWinProc> mpBudgetWinProc;
    cJXAutoRefCount<cVQMBuildingSelectWinProc> mpBuildingSelectWinProc;
    cJXAutoRefCount<cIVQMWinAlertBorder> mpAlertBorder;
    cJXAutoRefCount<cVQMAdvisorPopupTracker> mpPopupTracker;
    cJXAutoRefCount<cIHBWin> mpMissionStatusPanel;
    std::vector<cJXAutoRefCount<cIHBWin>> mGUIWindows;
    std::vector<cJXAutoRefCount<cIHBWin>> mPanelWindows[kPanelCount];
    int32 mCurrentPanel = kNoPanel;
    bool mbMayorPanelShown = false;
    bool mbResidentPanelShown = false;
    bool mbPanel4Shown = false;
    uint32 mLastMayorSubPanel = 0;
    bool mbKeepSubPanelsClosed = false;
    // The open menus and the IDs they were opened under (0 when closed).
    cJXAutoRefCount<cIHBWin> mpSecondaryMenu;
    uint32 mSecondaryMenuID = 0;
    cJXAutoRefCount<cIHBWin> mpTertiaryMenu;
    uint32 mTertiaryMenuID = 0;
    CatalogState* mpTertiaryMenuState = nullptr;
    // Each catalog menu's state, by menu ID.
    std::map<uint32, CatalogState> mCatalogStates;
    // Set by cheats and never cleared.
    bool mbAnimationSteppingEnabled = false;
    bool mbShowAllRewards = false;
    bool mbContourDisplay = false;
    static constexpr uint32 kNoContourOverlay = 0xFFFFFFFF;
    uint32 mContourOverlay = kNoContourOverlay;
    // The status displays' state: the rating bar's last row and where the
    // down arrow starts, and which background pictures the renderer takes.
    int32 mLastRatingRow = 0;
    bool mbDownArrowStartKnown = false;
    int32 mDownArrowStartX = 0;
    int32 mDownArrowStartY = 0;
    enum : uint32
    {
        kBackgroundNotChosen = 0,
        kBackground2D = 1,
        kBackground3D = 2
    };
    uint32 mBackgroundPictureMode = kBackgroundNotChosen;
    cJXString mPlayerMessage;
    float mPlayerMessageSeconds = 0.0f;
};
