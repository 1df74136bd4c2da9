#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"

// What runs a game dialog: any control of it that reports itself with the
// standard control notification ends the dialog's modal run with the
// control's ID. It is the window procedure of a general window; a dialog
// window of another kind takes it as a message filter instead. The count
// starts at 1, for the one who made it.
class cVQMGenericDialogWinProc : public cIHBWinProc, public cIHBWinMessageFilter
{
public:
    // Counts by hand: it starts with one reference, its creator's.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    // Gone when the count would drop below 1.
    uint32 Release() override;

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoWinMsg(cIHBWin*, uint32, uint64, uint64, uint64) override { return false; }
    bool DoMessage(cIHBWin* window, cHBMessage& message) override
    {
        return DoWinProcMessage(window, message);
    }

private:
    ~cVQMGenericDialogWinProc() override = default;

    uint32 mRefCount = 1;
};
