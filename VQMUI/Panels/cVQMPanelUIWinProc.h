#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"

// The main panel's buttons that run a city-view command: save, quit the game,
// take a snapshot, leave the city and open the album. They do nothing while
// no city view exists, and the press then goes on to the window.
class cVQMPanelUIWinProc : public cIHBWinProc
{
public:
    // Counts by hand: its QueryInterface refuses a null out-pointer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Gone when the count is below 2.
    uint32 Release() override;

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    // The command a panel button runs; 0 for any other control.
    static uint32 CommandOfControl(uint32 controlID);

private:
    ~cVQMPanelUIWinProc() = default;

    int32 mRefCount = 0;
};
