#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandDispatcherObject.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Links/cVQMHTMLLinkHandler.h"

namespace
{
constexpr uint32 kAdviceDataViewLink = 0x6A5BDFCD;
constexpr uint32 kAdviceGraphLink = 0x6A720993;
constexpr uint32 kAdviceBudgetLink = 0xEA5BDFBC;
constexpr uint32 kAdviceLinkMessages[] = {kAdviceDataViewLink, kAdviceGraphLink, kAdviceBudgetLink};

bool IsAdviceLinkMessage(uint32 type)
{
    for (uint32 advice : kAdviceLinkMessages)
        if (type == advice)
            return true;
    return false;
}
} // namespace

bool cVQMView3DWin::DoMessage(cHBMessage& message)
{
    nsVQMTutorialSystem::FilterUICommandMessage(message);
    switch (message.mType)
    {
    case cHBMessage::Command:
        if (message.CommandID() != kCatalogItemCommand)
            break;
        // A catalog command without its category is not one.
        if (uint32(message.mData2) != 0)
        {
            SetFocus();
            InvokeCatalogItemCommand(uint32(message.mData2), uint32(message.mData3), true);
        }
        return true;
    case cHBMessage::KillFocus:
        if (WL::spCity)
        {
            KillKeyboardScrolling();
            ScrollStop();
            HBOnMouseExit(nullptr);
        }
        return true;
    case cHBMessage::MouseEnter:
        mbMouseInside = true;
        break;
    case cHBMessage::MouseExit:
        mbMouseInside = false;
        break;
    case cHBMessage::KeyUnhandled:
        return HandleUnhandledKey(message);
    case cIHBCheatCodeManager::kCheatCodeEnteredMessage:
        return HandleCheatCodeMessage(message);
    case kHTMLLinkMessage:
        return HandleHTMLLinkMessage(message);
    default:
        break;
    }
    if (IsAdviceLinkMessage(message.mType))
        HandleAdviceLinkMessage(message);
    return cHBWin::DoMessage(message);
}

bool cVQMView3DWin::HandleCheatCodeMessage(const cHBMessage& message)
{
    const auto* text = reinterpret_cast<const cIHBString*>(uintptr_t(message.mData2));
    if (!text)
        return false;
    return ProcessCheatCode(uint32(message.mData1), *text);
}

// An advice's link opens the mayor's page it names: a graph, a data view or
// a budget page, with the advisors' button pressed.
void cVQMView3DWin::HandleAdviceLinkMessage(const cHBMessage& message)
{
    constexpr uint32 kAdvisorsButton = 0xC988BC79;
    constexpr uint32 kGraphsSubPanel = 0x15200002;
    constexpr uint32 kDataViewsSubPanel = 0x99887755;
    cJXAutoRefCount<cIHBWinBtn> button = VQMChildWindowAs<cIHBWinBtn>(mpControlPanel, kAdvisorsButton);
    if (!button)
        return;
    button->SetBtnFlag(1, true);
    if (message.mType == kAdviceGraphLink)
    {
        ShowMayorSubPanel(kGraphsSubPanel);
        if (mpGraphsWinProc)
            mpGraphsWinProc->ShowGraphType(uint32(message.mData1));
    }
    else if (message.mType == kAdviceDataViewLink)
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
    else if (message.mType == kAdviceBudgetLink)
        OpenBudgetPage(uint32(message.mData1));
}

// A budget link expands or collapses the budget panel, or presses one of its
// controls.
void cVQMView3DWin::OpenBudgetPage(uint32 page)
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
        PostMsg(budget, cHBMessage::Command, cHBMessage::kStandardNotification, control, 0);
}

bool cVQMView3DWin::HandleHTMLLinkMessage(const cHBMessage& message)
{
    const auto* address = reinterpret_cast<const cIHBString*>(uintptr_t(message.mData2));
    if (!address)
        return false;
    // True lets the HTML window follow a link the game did not take itself.
    return !cVQMHTMLLinkHandler::DoURL(*address, nullptr);
}

bool cVQMView3DWin::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    cJXAutoRefCount<cIHBCommandDispatcherObject> call;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    if (!message->QueryInterface(cIHBCommandDispatcherObject::kIIDCommandCall, call.AsPPVoidParam()))
    {
        HandleCityMessage(*standard);
        return true;
    }
    auto* in = static_cast<cIHBCommandParameterSet*>(standard->GetVoid1());
    auto* out = static_cast<cIHBCommandParameterSet*>(standard->GetVoid2());
    if (in && out)
        ProcessCommand(message->GetType(), *in, *out);
    return true;
}
