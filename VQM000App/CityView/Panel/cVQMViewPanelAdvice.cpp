#include "VQM000App/CityView/Panel/cVQMViewPanel.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"

namespace
{
constexpr uint32 kAdviceDataViewLinkMessage = 0x6A5BDFCD;
constexpr uint32 kAdviceGraphLinkMessage = 0x6A720993;
constexpr uint32 kAdviceBudgetLinkMessage = 0xEA5BDFBC;
} // namespace

// An advice's link opens the mayor's page it names: a graph, a data view or
// a budget page, with the advisors' button pressed.
void cVQMViewPanel::HandleAdviceLinkMessage(const cHBMessage& message)
{
    constexpr uint32 kAdvisorsButton = 0xC988BC79;
    constexpr uint32 kGraphsSubPanel = 0x15200002;
    constexpr uint32 kDataViewsSubPanel = 0x99887755;
    cJXAutoRefCount<cIHBWinBtn> button = VQMChildWindowAs<cIHBWinBtn>(mpControlPanel, kAdvisorsButton);
    if (!button)
        return;
    button->SetBtnFlag(1, true);
    if (message.mType == kAdviceGraphLinkMessage)
    {
        ShowMayorSubPanel(kGraphsSubPanel);
        if (mpGraphsWinProc)
            mpGraphsWinProc->ShowGraphType(uint32(message.mData1));
    }
    else if (message.mType == kAdviceDataViewLinkMessage)
    {
        ShowMayorSubPanel(kDataViewsSubPanel);
        // The large map first, then the link's own view button.
        constexpr uint32 kControlNotification = 0x287259F6;
        constexpr uint32 kLargeMapButton = 0x4A32CA92;
        for (uint64 control : {uint64(kLargeMapButton), message.mData1})
            if (mpDataViewWindow)
            {
                cHBMessage command{cHBMessage::Command, kControlNotification, control, 0};
                mpDataViewWindow->DoMessage(command);
            }
    }
    else if (message.mType == kAdviceBudgetLinkMessage)
        OpenBudgetPage(uint32(message.mData1));
}

// A budget link expands or collapses the budget panel, or presses one of its
// controls.
void cVQMViewPanel::OpenBudgetPage(uint32 page)
{
    constexpr uint32 kBudgetSubPanel = 0x41;
    constexpr uint32 kExpandPage = 0x4A5BDFB8;
    constexpr uint32 kCollapsePage = 0xCA5BDFB0;
    if (!mpBudgetWinProc)
        return;
    cJXAutoRefCount<cIHBWin> budget = mpBudgetWinProc->GetBudgetWindow();
    uint32 control = page;
    if (page == kExpandPage || page == kCollapsePage)
    {
        ShowMayorSubPanel(kBudgetSubPanel);
        control =
            page == kExpandPage ? cVQMBudgetUIWinProc::kExpandCommand : cVQMBudgetUIWinProc::kCollapseCommand;
    }
    if (budget)
        mHost.Window().PostMsg(budget, cHBMessage::Command, cHBMessage::kStandardNotification, control, 0);
}
