#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// Runs a modal dialog of the game's kind until it closes, then gives the keys
// to the screen it ran over: the dialog takes the focus as it is built, before
// it could remember who had it.
template <class tDialog, class tScreen> void VQMRunModalDialogOver(tScreen& screen)
{
    cJXAutoRefCount<tDialog> dialog(new tDialog);
    dialog->ShowDialog(0);
    dialog->DoModalWin();
    screen.SetFocus();
}
