#include "HBFrame/HBWin/cIHBWinMgr.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "HBFrame/Jaxell/cIHBString.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMUI/Dialogs/cVQMGameDialogs.h"
#include "VQMUI/Dialogs/cVQMWinLoadHeightField.h"

// A window that cannot start (no file browser) is not run: it could only be
// left with Escape.
uint32 cVQMGameDialogs::BrowseForHeightField(const cIHBString& initialFolder, cIHBString& currentFolder,
                                             cIHBString& selection)
{
    cIHBWinMgr* manager = JX::WM();
    cIHBWin* main = manager ? manager->GetMainWindow() : nullptr;
    if (!main)
        return 0;
    const cJXAutoRefCount<cIHBWin> focus(manager->HBGetFocus());
    const cJXAutoRefCount<cVQMWinLoadHeightField> window(new cVQMWinLoadHeightField);
    window->SetFlag(cIHBWin::PBuff, true);
    window->SetFlag(cIHBWin::Moveable, true);
    window->SetInitialDirectory(cJXString(initialFolder));
    if (!main->ChildAdd(window) || !window->GetChildWindowFromID(cVQMWinLoadHeightField::kBrowserID))
    {
        main->ChildDelete(window);
        return 0;
    }
    cVQMAutoGamePause pause(false, false, true, true);
    window->HBWinMoveTo((main->GetW() - window->GetW()) / 2, (main->GetH() - window->GetH()) / 2);
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(window, true);
    const uint64 result = manager->DoModalWin(window);
    if (locations)
        locations->SaveWindowLocation(window);
    cIHBWinFileBrowser::Selection chosen;
    if (result == cVQMWinLoadHeightField::kChosen && window->GetSelection(chosen) && chosen.mpFullPath)
        selection.Copy(*chosen.mpFullPath);
    cJXString folder;
    window->GetInitialDirectory(folder);
    currentFolder.Copy(folder);
    manager->DestroyWindow(window);
    if (focus && manager->IsWindowValid(focus))
        manager->HBSetFocus(focus);
    return result == cVQMWinLoadHeightField::kChosen ? 1 : 0;
}
