/*
 * Owns one dialog window from its making to its shutdown and runs it modally in between. When the
 * window could not be made, the holder stays empty: IsOpen is false, Run returns 0 and controls
 * come back null.
 */
#include "VQM000App/LotEditor/cVQMLotEditorDialog.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"

cVQMLotEditorDialog::cVQMLotEditorDialog(uint32 layoutInstance, uint32 windowID)
{
    if (!WL::spView3DWin)
        return;
    cIHBWin* made = VQMCreateWindowFromScript(cHBPersistResourceKey(0, kLayoutGroup, layoutInstance),
                                              WL::spView3DWin, windowID);
    mpDialog = made;
    // mpDialog holds its own reference by now, so the one that came with the creation is given
    // back.
    if (made)
        made->Release();
}

cVQMLotEditorDialog::cVQMLotEditorDialog(cIHBWin* dialog) : mpDialog(dialog) {}

cVQMLotEditorDialog::~cVQMLotEditorDialog()
{
    if (!mpDialog)
        return;
    mpDialog->Shutdown();
    if (cIHBWin* parent = mpDialog->GetParentWin())
        parent->ChildRemove(mpDialog);
}

// Control checks mpDialog before calling this; here it must not be null.
void cVQMLotEditorDialog::GetChild(uint32 id, uint32 iid, void** out) const
{
    mpDialog->GetChildAs(id, iid, out);
}

void cVQMLotEditorDialog::SetCaption(const cIHBString& caption)
{
    if (mpDialog)
        mpDialog->SetCaption(caption);
}

uint64 cVQMLotEditorDialog::Run(cIHBWin* owner)
{
    if (!mpDialog)
        return 0;
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->RestoreWindowLocation(mpDialog, true);
    // Without a window manager the result is 0, the same as with no dialog.
    cIHBWinMgr* windows = mpDialog->GetWindowManager();
    const uint64 result = windows ? windows->DoModalWin(mpDialog) : 0;
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->SaveWindowLocation(mpDialog);
    if (windows && owner)
        windows->HBSetFocus(owner);
    return result;
}
