/*
 * Builds the windows of the city view's interface and takes them down again. AddGUI first clears
 * what an earlier call left, then creates the parts in an order that later steps rely on: the
 * control panel before the restore button that reports to it, and the panels before the ticker
 * that joins their lists. The windows made here are recorded in mGUIWindows, which RemoveGUI walks
 * to detach and shut them down. A part whose layout is missing stays null, so the code tests
 * pointers before using them. RemoveGUI ends by resetting pointers and flags, ready for the next
 * AddGUI.
 */
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "VQM000App/CityView/Panel/VQMWindowTree.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"

#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/Status/cVQMViewStatus.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQMAdvisors/UI/cVQMAdvisorPopupTracker.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Panels/cVQMPanelUIWinProc.h"
#include "VQMUI/Views/cVQMCompassWinProc.h"

namespace
{
constexpr uint32 kControlPanelLayout = 0xC973B411;
// The panels by index: their layouts and window IDs.
constexpr uint32 kPanelLayouts[cVQMViewPanel::kPanelCount] = {0x69E3D347, 0x2BC90671, 0xAA1F1F57, 0x49889894,
                                                              0xAA53E3EA};
// Read with the same index as the layouts: index 1 pairs layout 0x2BC90671 with window ID
// 0x69E40A1F. An entry moved in one table must move in the other.
constexpr uint32 kPanelWindowIDs[cVQMViewPanel::kPanelCount] = {0xC991EDA8, 0x69E40A1F, 0xCA1F1D9C,
                                                                0xC98F49F1, 0x0A78827A};
// Windows of the view's own layout that belong to a panel.
constexpr uint32 kMayorStatusArea = 0xE9889775;
constexpr uint32 kResidentStatusArea = 0xABB26B0E;
constexpr uint32 kNewsTickerLayout = 0x2A2AED99;
constexpr uint32 kNewsTickerID = 0xCA2AEDC0;
constexpr uint32 kBelowTickerHiddenID = 0xAA231508;
constexpr uint32 kSixthSubPanelLayout = 0x4BC906B5;
constexpr uint32 kDataViewsLayout = 0x2BC9060F;
constexpr uint32 kDataViewsID = 0x4200;
constexpr uint32 kGraphsLayout = 0x6BC9065A;
constexpr uint32 kGraphsID = 0x0A4A8176;
constexpr uint32 kBuildingSelectLayout = 0x6BC61F19;
constexpr uint32 kBuildingSelectID = 0xABC619D2;
// Before the city is established the query buttons have nothing to ask.
constexpr uint32 kQueryButtons[] = {0x99887766, 0x8B96B73E};
constexpr int32 kPanelInset = 5;
// How far the control panel's lower edge reaches below the view's.
constexpr int32 kPanelBottomOverlap = 11;
constexpr int32 kRestoreButtonX = 12;
// Distance from the view's bottom edge up to the button's position, not the button's height.
constexpr int32 kRestoreButtonRise = 28;
constexpr uint32 kRestoreButtonFlag = 32;
constexpr int kRestoreButtonStyle = 2;
constexpr uint32 kRestoreButtonImageGroup = 0x46A006B0;
constexpr uint32 kRestoreButtonImage = 0x53244588;
constexpr uint32 kRestoreButtonTipGroup = 0x6A231EAA;
constexpr uint32 kRestoreButtonTip = 0x8A51545D;

// Reaches only windows already in the tree, so it has to run after the children exist; a child
// added later keeps its flag.
void ClearAcceptFocusRecursive(cIHBWin& root)
{
    auto clear = [](cIHBWin& window) { window.SetFlag(cIHBWin::AcceptFocus, false); };
    VQMForEachWindowInTree(root, clear);
}

// Null in gives null out, and callers test the result because a window need not offer this
// interface. The returned pointer holds the reference obtained by the query.
cJXAutoRefCount<cIHBWinGen> GeneralWindow(cIHBWin* window)
{
    cJXAutoRefCount<cIHBWinGen> general;
    if (window)
        window->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam());
    return general;
}

