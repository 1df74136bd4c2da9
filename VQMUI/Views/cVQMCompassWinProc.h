#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"

// The compass of the city view's panel: the window has one child face per
// view rotation, IDs window ID + 1 onwards, and exactly the face of the
// current rotation is visible. A face that is a button turns the view back
// to north when pressed.
class cVQMCompassWinProc : public cIHBWinProc, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;
    void UpdateRotation();

private:
    virtual ~cVQMCompassWinProc() = default;
    void Subscribe(bool on);
    bool IsFace(uint32 id) const;

    uint32 mRefCount = 0;
    cIHBWin* mpWindow = nullptr;
};
