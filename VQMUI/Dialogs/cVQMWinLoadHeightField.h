#pragma once
#include "HBFrame/HBWin/cHBWin.h"
#include "HBFrame/HBWin/cIHBWinFileBrowser.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"

// The small modal window in which the player picks the image a height field
// is made from: the game's file browser, offering image files only, opening
// in the folder last browsed. Its modal run ends with 1 when a file was
// chosen and 0 when the player cancelled.
class cVQMWinLoadHeightField : public cHBWin
{
public:
    static constexpr uint32 kWindowID = 0xEA9660F3;
    static constexpr uint32 kBrowserID = 0x9AEDEF7C;
    static constexpr uint64 kChosen = 1;
    static constexpr uint64 kCancelled = 0;

    cVQMWinLoadHeightField();

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;

    // The browser's selection; false without a browser.
    bool GetSelection(cIHBWinFileBrowser::Selection& selection);
    // The folder the player last browsed (or the one set before).
    void GetInitialDirectory(cJXString& out);
    void SetInitialDirectory(const cJXString& directory);

protected:
    ~cVQMWinLoadHeightField() override;

private:
    bool FileChosen();
    void EndModalRun(uint64 result);
    void KeepCurrentDirectory();

    cJXAutoRefCount<cIHBWinFileBrowser> mpBrowser;
    cJXString mInitialDirectory;
};