void SetEmptyUserArea(cIHBWinGen& general)
{
    general.SetUserArea(cJXRect{});
}

// The compass keeps the face of the view's rotation shown.
void AttachCompass(cIHBWin& view)
{
    cIHBWin* compass = view.GetChildWindowFromIDRecursive(cVQMViewPanel::kCompassID);
    if (cJXAutoRefCount<cIHBWinGen> general = GeneralWindow(compass))
        general->SetWinProc(cJXAutoRefCount<cIHBWinProc>(new cVQMCompassWinProc));
}

// The data views' panel sets up its mini map once the panels exist.
void InitDataViews(cIHBWin* window)
{
    // The cast yields null for a null window as well as for one of another class, so a missing
    // layout needs no test of its own.
    if (auto* mapView = dynamic_cast<cVQMWinMapView*>(window))
        mapView->InitWindow();
}
} // namespace

// No window is made here; the interface comes up in AddGUI.
cVQMViewPanel::cVQMViewPanel(cIVQMViewHost& host) : mHost(host) {}

cVQMViewPanel::~cVQMViewPanel() = default;

// A window from a layout, made the view's child and kept until the interface
// is taken down; null when the layout is missing. The view shows and hides
// it from its buttons, so Escape, which would delete it for good, leaves it
// be.
cJXAutoRefCount<cIHBWin> cVQMViewPanel::CreateGUIWindow(uint32 layoutInstance, uint32 id)
{
    cJXAutoRefCount<cIHBWin> window;
    // A false result and a null window both count as failure, and nothing is recorded then.
    if (!VQMCreateWindowFromScript(layoutInstance, &mHost.Window(), id, cIHBWin::kIID,
                                   window.AsPPVoidParam()) ||
        !window)
        return nullptr;
    if (cJXAutoRefCount<cIHBWinGen> general = GeneralWindow(window))
        general->SetWinGenFlag(cIHBWinGen::kCloseOnEscape, false);
    // This entry is what gets the window detached and shut down in RemoveGUI. A window made by
    // other means must be added by hand, as CreateRestoreButton does.
    mGUIWindows.push_back(window);
    return window;
}

// The interface is rebuilt for every city; a missing layout leaves its part
// out and the rest still comes up.
void cVQMViewPanel::AddGUI()
{
    // Starting from nothing keeps a second call from leaving old windows behind or registering the
    // key filter twice.
    RemoveGUI();
    CreateControlPanel();
    // Needs the control panel, which becomes the button's notification target.
    CreateRestoreButton();
    CreatePanels();
    CreateNewsTicker();
    // Where a panel was created, front() is its own window, because CreatePanels adds it before
    // the status area and the ticker. The test matters: front() must not be called on an empty
    // list.
    for (const auto& panel : mPanelWindows)
        if (!panel.empty())
        {
            // Raisable lets the panel come to the front past the view's
            // own children.
            panel.front()->SetFlag(cIHBWin::Raisable, true);
            panel.front()->PullToFront();
            panel.front()->SetFlag(cIHBWin::Raisable, false);
        }
    // Follows the loop because the sub-panels pull themselves to the front too and so come after
    // the panels in that order.
    CreateMayorSubPanels();
    mpBudgetWinProc = new cVQMBudgetUIWinProc(&mHost.Window());
    mpBudgetWinProc->Init();
    AttachCompass(mHost.Window());
    // Has to follow CreateMayorSubPanels, which creates this window.
    InitDataViews(mpDataViewWindow);
    mpPopupTracker = new cVQMAdvisorPopupTracker;
    mpPopupTracker->Init();
    mHost.Status().CreateAlertBorder();
    mHost.Status().UpdateAlertBorder();
    mHost.CursorTexts().CreateCalloutBox();
    mHost.CursorTexts().CreateCostIndicator();
    // RemoveGUI takes the same filter off again; the two calls must stay paired.
    if (cIHBWinMgr* manager = mHost.Window().GetWindowManager())
        manager->HBRegisterKeyFilter(&mHost.MessageFilter());
    // Only a city not yet established opens on panel 0 here. For an established one this method
    // shows no panel and leaves mCurrentPanel at the kNoPanel that RemoveGUI set.
    if (mpControlPanel && !cVQMViewCommands::IsCityEstablished())
    {
        mCurrentPanel = 0;
        ShowPanel(0);
        for (uint32 button : kQueryButtons)
            if (cIHBWin* query = mpControlPanel->GetChildWindowFromIDRecursive(button))
                query->SetFlag(cIHBWin::Enabled, false);
    }
}

