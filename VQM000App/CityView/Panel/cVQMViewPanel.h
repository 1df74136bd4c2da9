#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMUI/Advice/cVQMNewsTickerWinProc.h"
#include "VQMUI/Budget/cVQMBudgetUIWinProc.h"
#include "VQMUI/Budget/cVQMGraphsViewWinProc.h"
#include "VQMUI/Panels/cVQMBuildingSelectWinProc.h"
#include "VQMUI/Residents/cVQMMyZellWinProc.h"

#include <vector>

class cHBMessage;
class cIHBWinGen;
class cIVQMViewHost;
class cVQMAdvisorPopupTracker;

// The game interface around the city view: the control panel with its four
// tabs over five panels (the god tab serves panel 0 before the city is
// established and panel 4 after), the mayor panel's sub-panels, the news
// ticker, the restore button, the mission status panel and the dialogs the
// panel opens, and what the panels' buttons run.
class cVQMViewPanel
{
public:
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

    explicit cVQMViewPanel(cIVQMViewHost& host);
    ~cVQMViewPanel();

    // The interface is rebuilt for every city; a missing layout leaves its
    // part out and the rest still comes up.
    void AddGUI();
    void RemoveGUI();
    // A window the interface takes down with its own.
    void AdoptGUIWindow(cIHBWin* window) { mGUIWindows.emplace_back(window); }
    // The filter over the panels' windows: buttons are dispatched here, and
    // mouse capture changes go no further.
    bool FilterMessage(cIHBWin* window, cHBMessage& message);
    // An advice's link opens the mayor's page it names.
    void HandleAdviceLinkMessage(const cHBMessage& message);

    void ShowPanel(uint32 index);
    void HidePanel(uint32 index);
    void DoPanelCommandGUI(uint32 command);
    // 0 closes every sub-panel.
    void ShowMayorSubPanel(uint32 id);
    void DoDayNightMenu(uint32 buttonID);
    void UpdateDayNightButtons();
    bool DoEstablishCityDialog();
    void ShowEstablishmentOnPanel(bool established);
    void HideEstablishedGodPanel();
    void MinimizeUI(bool minimise);
    bool ShowMissionStatusPanel(uint32 layoutInstance);
    void HideMissionStatusPanel();
    void UpdateMissionStatusPanel();
    // The running situation's condition and progress, or the text of no
    // situation; a progress of 0 changes no caption.
    void UpdateMissionProgress(cIHBUnknown* situation, uint32 progress);
    void DoBudgetFailure();
    // The budget panel, while shown, follows the funds.
    void UpdateBudgetPanel();
    int32 GetCurrentPanel() const { return mCurrentPanel; }
    cIHBWin* GetControlPanel() const { return mpControlPanel; }
    cIHBWin* GetRestoreButton() const { return mpRestoreButton; }
    cIHBWin* GetMissionStatusPanel() const { return mpMissionStatusPanel; }
    // The game interface's data-view manager window, when it is built.
    cIHBWin* GetDataViewWindow() const { return mpDataViewWindow; }
    bool IsMayorPanelShown() const { return mbMayorPanelShown; }
    bool IsResidentPanelShown() const { return mbResidentPanelShown; }

private:
    cJXAutoRefCount<cIHBWin> CreateGUIWindow(uint32 layoutInstance, uint32 id);
    void CreateControlPanel();
    void CreateRestoreButton();
    void CreatePanels();
    void CreateResidentPanel(cIHBWinGen* panel);
    void CreateNewsTicker();
    void CreateMayorSubPanels();
    void ShowPanelWindows(uint32 index, bool show);
    void ShowNewsTicker(bool show);
    void ShowSubPanelWindow(cIHBWin& window, bool show);
    bool AnyPanelFlagSet() const { return mbMayorPanelShown || mbResidentPanelShown || mbPanel4Shown; }
    bool HandleButtonActivated(cIHBWin* window, cHBMessage& message);
    bool RunSubPanelButton(uint32 buttonID);
    void CloseSubPanelFromItsButton();
    bool RunPanelWindowButton(uint32 buttonID);
    void SetMissionStatusDetailShown(bool shown);
    void OpenBudgetPage(uint32 page);

    cIVQMViewHost& mHost;
    // Every window the interface made, the panels' windows, the panel shown
    // (kNoPanel for none) and which sub-panel the mayor panel reopens with.
    cJXAutoRefCount<cIHBWin> mpControlPanel;
    cJXAutoRefCount<cIHBWin> mpRestoreButton;
    cJXAutoRefCount<cIHBWin> mpNewsTicker;
    // The advisors' news along the panel, while the ticker window exists.
    cJXAutoRefCount<cVQMNewsTickerWinProc> mpNewsTickerWinProc;
    // The residents' panel, while its window exists.
    cJXAutoRefCount<cVQMMyZellWinProc> mpMyZellWinProc;
    cJXAutoRefCount<cIHBWin> mpSixthSubPanel;
    cJXAutoRefCount<cIHBWin> mpDataViewWindow;
    cJXAutoRefCount<cIHBWin> mpGraphsWindow;
    // The graphs window's procedure, while the graphs window exists.
    cJXAutoRefCount<cVQMGraphsViewWinProc> mpGraphsWinProc;
    cJXAutoRefCount<cIHBWin> mpBuildingSelectWindow;
    // The mayor's budget panel, sub-panel 65.
    cJXAutoRefCount<cVQMBudgetUIWinProc> mpBudgetWinProc;
    cJXAutoRefCount<cVQMBuildingSelectWinProc> mpBuildingSelectWinProc;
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
};
