#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"

class cVQMViewInputControlQuery;

// The traffic query's route legend: its buttons minimise and restore the
// legend, choose between the two route toggles and redraw the routes when
// a route kind is switched.
class cVQMLegendDialogWinProc : public cIHBWinProc
{
public:
    static constexpr uint32 kLegendWindowID = 0x0BB0F5E7;
    static constexpr uint32 kRestoreButton = 0x4BB92C1F;
    static constexpr uint32 kMinimizeButton = 0xEBB91356;
    static constexpr uint32 kFirstRouteToggle = 0xABB0F65F;
    static constexpr uint32 kSecondRouteToggle = 0xEBB0F666;
    // The route kinds' boxes; each redraws the routes.
    static constexpr uint32 kRouteKindButtons[9] = {
        1, 0x2BB0F616, 0x4BB0F628, 0xEBB0F630, 0x4BB91326, 0x6BB91318, 0x2BB9131F, 0xABB0F639, 0x4C081783};

    // The tool owns the procedure's windows and outlives them.
    explicit cVQMLegendDialogWinProc(cVQMViewInputControlQuery* tool) : mpTool(tool) {}
    cVQMLegendDialogWinProc(const cVQMLegendDialogWinProc&) = delete;
    cVQMLegendDialogWinProc& operator=(const cVQMLegendDialogWinProc&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    // Destroys the procedure when the count is below 2.
    uint32 Release() override;

    // Always false, so the windows handle every message as well.
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

private:
    ~cVQMLegendDialogWinProc() = default;

    void OnCommand(uint32 control);
    void ChooseRouteToggle(cIHBWin* legend, bool first);

    uint32 mRefCount = 0;
    cVQMViewInputControlQuery* mpTool;
};
