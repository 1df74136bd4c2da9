/*
 * Switches the city view's control panel between its tabs and keeps windows, tab buttons and
 * shown-flags in step. A tab command enters through DoPanelCommandGUI, which picks a panel index,
 * hides the panel in mCurrentPanel and shows the new one through HidePanel and ShowPanel. Those
 * two move windows and flags but leave mCurrentPanel alone, so their callers must update it. The
 * mayor panel also drives ShowMayorSubPanel, which keeps one sub-panel open and remembers it for
 * the next opening. MinimizeUI relies on mCurrentPanel surviving a hide to bring the same panel
 * back.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/Tools/WindowsShims.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/VQMFindRow.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kGodPanel = 0;
constexpr uint32 kOptionsPanel = 3;
constexpr uint32 kEstablishedGodPanel = 4;
constexpr uint32 kGodTab = 0x2988BC85;
constexpr uint32 kMayorTab = 0xC988BC79;
constexpr uint32 kResidentTab = 0x4988BC6A;
constexpr uint32 kOptionsTab = 0x8988BC94;
// Indexed by panel, not by tab: entries 0 and 4 are both the god tab, because the two god panels
// share one button.
constexpr uint32 kTabButtons[cVQMViewPanel::kPanelCount] = {kGodTab, kMayorTab, kResidentTab, kOptionsTab,
                                                            kGodTab};

struct tPanelCommand
{
    uint32 command;
    uint32 tab;
};
constexpr tPanelCommand kPanelCommands[] = {
    {0x6A935C34, kGodTab}, {0x6A935CA4, kMayorTab}, {0x6A935CA8, kResidentTab}, {0x6A935CAB, kOptionsTab}};

// Shift, control and option all held open the unestablished city's god
// panel in an established city.
constexpr uint32 kPanelSwitchKeys[] = {16, 17, 18};
constexpr int kButtonOnFlag = 1;

bool AllPanelSwitchKeysDown()
{
    // The high bit of GetKeyState is the key being down now; the low bit is only its toggle state,
    // hence the mask.
    for (uint32 key : kPanelSwitchKeys)
        if ((GetKeyState(key) & 0x8000) == 0)
            return false;
    return true;
}

} // namespace

void cVQMViewPanel::ShowPanelWindows(uint32 index, bool show)
{
    // Modal windows are passed over when hiding, so a dialog waiting for an answer stays up while
    // its panel goes away.
    for (const cJXAutoRefCount<cIHBWin>& window : mPanelWindows[index])
    {
        if (show)
            window->ShowWindow();
        else if (!window->GetFlag(cIHBWin::Modal))
            window->HideWindow();
    }
}

// The graphs window goes through its procedure, which draws the graph it
// shows.
void cVQMViewPanel::ShowSubPanelWindow(cIHBWin& window, bool show)
{
    // The window is recognised by address, so callers need not know which sub-panel has a
    // procedure of its own. Without a graphs procedure the graphs window is shown and hidden like
    // the others.
    const bool graphs = mpGraphsWinProc && &window == mpGraphsWindow.operator->();
    if (graphs && show)
        mpGraphsWinProc->ShowWindow();
    else if (graphs)
        mpGraphsWinProc->HideWindow();
    else if (show)
        window.ShowWindow();
    else
        window.HideWindow();
}

void cVQMViewPanel::ShowNewsTicker(bool show)
{
    // The ticker's procedure takes precedence over its plain window; with neither present the call
    // does nothing.
    if (mpNewsTickerWinProc && show)
        mpNewsTickerWinProc->ShowTicker();
    else if (mpNewsTickerWinProc)
        mpNewsTickerWinProc->HideTicker();
    else if (mpNewsTicker && show)
        mpNewsTicker->ShowWindow();
    else if (mpNewsTicker)
        mpNewsTicker->HideWindow();
}

void cVQMViewPanel::ShowPanel(uint32 index)
{
    // Opens a panel's windows and sets its flag, clearing those of the panels it replaces. It does
    // not hide the previous panel's windows: that is the caller's HidePanel, which must come
    // first. The options panel matches no branch and so changes no flag. The ticker is only ever
    // hidden here; showing it is left to DoPanelCommandGUI and MinimizeUI.
    if (index >= kPanelCount)
        return;
    ShowPanelWindows(index, true);
    if (index == kMayorPanel)
    {
        mbResidentPanelShown = mbPanel4Shown = false;
        // Reopens the sub-panel chosen last, unless mbKeepSubPanelsClosed holds it back.
        ShowMayorSubPanel(mLastMayorSubPanel);
        mbMayorPanelShown = true;
    }
    else if (index == kResidentPanel)
    {
        // The advisor window belongs to the mayor's sub-panels, so it must not stay over the
        // resident panel.
        if (cVQMAdvisorSystem* advisors = dynamic_cast<cVQMAdvisorSystem*>(WL::spAdvisorSystem))
            advisors->HideAdvisorWindow();
        mbMayorPanelShown = mbPanel4Shown = false;
        if (mpMyZellWinProc)
            mpMyZellWinProc->Show();
        mbResidentPanelShown = true;
    }
    else if (index == kGodPanel || index == kEstablishedGodPanel)
    {
        // Both god panels take this branch, but only the established one sets a flag; the other
        // leaves all three clear.
        mbPanel4Shown = index == kEstablishedGodPanel;
        if (mpMyZellWinProc)
            mpMyZellWinProc->Hide();
        mbResidentPanelShown = false;
        mbMayorPanelShown = false;
    }
    if (!AnyPanelFlagSet())
        ShowNewsTicker(false);
}

void cVQMViewPanel::HidePanel(uint32 index)
{
    if (index >= kPanelCount)
        return;
    // A secondary menu belongs to the panel it was opened from, so it goes before the panel's
    // windows do.
    mHost.Menus().CloseSecondaryMenu();
    ShowPanelWindows(index, false);
    if (index == kMayorPanel)
    {
        // Zero matches no sub-panel, so this closes whichever is open without overwriting
        // mLastMayorSubPanel.
        ShowMayorSubPanel(0);
        mbMayorPanelShown = false;
    }
    else if (index == kEstablishedGodPanel)
        mbPanel4Shown = false;
    else if (index == kResidentPanel)
    {
        if (mpMyZellWinProc)
            mpMyZellWinProc->Hide();
        mbResidentPanelShown = false;
    }
    if (!AnyPanelFlagSet())
        ShowNewsTicker(false);
}

// An established city's tools and resident tab are open to the player; an
// obliterated city closes them, and its god panel with them.
void cVQMViewPanel::ShowEstablishmentOnPanel(bool established)
{
    static constexpr uint32 kEstablishedButtons[] = {0x99887766, 0x8B96B73E, kResidentTab};
    // Established enables all three buttons. Otherwise the condition lets only the resident tab
    // through to be disabled, and the other two keep the state they had.
    for (uint32 id : kEstablishedButtons)
        if (cIHBWin* button = VQMChildWindow(mpControlPanel, id);
            button && (established || id == kResidentTab))
            button->SetFlag(cIHBWin::Enabled, established);
    if (established)
        return;
    // Hiding the panel does not release its button, so the god tab is toggled off separately
    // below.
    HideEstablishedGodPanel();
    if (cJXAutoRefCount<cIHBWinBtn> godTab = VQMChildWindowAs<cIHBWinBtn>(mpControlPanel, kGodTab))
        godTab->ToggleOff();
}

void cVQMViewPanel::HideEstablishedGodPanel()
{
    // Does nothing unless this panel is the current one, so an open mayor or resident panel is
    // left alone.
    if (mCurrentPanel != int32(kEstablishedGodPanel))
        return;
    HidePanel(kEstablishedGodPanel);
    mCurrentPanel = kNoPanel;
}

// A tab pressed on opens its panel in place of the current one; pressed off
// it closes its panel.
void cVQMViewPanel::DoPanelCommandGUI(uint32 command)
{
    // Commands outside the table are ignored. For the rest the button has already changed state,
    // and that state decides between opening and closing.
    const tPanelCommand* row = VQMFindRow(kPanelCommands, command, &tPanelCommand::command);
    if (!row)
        return;
    cJXAutoRefCount<cIHBWinBtn> tab = VQMChildWindowAs<cIHBWinBtn>(mpControlPanel, row->tab);
    // A missing button counts as off, so its command can close a panel but not open one.
    const bool on = tab && tab->GetBtnFlag(kButtonOnFlag);
    uint32 panel = kGodPanel;
    switch (row->tab)
    {
    case kGodTab:
        panel = cVQMViewCommands::IsCityEstablished() && !AllPanelSwitchKeysDown() ? kEstablishedGodPanel
                                                                                   : kGodPanel;
        break;
    case kMayorTab:
        panel = kMayorPanel;
        // A mayor needs an established city. If the dialog does not establish one, the tab is
        // released and the method returns before any menu or panel is touched, so the current
        // panel stays open.
        if (on && !cVQMViewCommands::IsCityEstablished() && !DoEstablishCityDialog())
        {
            tab->SetBtnFlag(kButtonOnFlag, false);
            return;
        }
        break;
    case kResidentTab:
        panel = kResidentPanel;
        break;
    default:
        panel = kOptionsPanel;
        break;
    }
    mHost.Menus().CloseSecondaryMenu();
    if (on)
    {
        // With panel 4 open and the mayor tab pressed, panel 4 is hidden, kTabButtons[4] gives the
        // god tab, which is toggled off, and the mayor panel becomes current.
        if (mCurrentPanel != kNoPanel)
        {
            HidePanel(uint32(mCurrentPanel));
            if (cJXAutoRefCount<cIHBWinBtn> current =
                    VQMChildWindowAs<cIHBWinBtn>(mpControlPanel, kTabButtons[mCurrentPanel]);
                current && current != tab)
                current->ToggleOff();
        }
        mCurrentPanel = int32(panel);
        ShowPanel(panel);
    }
    else if (int32(panel) == mCurrentPanel)
    {
        mCurrentPanel = kNoPanel;
        HidePanel(panel);
    }
    // Runs after both opening and closing, since ShowPanel and HidePanel never show the ticker
    // themselves.
    if (AnyPanelFlagSet())
        ShowNewsTicker(true);
}

// Closing the mayor panel with no sub-panel open keeps the sub-panels
// closed when it reopens, instead of bringing back the last one chosen.
void cVQMViewPanel::ShowMayorSubPanel(uint32 id)
{
    static constexpr uint32 kAdvisors = 0x49EDF9B7;
    static constexpr uint32 kDataViews = 0x99887755;
    static constexpr uint32 kGraphs = 0x15200002;
    static constexpr uint32 kSixth = 0x15200003;
    static constexpr uint32 kBuildingSelect = 0xABC54125;
    static constexpr uint32 kBudget = 65;
    // Records whether this call closed something that was really visible, which is what decides
    // the flag at the end.
    bool hidOpen = false;
    if (!mbKeepSubPanelsClosed)
    {
        if (cVQMAdvisorSystem* advisors = dynamic_cast<cVQMAdvisorSystem*>(WL::spAdvisorSystem); advisors)
        {
            if (id == kAdvisors)
                advisors->ShowAdvisorWindow();
            else if (advisors->IsAdvisorWindowVisible())
            {
                advisors->HideAdvisorWindow();
                hidOpen = true;
            }
        }
        // Opening the advisors marks the mayor panel as shown here, without waiting for ShowPanel
        // to set the flag.
        if (id == kAdvisors)
            mbMayorPanelShown = true;
        if (mpBudgetWinProc && id == kBudget)
            mpBudgetWinProc->ShowWindow();
        else if (mpBudgetWinProc && mpBudgetWinProc->IsVisible())
        {
            mpBudgetWinProc->HideWindow();
            hidOpen = true;
        }
        // Windows may be null here, and such rows are skipped. The advisors and the budget are
        // handled above because they are shown through their own objects.
        const struct
        {
            uint32 id;
            cIHBWin* window;
        } subPanels[] = {{kDataViews, mpDataViewWindow},
                         {kGraphs, mpGraphsWindow},
                         {kSixth, mpSixthSubPanel},
                         {kBuildingSelect, mpBuildingSelectWindow}};
        for (const auto& subPanel : subPanels)
        {
            if (!subPanel.window)
                continue;
            // The building select window is opened through its procedure when there is one, but
            // closed like the others.
            if (subPanel.id == id && id == kBuildingSelect && mpBuildingSelectWinProc)
                mpBuildingSelectWinProc->ShowWindow();
            else if (subPanel.id == id)
                ShowSubPanelWindow(*subPanel.window, true);
            else if (subPanel.window->IsVisible())
            {
                ShowSubPanelWindow(*subPanel.window, false);
                hidOpen = true;
            }
        }
    }
    // Closing with the budget (65) open hides it, so hidOpen is true, the flag stays false and
    // reopening with 65 shows it again. Closing with nothing open sets the flag; the next call
    // with 65 then skips the block above, shows nothing and clears the flag, so the call after
    // that works normally.
    if (id != 0)
    {
        mLastMayorSubPanel = id;
        mbKeepSubPanelsClosed = false;
    }
    else if (!hidOpen)
        mbKeepSubPanelsClosed = true;
}

// Minimising leaves only the view and the button that restores the rest.
void cVQMViewPanel::MinimizeUI(bool minimise)
{
    if (!mpControlPanel)
        return;
    // Testing visibility makes a repeated call harmless: the panel is neither hidden nor shown
    // twice. Only the compass below is set on each call.
    if (minimise && mpControlPanel->IsVisible())
    {
        mpControlPanel->HideWindow();
        // mCurrentPanel is deliberately not reset, because restoring reads it to know which panel
        // to show.
        if (mCurrentPanel != kNoPanel)
            HidePanel(uint32(mCurrentPanel));
        ShowNewsTicker(false);
        mHost.Menus().CloseSecondaryMenu();
        if (mpRestoreButton)
            mpRestoreButton->ShowWindow();
    }
    else if (!minimise && !mpControlPanel->IsVisible())
    {
        mpControlPanel->ShowWindow();
        if (mCurrentPanel != kNoPanel)
            ShowPanel(uint32(mCurrentPanel));
        if (AnyPanelFlagSet())
            ShowNewsTicker(true);
        if (mpRestoreButton)
            mpRestoreButton->HideWindow();
    }
    if (cIHBWin* compass = mHost.Window().GetChildWindowFromID(kCompassID))
    {
        if (minimise)
            compass->HideWindow();
        else
            compass->ShowWindow();
    }
}
