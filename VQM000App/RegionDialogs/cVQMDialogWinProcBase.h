#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"

class cIHBWinBtn;

// The procedure shared by the region screen's dialogs: the dialog is built
// from its layout under a parent and run modally; OK ends the run with 1 and
// Cancel with 0 unless a dialog answers otherwise, and the control named for
// it takes the focus when the dialog opens.
class cVQMDialogWinProcBase : public cIHBWinProc
{
public:
    static constexpr uint32 kLayoutGroup = 0x96A006B0;
    static constexpr uint32 kOKButton = 0x8A5B9959;
    static constexpr uint32 kCancelButton = 0xCA5B9966;
    // What a dialog that cannot be built answers: no index, no confirmation.
    static constexpr int64 kFailed = -1;

    cVQMDialogWinProcBase(uint32 layoutInstance, uint32 windowID, uint32 focusID);
    cVQMDialogWinProcBase(const cVQMDialogWinProcBase&) = delete;
    cVQMDialogWinProcBase& operator=(const cVQMDialogWinProcBase&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    // The modal run's result, or kFailed when the layout cannot be built.
    virtual int64 Display(cIHBWin* parent);
    virtual void HBOnAttach() {}
    virtual void HBOnDetach() {}
    virtual bool HBOnButtonActivate(uint32 controlID);
    virtual void HBOnCancel();
    virtual void HBOnOK();

    cIHBWin* GetWindow() const { return mpWindow; }

protected:
    virtual ~cVQMDialogWinProcBase() = default;

    void EndModalRun(int64 result);
    // The control's caption with the game's tokens replaced.
    void TranslateTokensInCaption(uint32 controlID);
    cIHBWinBtn* GetBtnControl(uint32 controlID);
    cIHBWin* GetControl(uint32 controlID);

private:
    uint32 mRefCount = 0;
    cIHBWin* mpWindow = nullptr;
    uint32 mLayoutInstance;
    uint32 mWindowID;
    uint32 mFocusID;
};
