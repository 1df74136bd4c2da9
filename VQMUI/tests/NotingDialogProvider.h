#pragma once
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQMUI/Dialogs/VQMDialogs.h"
#include "VQMUI/Dialogs/cIVQMDialogProvider.h"

#include <string>
#include <vector>

// Keeps the title and text of each notice shown, as "title|text", and
// answers every other dialog as closed. Put in place for its lifetime.
class cNotingDialogProvider : public cIVQMDialogProvider
{
public:
    cNotingDialogProvider() { nVQMUI::SetDialogProvider(this); }
    ~cNotingDialogProvider() override { nVQMUI::SetDialogProvider(nullptr); }
    cNotingDialogProvider(const cNotingDialogProvider&) = delete;
    cNotingDialogProvider& operator=(const cNotingDialogProvider&) = delete;

    void GenericNotificationDialog(const cIHBString& title, const cIHBString& text) override
    {
        mShown.push_back(std::string(title.ToChar()) + "|" + text.ToChar());
    }
    bool GenericConfirmationDialog(const cIHBString&, const cIHBString&, const cIHBString*,
                                   const cIHBString*) override
    {
        return false;
    }
    uint32 DoScriptedModalDialog(uint32, uint32) override { return 0; }
    bool IsScriptedDialogShowing(uint32) override { return false; }
    uint32 BrowseForHeightField(const cIHBString&, cIHBString&, cIHBString&) override { return 0; }

    std::vector<std::string> mShown;
};
