#pragma once
#include "VQMUI/Dialogs/cVQMWinBrowserDialog.h"

// The small modal window in which the player picks a folder: the game's file
// browser listing folders only. A double click opens a folder; OK chooses
// the folder typed in the name field (a full path, or one inside the folder
// shown), else the one selected in the list, else the one shown. Its modal
// run ends with kChosen when that is a folder and kCancelled when the player
// cancelled.
class cVQMWinChooseFolder : public cVQMWinBrowserDialog
{
public:
    static constexpr uint32 kWindowID = 0xEA9660F5;

    cVQMWinChooseFolder();

    // The folder OK would choose now, ending with '/'; false when that is no
    // folder.
    bool GetChosenFolder(cJXString& folder);

    // Runs one modally, opening in initialFolder; the folder chosen, or
    // false when the player cancelled or it could not be shown.
    static bool ChooseFolder(const cJXString& initialFolder, cJXString& chosen);

protected:
    ~cVQMWinChooseFolder() override;

    void SetUpBrowser(cIHBWinFileBrowser& browser) override;
    bool IsChoiceMade(bool doubleClick) override;
};
