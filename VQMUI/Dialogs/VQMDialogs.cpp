/*
 * Passes each request for a standard dialog to the one registered cIVQMDialogProvider, held in
 * sProvider. Requests that would open a dialog go through Provider(), which answers null while
 * pop-ups are off or before SetDialogProvider has put one in place, and the caller then gets false
 * or 0.
 */
#include "VQMUI/Dialogs/VQMDialogs.h"

#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Dialogs/cIVQMDialogProvider.h"

namespace
{
cIVQMDialogProvider* sProvider = nullptr;

// The provider while dialogs may show, else null.
cIVQMDialogProvider* Provider()
{
    // With no application object there is no setting to ask, so dialogs count as allowed and
    // sProvider alone decides.
    if (WL::spVQM && !WL::spVQM->GetPopupDialogsEnabled())
        return nullptr;
    return sProvider;
}
} // namespace

namespace nVQMUI
{
void GenericNotificationDialog(const cIHBString& title, const cIHBString& text)
{
    if (cIVQMDialogProvider* provider = Provider())
        provider->GenericNotificationDialog(title, text);
}

bool GenericConfirmationDialog(const cIHBString& title, const cIHBString& text, const cIHBString* yesText,
                               const cIHBString* noText)
{
    cIVQMDialogProvider* provider = Provider();
    return provider && provider->GenericConfirmationDialog(title, text, yesText, noText);
}

uint32 DoScriptedModalDialog(uint32 layoutInstance, uint32 argument)
{
    cIVQMDialogProvider* provider = Provider();
    return provider ? provider->DoScriptedModalDialog(layoutInstance, argument) : 0;
}

bool CanShowDialogs()
{
    return Provider() != nullptr;
}

bool IsScriptedDialogShowing(uint32 layoutInstance)
{
    // Asks sProvider directly: a dialog already open still counts as showing after pop-ups are
    // turned off.
    return sProvider && sProvider->IsScriptedDialogShowing(layoutInstance);
}

uint32 BrowseForHeightField(const cIHBString& initialFolder, cIHBString& currentFolder, cIHBString& selection)
{
    cIVQMDialogProvider* provider = Provider();
    return provider ? provider->BrowseForHeightField(initialFolder, currentFolder, selection) : 0;
}

void SetDialogProvider(cIVQMDialogProvider* provider)
{
    sProvider = provider;
}
} // namespace nVQMUI
