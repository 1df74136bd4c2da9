/*
 * Runs the height-field file browser modally and hands back the file and folder it ended with. The
 * callback given to RunModally reads both from the ended window, and the modal result then decides
 * whether the file is passed on.
 */
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Dialogs/cVQMGameDialogs.h"
#include "VQMUI/Dialogs/cVQMWinLoadHeightField.h"

uint32 cVQMGameDialogs::BrowseForHeightField(const cIHBString& initialFolder, cIHBString& currentFolder,
                                             cIHBString& selection)
{
    cVQMWinLoadHeightField* window = new cVQMWinLoadHeightField;
    window->SetInitialDirectory(cJXString(initialFolder));
    cJXString path;
    const uint64 result =
        cVQMWinBrowserDialog::RunModally(window,
                                         [&](cVQMWinBrowserDialog& ended)
                                         {
                                             cIHBWinFileBrowser::Selection chosen;
                                             if (ended.GetSelection(chosen) && chosen.mpFullPath)
                                                 path = *chosen.mpFullPath;
                                             cJXString folder;
                                             ended.GetInitialDirectory(folder);
                                             // The folder is handed back whatever the result,
                                             // while selection is written only for kChosen and
                                             // otherwise keeps what the caller had in it.
                                             currentFolder.Copy(folder);
                                         });
    if (result != cVQMWinLoadHeightField::kChosen)
        return 0;
    selection.Copy(path);
    return 1;
}
