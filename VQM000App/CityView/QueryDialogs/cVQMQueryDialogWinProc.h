#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBWinGen;
class cIVQMOccupant;

// The procedure of every query dialog: a moved funding slider shows its
// money at once and applies the funding; the buttons 0 (accept) and 1
// (discard) end the modal run with their ID.
class cVQMQueryDialogWinProc : public cIHBWinProc, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kSliderChanged = 0x887113A3;

    explicit cVQMQueryDialogWinProc(cIHBWinGen* window);
    cVQMQueryDialogWinProc(const cVQMQueryDialogWinProc&) = delete;
    cVQMQueryDialogWinProc& operator=(const cVQMQueryDialogWinProc&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    // Destroys the procedure when the count is below 2.
    uint32 Release() override;

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoMessage(cIHBMessage2*) override { return true; }

    // Holds the occupant (one reference), or none.
    void SetOccupant(cIVQMOccupant* occupant);
    cIVQMOccupant* GetOccupant() const { return mpOccupant; }
    // Ends the modal run with the result and lets go of the window and the
    // occupant.
    void EndDialog(uint32 result);
    // Drops the window and the occupant without ending a run.
    void Detach();

private:
    ~cVQMQueryDialogWinProc() = default;

    bool OnSliderChanged(cIHBWin* window, uint32 control);
    void FillDependents(cIHBWin* window, cIHBWin* slider);

    uint32 mRefCount = 0;
    cJXAutoRefCount<cIHBWinGen> mpWindow;
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
};
