#pragma once
#include "VQMUI/Dialogs/cVQMWinBrowserDialog.h"

// The small modal window in which the player picks the image a height field
// is made from: the game's file browser, offering image files only, opening
// in the folder last browsed. Its modal run ends with kChosen when a file was
// chosen and kCancelled when the player cancelled.
class cVQMWinLoadHeightField : public cVQMWinBrowserDialog
{
public:
    static constexpr uint32 kWindowID = 0xEA9660F3;

    cVQMWinLoadHeightField();

protected:
    ~cVQMWinLoadHeightField() override;

    void SetUpBrowser(cIHBWinFileBrowser& browser) override;
    // Only a file: a folder opens in the browser.
    bool IsChoiceMade(bool doubleClick) override;
};