// The panel sits at the view's bottom edge; on a very wide view it moves in
// by a third of the width so that it stays under the player's eye.
void cVQMViewPanel::CreateControlPanel()
{
    mpControlPanel = CreateGUIWindow(kControlPanelLayout, kControlPanelID);
    if (!mpControlPanel)
        return;
    mpControlPanel->AddMessageFilter(&mHost.MessageFilter());
    if (cJXAutoRefCount<cIHBWinGen> general = GeneralWindow(mpControlPanel))
    {
        // The other panels get a procedure of their own in CreatePanels; this one has none and
        // relies on the message filter added above.
        general->SetWinProc(nullptr);
        SetEmptyUserArea(*general);
    }
    const int32 width = mHost.Window().GetW();
    const int32 height = mHost.Window().GetH();
    // A view 2000 wide and 600 high is wider than 1800, so x is 666 + 5 = 671. At 1024 by 768 the
    // limit is 2304 and x stays 5. A width of exactly three heights still counts as normal.
    const int32 x = width > 3 * height ? width / 3 + kPanelInset : kPanelInset;
    // With a view 768 high and a panel 200 high, y is 768 + 11 - 200 = 579, which puts the panel's
    // lower edge at 779.
    mpControlPanel->HBWinMoveTo(x, height + kPanelBottomOverlap - mpControlPanel->GetH());
    mpControlPanel->ShowWindow();
    mpControlPanel->SetFlag(cIHBWin::Raisable, false);
    ClearAcceptFocusRecursive(*mpControlPanel);
}

// Brings a minimised interface back; hidden until the interface is minimised.
void cVQMViewPanel::CreateRestoreButton()
{
    // Made in code and not from a layout, so the steps CreateGUIWindow covers for other windows
    // are done by hand: joining the window manager, setting the ID, becoming the view's child and
    // entering the list.
    cJXAutoRefCount<cHBWinBtn> button(new cHBWinBtn);
    VQMJoinParentsManager(mHost.Window(), *button);
    cWLBuffer image(cWLBuffer::kImageResourceType, kRestoreButtonImageGroup, kRestoreButtonImage,
                    cHBBufferColorType::kColorTypeScreen, false);
    // If the image cannot be loaded, the button is still created, with the plain style of the same
    // number.
    if (image.Load())
        button->SetStyle(kRestoreButtonStyle, image.GetBuffer(), nullptr);
    else
        button->SetButtonStyle(kRestoreButtonStyle);
    button->SetBtnFlag(int(kRestoreButtonFlag), true);
    if (cJXString tip; VQMLoadString(tip, kRestoreButtonTipGroup, kRestoreButtonTip, nullptr))
        button->SetTipText(tip);
    button->SetFlag(cIHBWin::AlphaBlend, true);
    // The button is a child of the view, not of the control panel, so this target is what brings
    // its clicks to the panel and the filter there.
    button->SetNotificationTarget(mpControlPanel);
    button->SetID(kRestoreButtonID);
    button->HBWinMoveTo(kRestoreButtonX, mHost.Window().GetH() - kRestoreButtonRise);
    // When the view does not take the child, nothing is recorded: mpRestoreButton stays null and
    // the local pointer lets the button go.
    if (!mHost.Window().ChildAdd(button))
        return;
    button->HideWindow();
    ClearAcceptFocusRecursive(*button);
    mpRestoreButton = button;
    mGUIWindows.push_back(mpRestoreButton);
}

