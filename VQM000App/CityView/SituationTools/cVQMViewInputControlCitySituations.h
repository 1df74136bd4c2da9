#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

class cIVQMCitySituationManager;
class cIVQMDispatchManager;
class cIVQMDispatchVehicleView;

// The city view's always-present tool that lets the player pick a vehicle
// by its situation indicator: a press and a release on the same indicator
// offer that vehicle's situation. Other clicks and every mouse move pass on
// to the current tool.
class cVQMViewInputControlCitySituations : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kToolID = 0xABEC6CFE;
    static constexpr uint32 kCursorID = 0x43401C71;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgViewScrolled = 0xA6B79612;
    static constexpr uint32 kMsgViewChanged = 0x06CDB65B;
    // The view level at which the indicators can be clicked.
    static constexpr uint32 kIndicatorViewLevel = 1;

    cVQMViewInputControlCitySituations();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }
    bool Init() override;
    bool Shutdown() override;
    bool OnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool OnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    // cIHBMessageTarget2: a change of view forgets the indicators under
    // the mouse, as they move on screen.
    bool DoMessage(cIHBMessage2* message) override;

    uint32 GetHoveredIndicator() const { return mHoveredIndicator; }
    uint32 GetPressedIndicator() const { return mPressedIndicator; }

private:
    void subscribe(bool on);
    cIVQMDispatchVehicleView* vehicle_view() const;
    bool at_indicator_level() const;

    bool mbSubscribed = false;
    cJXAutoRefCount<cIVQMCitySituationManager> mpSituationManager;
    cJXAutoRefCount<cIVQMDispatchManager> mpDispatchManager;
    uint32 mHoveredIndicator = 0;
    uint32 mPressedIndicator = 0;
};
