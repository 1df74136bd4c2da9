#pragma once
#include "HBFrame/HBWin/Files/cIHBWinFileBrowser.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <functional>

// A small modal window that holds the game's file browser, opening in the
// folder last browsed. Its modal run ends with kChosen once the player made
// the choice its kind asks for, with OK or a double click, and with
// kCancelled on Cancel or Escape. What is offered and what counts as a
// choice belong to the kind.
class cVQMWinBrowserDialog : public cHBWin
{
public:
    static constexpr uint32 kBrowserID = 0x9AEDEF7C;
    static constexpr uint64 kChosen = 1;
    static constexpr uint64 kCancelled = 0;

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

    // Runs the window modally in the middle of the main window while the
    // game waits, then hands it to read and destroys it; the focus goes back
    // where it was. kCancelled, with nothing read, when it cannot start: a
    // window without its browser could only be left with Escape.
    static uint64 RunModally(cVQMWinBrowserDialog* window,
                             const std::function<void(cVQMWinBrowserDialog&)>& read);

protected:
    explicit cVQMWinBrowserDialog(uint32 id);
    ~cVQMWinBrowserDialog() override;

    // What the browser offers, set before it starts.
    virtual void SetUpBrowser(cIHBWinFileBrowser& browser) = 0;
    // Whether what is selected now ends the run: after a double click on an
    // entry, or when OK was pressed.
    virtual bool IsChoiceMade(bool doubleClick) = 0;

    cIHBWinFileBrowser* GetBrowser() const { return mpBrowser; }

private:
    void EndModalRun(uint64 result);
    void KeepCurrentDirectory();

    cJXAutoRefCount<cIHBWinFileBrowser> mpBrowser;
    cJXString mInitialDirectory;
};