void cVQMViewPanel::CreatePanels()
{
    // One procedure object is shared by the panels; the resident panel swaps it for its own
    // further down.
    const cJXAutoRefCount<cIHBWinProc> panelProcedure(new cVQMPanelUIWinProc);
    for (uint32 index = 0; index < kPanelCount; ++index)
    {
        cJXAutoRefCount<cIHBWin> panel = CreateGUIWindow(kPanelLayouts[index], kPanelWindowIDs[index]);
        if (!panel)
            continue;
        // Must be the first entry of the list, since AddGUI raises the front one.
        mPanelWindows[index].push_back(panel);
        panel->AddMessageFilter(&mHost.MessageFilter());
        if (cJXAutoRefCount<cIHBWinGen> general = GeneralWindow(panel))
        {
            general->SetWinProc(panelProcedure);
            SetEmptyUserArea(*general);
            // Comes after SetWinProc above, because CreateResidentPanel replaces the procedure
            // just set; in the other order the shared one would win.
            if (index == kResidentPanel)
                CreateResidentPanel(general);
        }
        ClearAcceptFocusRecursive(*panel);
        const uint32 statusArea = index == kMayorPanel      ? kMayorStatusArea
                                  : index == kResidentPanel ? kResidentStatusArea
                                                            : 0;
        // The status area comes from the view's own layout, so it joins the panel's list but not
        // mGUIWindows: RemoveGUI drops the pointer and leaves the window standing. For the other
        // panels the ID is 0 and no search is made.
        if (cIHBWin* area = statusArea ? mHost.Window().GetChildWindowFromID(statusArea) : nullptr)
            mPanelWindows[index].emplace_back(area);
        panel->HideWindow();
    }
}

void cVQMViewPanel::CreateResidentPanel(cIHBWinGen* panel)
{
    // Kept in a member as well as in the panel, so that RemoveGUI can shut it down.
    mpMyZellWinProc = new cVQMMyZellWinProc(panel);
    mpMyZellWinProc->Init();
    panel->SetWinProc(mpMyZellWinProc);
}

// The ticker runs under the mayor and resident panels.
void cVQMViewPanel::CreateNewsTicker()
{
    mpNewsTicker = CreateGUIWindow(kNewsTickerLayout, kNewsTickerID);
    if (!mpNewsTicker)
        return;
    mpNewsTicker->HideWindow();
    // A ticker without this interface gets no procedure but still joins the panels' lists below.
    if (cJXAutoRefCount<cIHBWinGen> general = GeneralWindow(mpNewsTicker))
    {
        mpNewsTickerWinProc = new cVQMNewsTickerWinProc;
        mpNewsTickerWinProc->Init(general);
    }
    // The same window goes into both lists, yet has a single entry in mGUIWindows, so RemoveGUI
    // shuts it down once.
    mPanelWindows[kMayorPanel].push_back(mpNewsTicker);
    mPanelWindows[kResidentPanel].push_back(mpNewsTicker);
    if (cIHBWin* parent = mpNewsTicker->GetParentWin())
        if (cIHBWin* below = parent->GetChildWindowFromIDRecursive(kBelowTickerHiddenID))
            below->HideWindow();
}

