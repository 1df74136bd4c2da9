#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <vector>

class cIHBWin;
class cIHBWinBtn;
class cIHBWinGen;
class cIHBWinHTML;

// The modeless tip window: one tip of the game's data at a time as HTML,
// next and previous buttons that wrap, and a check box kept in the
// preferences. It opens at most once per run, on the tip after the one on
// screen when it last closed. Main thread only.
class cVQMTipOfTheDayWinProc : public cIHBWinProc
{
public:
    static constexpr uint32 kTipExemplarType = 41;
    static constexpr uint32 kExemplarTypeProperty = 0x10;
    static constexpr uint32 kTextKeyProperty = 0x6A3E9D02;
    static constexpr uint32 kLayoutInstance = 0xCA3BDD94;
    static constexpr uint32 kWindowID = 0x4A3BE152;
    static constexpr uint32 kPlaceholderID = 0xAA3BE17E;
    static constexpr uint32 kNextButton = 0x2A3EA604;
    static constexpr uint32 kPreviousButton = 0x4A3EA5FD;
    static constexpr uint32 kCloseButtons[3] = {0x42B7C353, 0x42B7C356, 0xAA3BE170};
    static constexpr uint32 kCheckBox = 0xAA3BE181;

    static bool HasBeenShownAlready();
    // The player's "Show tips at start" choice; true without preferences.
    static bool IsShownAtStart();
    // Scans the game's data once for a tip.
    static bool EntriesPresent();
    // Opens the window over the main window; false when it is open already
    // or cannot be built. out, when given, receives the procedure.
    static bool DoModelessWin(cIHBWinProc** out);

    // Counts by hand: it starts with one reference, its creator's.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Gone when the count is below 2.
    uint32 Release() override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    void GoToNextTip(bool forward);
    void EndDialog();
    uint32 GetCurrentIndex() const { return mCurrent; }
    size_t GetTipCount() const { return mTips.size(); }

private:
    cVQMTipOfTheDayWinProc() = default;
    ~cVQMTipOfTheDayWinProc() override;

    static void LoadAllExemplarData(cVQMTipOfTheDayWinProc* proc);
    static void LoadAllExemplarDataCallback(const cHBPersistResourceKey& key, cVQMTipOfTheDayWinProc* proc);
    void InitDialog();
    void MakeHTMLView();
    bool DoCommand(const cHBMessage& message);
    void GoToTip(const cHBPersistResourceKey& key);
    void ShowStoredState();
    cJXAutoRefCount<cIHBWinBtn> CheckBox();
    void RememberState();
    void GiveTheKeysBackToTheView(cIHBWin* tip);

    int32 mRefCount = 1;
    std::vector<cHBPersistResourceKey> mTips;
    uint32 mCurrent = 0;
    cJXAutoRefCount<cIHBWinGen> mpWindow;
    cJXAutoRefCount<cIHBWinHTML> mpHTMLView;
};
