#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;

// What shows the game's standard dialogs. The game panels put one in place
// when they start; until then every dialog answers as closed.
class cIVQMDialogProvider
{
public:
    virtual ~cIVQMDialogProvider() = default;

    virtual void GenericNotificationDialog(const cIHBString& title, const cIHBString& text) = 0;
    // True for yes.
    virtual bool GenericConfirmationDialog(const cIHBString& title, const cIHBString& text,
                                           const cIHBString* yesText, const cIHBString* noText) = 0;
    // The ID of the answer chosen in the dialog laid out by that resource.
    virtual uint32 DoScriptedModalDialog(uint32 layoutInstance, uint32 argument) = 0;
    // Whether a scripted dialog of that layout is on screen now.
    virtual bool IsScriptedDialogShowing(uint32 layoutInstance) = 0;
    // The height-field file browser, run modally from initialFolder; its
    // result (0 when cancelled), the folder it ended in and the file chosen,
    // empty for none.
    virtual uint32 BrowseForHeightField(const cIHBString& initialFolder, cIHBString& currentFolder,
                                        cIHBString& selection) = 0;
};