// Each block stands by itself: the condition stores the new window and tests it, so a missing
// layout leaves that pointer null and skips only its own set-up. The windows stay hidden until a
// button asks for them.
void cVQMViewPanel::CreateMayorSubPanels()
{
    if ((mpSixthSubPanel = CreateGUIWindow(kSixthSubPanelLayout, kSixthSubPanelID)))
    {
        ClearAcceptFocusRecursive(*mpSixthSubPanel);
        mpSixthSubPanel->PullToFront();
        mpSixthSubPanel->HideWindow();
    }
    if ((mpDataViewWindow = CreateGUIWindow(kDataViewsLayout, kDataViewsID)))
    {
        mpDataViewWindow->PullToFront();
        mpDataViewWindow->HideWindow();
    }
    if ((mpGraphsWindow = CreateGUIWindow(kGraphsLayout, kGraphsID)))
    {
        mpGraphsWindow->PullToFront();
        mpGraphsWindow->HideWindow();
        // The procedure exists only together with its window, so it has to be tested for null
        // separately wherever it is used.
        mpGraphsWinProc = new cVQMGraphsViewWinProc(mpGraphsWindow);
        mpGraphsWinProc->Init();
    }
    if ((mpBuildingSelectWindow = CreateGUIWindow(kBuildingSelectLayout, kBuildingSelectID)))
    {
        mpBuildingSelectWindow->PullToFront();
        mpBuildingSelectWindow->HideWindow();
        mpBuildingSelectWinProc = new cVQMBuildingSelectWinProc(mpBuildingSelectWindow);
        mpBuildingSelectWinProc->Init();
    }
}

// Undoes AddGUI and may also run when nothing was built, as it does at the start of the first
// AddGUI; that is why the procedures and the tracker are tested before they are shut down.
void cVQMViewPanel::RemoveGUI()
{
    // An open menu filters through the view: it goes with the interface.
    mHost.Menus().CloseSecondaryMenu();
    if (cIHBWinMgr* manager = mHost.Window().GetWindowManager())
        manager->HBUnregisterKeyFilter(&mHost.MessageFilter());
    HideMissionStatusPanel();
    for (const cJXAutoRefCount<cIHBWin>& window : mGUIWindows)
    {
        // Taken off each window alike, although only the control panel and the panels were given
        // it here.
        window->RemoveMessageFilter(&mHost.MessageFilter());
        // The list still holds a reference, so the window survives its removal from the parent and
        // Shutdown runs on a living object.
        if (cIHBWin* parent = window->GetParentWin())
            parent->ChildRemove(window);
        window->Shutdown();
    }
    mGUIWindows.clear();
    // The procedures follow the windows. Each is shut down before its pointer is dropped, as the
    // call needs the object.
    if (mpNewsTickerWinProc)
    {
        mpNewsTickerWinProc->Shutdown();
        mpNewsTickerWinProc = nullptr;
    }
    if (mpMyZellWinProc)
    {
        mpMyZellWinProc->Shutdown();
        mpMyZellWinProc = nullptr;
    }
    if (mpGraphsWinProc)
    {
        mpGraphsWinProc->Shutdown();
        mpGraphsWinProc = nullptr;
    }
    if (mpBudgetWinProc)
    {
        mpBudgetWinProc->Shutdown();
        mpBudgetWinProc = nullptr;
    }
    if (mpBuildingSelectWinProc)
    {
        mpBuildingSelectWinProc->Shutdown();
        mpBuildingSelectWinProc = nullptr;
    }
    // Empties the lists but keeps the array, so the panel indexes stay valid for the next AddGUI.
    for (auto& panel : mPanelWindows)
        panel.clear();
    // These members hold references of their own beside the list cleared above; setting them to
    // null lets the windows go and makes later tests see that there is no interface.
    mpControlPanel = nullptr;
    mpRestoreButton = nullptr;
    mpNewsTicker = nullptr;
    mpSixthSubPanel = nullptr;
    mpDataViewWindow = nullptr;
    mpGraphsWindow = nullptr;
    mpBuildingSelectWindow = nullptr;
    mHost.Status().RemoveAlertBorder();
    if (mpPopupTracker)
    {
        mpPopupTracker->Shutdown();
        mpPopupTracker = nullptr;
    }
    // The next interface must not inherit the old one's state: no panel is current, none counts as
    // shown and no sub-panel is remembered.
    mCurrentPanel = kNoPanel;
    mbMayorPanelShown = mbResidentPanelShown = mbPanel4Shown = false;
    mLastMayorSubPanel = 0;
    mbKeepSubPanelsClosed = false;
    mHost.CursorTexts().RemoveCalloutBox();
    mHost.CursorTexts().RemoveCostIndicator();
}
