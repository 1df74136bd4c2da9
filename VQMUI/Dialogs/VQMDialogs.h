#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cIVQMDialogProvider;

// The game's standard modal dialogs. With pop-up dialogs turned off, or
// before anything can show them, each answers as closed: no, or answer 0.
namespace nVQMUI
{
void GenericNotificationDialog(const cIHBString& title, const cIHBString& text);
bool GenericConfirmationDialog(const cIHBString& title, const cIHBString& text, const cIHBString* yesText,
                               const cIHBString* noText);
uint32 DoScriptedModalDialog(uint32 layoutInstance, uint32 argument);
bool IsScriptedDialogShowing(uint32 layoutInstance);
// Whether a dialog asked for now would be on screen.
bool CanShowDialogs();
// 0 and nothing chosen when it cannot be shown.
uint32 BrowseForHeightField(const cIHBString& initialFolder, cIHBString& currentFolder,
                            cIHBString& selection);

// The provider stays the caller's; null takes it away again.
void SetDialogProvider(cIVQMDialogProvider* provider);
} // namespace nVQMUI
