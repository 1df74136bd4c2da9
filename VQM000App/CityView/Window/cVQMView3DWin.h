/*
 * Joins a window, a message target and a window message filter in one object and hands most view
 * calls to member collaborators. Mouse and key events are offered to the tools in mToolStack, with
 * scrolling, zooming and centring handled around those offers. The collaborators receive the view
 * as cIVQMViewHost when they are constructed and can reach one another through its accessors. The
 * class itself keeps only small state, such as the last modifiers, the right press, the current
 * level and the last selection.
 */
#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"
#include "VQM000App/CityView/Status/cVQMViewStatus.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/CityView/Window/cVQMLotConfigurationEditor.h"

// The window in which the open city is seen and played. It lives from the
// application's start to its end; cities are set up in it and taken down
// under it. The window routes the player's input and its messages; the
// collaborators it owns keep the rest: the tool stack, scrolling, the cursor
// texts, the status displays, the build menus, the panel, the commands and
// the city's link to the view.
class cVQMView3DWin : public cIVQMView3DWin,
                      public cIHBMessageTarget2,
                      public cIHBWinMessageFilter,
                      public cHBWin,
                      private cIVQMViewHost
{
public:
    static constexpr uint32 kWindowID = 0x9A47B417;
    // ShowCursorOf sets this one when it is given no tool.
    static constexpr uint32 kDefaultCursorID = 0xC16C4E1B;
    static constexpr uint32 kViewLevelChangingMessage = 0xC6CDBF1A;
    static constexpr uint32 kViewLevelChangedMessage = 0xC6CDBF1B;
    // The command's message carries the category in mData2 and the item in mData3; a zero category
    // is ignored.
    static constexpr uint32 kCatalogItemCommand = 0x49D993D4;
    // The message's mData2 is a pointer to the address string of the link.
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

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIHBWin* AsIHBWin() override { return this; }
    // Can be null, because SetViewComponents may clear the renderer; CentreViewAt tests it before
    // use.
    cIVQM3DRender* GetRenderer() override { return mCity.GetRenderer(); }
    cVQMModelMaker* GetModelMaker() override { return mCity.GetModelMaker(); }
    cIVQMViewManager* GetViewManager() override;
    // DoMessage calls this for command messages, and only when both parameter sets are there.
    bool ProcessCommand(uint32 command, cIHBCommandParameterSet& in, cIHBCommandParameterSet& out) override;

    bool SetZoom(int zoom) override { return mScroller.SetZoom(zoom); }
    // ZoomIn and ZoomOut also serve the mouse wheel when no tool on the stack has consumed the
    // turn.
    bool ZoomIn() override { return mScroller.ZoomIn(); }
    bool ZoomOut() override { return mScroller.ZoomOut(); }
    bool SetZoomLimits(int lowest, int highest) override { return mScroller.SetZoomLimits(lowest, highest); }
    bool CanZoomIn() override { return mScroller.CanZoomIn(); }
    bool CanZoomOut() override { return mScroller.CanZoomOut(); }
    bool SetRotation(int rotation) override { return mScroller.SetRotation(rotation); }
    bool RotateLeft() override { return mScroller.RotateLeft(); }
    bool RotateRight() override { return mScroller.RotateRight(); }
    bool SetZoomAndRotation(int zoom, int rotation) override;
    void GetZoomAndRotation(int& zoom, int& rotation) override
    {
        mScroller.GetZoomAndRotation(zoom, rotation);
    }

    bool GetCurrentViewFilterInfo(cVQMViewFilterInformation& info) override;
    bool SetCurrentViewFilterInfo(cVQMViewFilterInformation& info) override;
    bool GetCurrentViewLevelInfo(cVQMViewLevelInformation& info) override;
    bool SetCurrentViewLevelInfo(cVQMViewLevelInformation& info) override;
    uint32 GetCurrentViewLevel() override { return mCurrentViewLevel; }
    bool SetCurrentViewLevel(uint32 level) override;

    // Can be null, as HBOnMouseUpL and HBOnMouseExit allow for by testing it.
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mToolStack.Current(); }
    // The operation tells how the control joins the stack; the scroll control for a right press
    // goes on with kPushControl.
    bool SetCurrentViewInputControl(cIVQMViewInputControl* control, int operation) override;
    bool RemoveCurrentViewInputControl(bool quiet) override { return mToolStack.RemoveCurrent(quiet); }
    bool RemoveAllViewInputControls(bool quiet) override { return mToolStack.RemoveAll(quiet); }
    // Persistent controls are kept apart from the stack. Mouse buttons are offered to them before
    // the stack, keys and the wheel after it, so a control that takes an event can hide it from a
    // different set of tools in each case.
    bool AddPersistentViewInputControl(cIVQMViewInputControl* control) override;
    bool RemovePersistentViewInputControl(cIVQMViewInputControl* control) override;
    bool RemoveAllPersistentViewInputControls() override { return mToolStack.RemoveAllPersistent(); }

    // May be null, and then a key that no tool takes runs no command.
    cIHBWinKeyAccelerator* GetKeyAccelerator() override { return mpKeyAccelerator; }
    bool SetKeyAccelerator(cIHBWinKeyAccelerator* accelerator) override;

    void SetScrolling(bool on, float angle, float speed) override
    {
        mScroller.SetScrolling(on, angle, speed);
    }
    bool ScrollStop() override { return mScroller.ScrollStop(); }
    void KillKeyboardScrolling() override { mScroller.KillKeyboardScrolling(); }

    bool PickTerrain(int x, int y, float* point, bool flag) override;
    bool PickOccupant(int x, int y, cIVQMOccupant*& out) override;
    void DisplayTerrainPickDebugString(int, int) override {}
    bool GetTerrainQueryEnabled() override { return mCommands.GetTerrainQueryEnabled(); }

    void SetCursorText(uint32 key, uint32 priority, const cIHBString* title, const cIHBString* text,
                       CursorTextIcon icon) override;
    void ClearCursorText(uint32 key) override { mCursorTexts.ClearCursorText(key); }
    void SetCostIndicator(uint32 cost) override { mCursorTexts.SetCostIndicator(cost); }
    void SetCostIndicator(uint32 cost, uint32 required) override;
    void ClearCostIndicator(bool fade) override { mCursorTexts.ClearCostIndicator(fade); }
    void SetErrorReportString(const char*) override {}

    bool GetGlobalEffectTriggerState(uint32 trigger) override;
    void AssertGlobalEffectTrigger(uint32 trigger) override { mCity.AssertGlobalEffectTrigger(trigger); }
    void RetractGlobalEffectTrigger(uint32 trigger) override { mCity.RetractGlobalEffectTrigger(trigger); }

    // Points at a member of the view, so it must not be used after the view is gone. The view's
    // own Init and Shutdown start and stop it.
    cVQMCoverageRadiusEffectHelper* GetCoverageHelper() override { return &mCoverageHelper; }
    void SetCursorTextPosition3D(const cQ3DVector3& point) override;

    // The last selection is plain storage for callers, zero until one of them sets it.
    uint32 GetLastSelectedBuilding() override { return mLastSelectedBuilding; }
    uint32 GetLastSelectedLot() override { return mLastSelectedLot; }
    void SetLastSelectedBuilding(uint32 building) override { mLastSelectedBuilding = building; }
    void SetLastSelectedLot(uint32 lot) override { mLastSelectedLot = lot; }

    void MinimizeUI(bool minimise) override { mPanel.MinimizeUI(minimise); }
    bool ShowMissionStatusPanel(uint32 layoutInstance) override;
    void HideMissionStatusPanel() override { mPanel.HideMissionStatusPanel(); }
    void UpdateMissionStatusPanel() override { mPanel.UpdateMissionStatusPanel(); }
    void CloseSecondaryMenu() override { mMenus.CloseSecondaryMenu(); }
    void CloseTertiaryMenu() override { mMenus.CloseTertiaryMenu(); }
    bool DoQueryDialog(cIVQMOccupant* occupant) override;

    // Other windows' messages: the filter over the menus and panels.
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;
    // Returns what cHBWin::Init gave, which is also the answer to later calls once the Initialized
    // flag is set.
    bool Init() override;
    // Runs from the destructor too, and returns true at once when the window is not initialised.
    bool Shutdown() override;
    // The parameters tell the DoMessage overloads apart: a cHBMessage alone is for this window,
    // one with a window comes through the filter, and a cIHBMessage2 is a notification or a
    // command call.
    bool DoMessage(cHBMessage& message) override;
    bool HBOnCommand(uint32 id, uint64 value) override { return cHBWin::HBOnCommand(id, value); }
    bool HBPaint() override;
    bool DoMessage(cIHBMessage2* message) override;
    bool HBOnCharacter(char character) override;
    // Keys arrive as unhandled-key messages instead.
    bool HBOnKeyDown(uint32, uint32) override { return false; }
    bool HBOnKeyUp(uint32, uint32) override { return false; }
    // Each mouse handler from here on answers true, whether or not a tool took the event, so a
    // tool's refusal never shows in the result.
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;
    bool HBOnMouseExit(cIHBWin* to) override;

    // Also takes characters, marked with kCharacterKeyFlag in the modifiers. The result says
    // whether a tool took the key, and for real keys that decides whether an accelerator is tried.
    bool ProcessKeyDown(uint32 key, uint32 modifiers);
    bool ProcessKeyUp(uint32 key, uint32 modifiers);
    bool ProcessCheatCode(uint32 cheatID, const cIHBString& commandLine);
    // The catalog command in DoMessage passes true for fromMenu, after moving the focus to the
    // view.
    bool InvokeCatalogItemCommand(uint32 category, uint32 item, bool fromMenu);
    bool AddWinAnimationRecorder(bool on) override;
    // The city set-up hands the view its components; null clears one.
    void SetViewComponents(cQ3DCamera* camera, cVQMCameraControl* cameraControl, cIVQM3DRender* renderer,
                           cIVQMAnimationTickManager* tickManager);
    // Init and Shutdown both set this to false, so the view has to be made live after Init, and
    // again after a restart.
    void SetViewLive(bool live) { mCity.SetViewLive(live); }
    bool IsViewLive() const { return mCity.IsViewLive(); }
    float GetLastFrameSeconds() const { return mLastFrameSeconds; }

    // The collaborators, for the view's tests and the tools that need more
    // than the view's interface.
    cVQMViewToolStack& ToolStack() override { return mToolStack; }
    // These accessors return references to members, which end with the view.
    cVQMViewScroller& Scroller() override { return mScroller; }
    cVQMViewCursorTexts& CursorTexts() override { return mCursorTexts; }
    cVQMViewStatus& Status() override { return mStatus; }
    cVQMViewMenus& Menus() override { return mMenus; }
    cVQMViewPanel& Panel() override { return mPanel; }
    cVQMViewCommands& Commands() override { return mCommands; }
    cVQMViewCityLink& City() override { return mCity; }
    // The view's holds on the lot editor and the network-lot editor over it.
    cVQMLotConfigurationEditor& LotEditorHost(bool network)
    {
        // Each hold has its own slot, so both editors can be attached at the same time; Shutdown
        // deals with one after the other.
        return network ? mNetworkLotEditorHost : mLotEditorHost;
    }

