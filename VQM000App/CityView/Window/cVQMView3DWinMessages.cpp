/*
 * Sorts what reaches the view as messages: its own window messages, those of the windows it
 * filters, and notifications and command calls. Window messages pass the tutorial's filter, then
 * either end in a handler here or go on to cHBWin. Notifications go to mCity and command calls to
 * mCommands through ProcessCommand.
 */
#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandDispatcherObject.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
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
    // Comes before the switch, so the switch works on the message as the tutorial's filter left
    // it.
    nsVQMTutorialSystem::FilterUICommandMessage(message);
    switch (message.mType)
    {
    case cHBMessage::Command:
        // Other commands leave the switch and reach cHBWin::DoMessage.
        if (message.CommandID() != kCatalogItemCommand)
            break;
        // A catalog command without its category is not one.
        if (uint32(message.mData2) != 0)
        {
            // The view takes the focus before the command runs, so a tool started by it finds the
            // keyboard already here.
            SetFocus();
            InvokeCatalogItemCommand(uint32(message.mData2), uint32(message.mData3), true);
        }
        return true;
    case cHBMessage::KillFocus:
        // Once the focus is gone, the key release that would end a keyboard scroll may go to
        // another window, so scrolling is stopped now and the tools are told that the mouse left.
        if (WL::spCity)
        {
            KillKeyboardScrolling();
            ScrollStop();
            HBOnMouseExit(nullptr);
        }
        return true;
    case cHBMessage::MouseEnter:
        mbMouseInside = true;
        // Only the flag is kept here; the base window still gets the message.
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
    // The panel's handling does not end the message: cHBWin gets it afterwards.
    if (IsAdviceLinkMessage(message.mType))
        mPanel.HandleAdviceLinkMessage(message);
    return cHBWin::DoMessage(message);
}

// As the window manager's key filter and the filter over the menus and
// panels, the view hands their messages to the panel.
bool cVQMView3DWin::DoMessage(cIHBWin* window, cHBMessage& message)
{
    return mPanel.FilterMessage(window, message);
}

bool cVQMView3DWin::HandleCheatCodeMessage(const cHBMessage& message)
{
    const auto* text = reinterpret_cast<const cIHBString*>(uintptr_t(message.mData2));
    if (!text)
        return false;
    return ProcessCheatCode(uint32(message.mData1), *text);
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
    // This query only tells commands from notifications; the pointer is there to release the
    // reference it yields.
    if (!message->QueryInterface(cIHBCommandDispatcherObject::kIIDCommandCall, call.AsPPVoidParam()))
    {
        mCity.HandleCityMessage(*standard);
        return true;
    }
    // A command call carries its input and output sets in the two void slots. If either is null,
    // the command is not run, yet the message is still answered with true.
    auto* in = static_cast<cIHBCommandParameterSet*>(standard->GetVoid1());
    auto* out = static_cast<cIHBCommandParameterSet*>(standard->GetVoid2());
    if (in && out)
        ProcessCommand(message->GetType(), *in, *out);
    return true;
}
