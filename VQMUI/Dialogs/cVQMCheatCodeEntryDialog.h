#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGenDlg.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <deque>

class cIHBWinTextEdit;

// The one-line box where the player types cheats and console commands. A
// line is first offered as a cheat, else run as a command; accepted lines
// join a history for the run that the arrow keys recall. The main window
// runs it modally. Main thread only.
class cVQMCheatCodeEntryDialog
    : public cJXAddedFaces<cVQMCheatCodeEntryDialog, cHBWinGenDlg, cIHBWinMessageFilter>
{
public:
    static constexpr size_t kHistoryLimit = 1000;
    static constexpr int32 kNoSuchCommand = 2;
    static constexpr uint64 kClosed = 0;
    static constexpr uint64 kAccepted = 1;

    cVQMCheatCodeEntryDialog();
    // The window maker the game window registers: one reference for the caller.
    static cIHBWin* Make();

    bool Init() override;
    bool Shutdown() override;
    // The entry's messages: right clicks and keys.
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;
    using cHBWinGenDlg::DoMessage;
    bool DoMessage(cHBMessage& message) override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 flags) override;

    cIHBWinTextEdit* GetTextEntry() const { return mpTextEntry; }
    static const std::deque<cJXString>& GetHistory() { return mCheatCodeHistoryArray; }
    static void ClearHistory() { mCheatCodeHistoryArray.clear(); }

protected:
    ~cVQMCheatCodeEntryDialog() override;

private:
    bool EnterLine();
    bool DoPopupStringListMenu();
    void ShowLine(const cIHBString& text);
    void RecallLine(bool back);
    void AddToHistory(const cJXString& line);
    void Close(uint64 result);
    bool IsKeyHeld(uint32 key);

    // Shared by every box for the rest of the run.
    static inline std::deque<cJXString> mCheatCodeHistoryArray;
    cJXAutoRefCount<cIHBWinTextEdit> mpTextEntry;
    size_t mHistoryPosition;
};