protected:
    // Protected, so outside code can neither delete the view nor put one on the stack; owners let
    // go of it through Release.
    ~cVQMView3DWin() override;

private:
    cHBWin& Window() override { return *this; }
    cIVQMView3DWin& View() override { return *this; }
    cIHBWinMessageFilter& MessageFilter() override { return *this; }
    void ShowCursorOf(cIVQMViewInputControl* tool) override;
    // Replays a move at the pointer's present place with the last modifiers, so that tools can
    // catch up when the pointer itself has not moved.
    void OfferStillMouseMove() override;

    // False means the tutorial refused the event. The point may come back changed. The mode is -1
    // for a press, 0 for a move and 1 for a release.
    bool FilterTutorialClick(int32& x, int32& y, int mode);
    bool IsEdgeScrollingAllowed();
    // Does nothing without a renderer and a camera control, or when the point hits neither a model
    // nor the ground.
    void CentreViewAt(int32 x, int32 y);
    void PushCityScrollControl(int32 x, int32 y);
    // True when a tool took the key or an accelerator matched it.
    bool HandleUnhandledKey(const cHBMessage& notice);
    bool RunAccelerator(const cHBMessage& key, bool down);
    bool HandleCheatCodeMessage(const cHBMessage& message);
    bool HandleHTMLLinkMessage(const cHBMessage& message);
    void PaintFrame(float seconds);

    // Keeps the result of cHBWin::Init for repeated calls; Shutdown clears it.
    bool mbWindowInitialised = false;
    // Follows the MouseEnter and MouseExit messages. While it is false, OfferStillMouseMove sends
    // nothing.
    bool mbMouseInside = false;
    // Once set, it stays set until the next right press, so a drag that ends where it began still
    // does not count as a click.
    bool mbMovedSinceRightPress = false;
    // Taken from the latest mouse or key event that carried modifiers, because OfferStillMouseMove
    // has no event of its own to read them from.
    uint32 mLastModifiers = 0;
    uint32 mCurrentViewLevel = 1;
    uint32 mLastSelectedBuilding = 0;
    uint32 mLastSelectedLot = 0;
    int32 mRightPressX = 0;
    int32 mRightPressY = 0;
    float mLastFrameSeconds = 0.0f;
    cJXTimer mFrameTimer{cJXTimer::kMicroseconds};
    cJXAutoRefCount<cIHBWinKeyAccelerator> mpKeyAccelerator;
    // Members go in the reverse of their order here: the interface's
    // collaborators before the city's components.
    cVQMViewCityLink mCity{*this};
    cVQMCoverageRadiusEffectHelper mCoverageHelper;
    // Filled in the constructor's body by mCity and mCommands, when all members exist, and used
    // again by Shutdown to unsubscribe.
    cJXAutoMsg2Notification mSubscriptions;
    // The collaborators receive the view while it is still being constructed. Their constructors
    // may keep the reference but must not use members declared further down, which do not exist
    // yet.
    cVQMViewToolStack mToolStack{*this};
    cVQMViewScroller mScroller{*this};
    cVQMViewCursorTexts mCursorTexts{*this};
    cVQMViewStatus mStatus{*this};
    cVQMViewPanel mPanel{*this};
    cVQMViewMenus mMenus{*this};
    cVQMViewCommands mCommands{*this};
    // Declared last and so destroyed first: the editors' references go before any collaborator
    // does.
    cVQMLotConfigurationEditor mLotEditorHost;
    cVQMLotConfigurationEditor mNetworkLotEditorHost;
};

// One view window for the application's city-view slot, with the caller's
// reference.
cIHBWin* VQMNewView3DWin();
