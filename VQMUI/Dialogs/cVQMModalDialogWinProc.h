#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBWin;
class cIHBWinBtn;
class cIHBWinGen;

// What the game's modal settings dialogs share: one dialog of a kind at a
// time, built from its layout, sized to its parent, run modally with the
// simulation paused, and closed through the window manager. A dialog adds
// how it fills its controls and what its controls do. Main thread only.
class cVQMModalDialogWinProc : public cIHBWinProc
{
public:
    // Counts by hand: the last release shuts the dialog down and lets go of its window first.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Gone when the count is below 2.
    uint32 Release() override;

    // True when a dialog of this kind is already shown; false otherwise,
    // whether the dialog was built or not.
    bool ShowDialog(uint32 type);
    // True; at once when no window was built.
    bool DoModalWin();
    void EndDialog();
    virtual bool Shutdown() { return true; }

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    cIHBWin* GetWindow() const;

protected:
    // displayed is the kind's own flag: one dialog of a kind at a time.
    cVQMModalDialogWinProc(bool& displayed, uint32 layoutInstance, uint32 windowID);
    ~cVQMModalDialogWinProc() override;

    // The window is built and sized, and the dialog counts as shown.
    virtual void PrepareDialog() = 0;
    // Whether the window takes its parent's whole area when it is built.
    virtual bool FillsParent() const { return true; }
    // The controls whose notifications the dialog handles.
    virtual bool IsDialogControl(uint32 id) const = 0;
    virtual void HandleControlMessage(uint32 id) = 0;

    // Null when the dialog has no such control.
    cIHBWin* FindControl(uint32 id) const;
    cJXAutoRefCount<cIHBWinBtn> FindButton(uint32 id) const;
    void ShowControl(uint32 id, bool show) const;
    // Makes the dialog the target of the control's notifications.
    void Notify(uint32 id) const;

    cJXAutoRefCount<cIHBWinGen> mpWindow;

private:
    bool BuildWindow();

    bool& mbDisplayed;
    const uint32 mLayoutInstance;
    const uint32 mWindowID;
    int32 mRefCount = 0;
};
