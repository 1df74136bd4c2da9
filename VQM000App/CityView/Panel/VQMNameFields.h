#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBWin;
class cJXString;

// The name fields of a dialog, text editors or, where a layout has no text
// editor, plain line inputs: found by ID below the dialog.
bool VQMReadNameField(cIHBWin* dialog, uint32 id, cJXString& text);
void VQMFillNameField(cIHBWin* dialog, uint32 id, const cJXString& text);
// The field's window, or null when the dialog has no such field.
cIHBWin* VQMNameFieldWindow(cIHBWin* dialog, uint32 id);
