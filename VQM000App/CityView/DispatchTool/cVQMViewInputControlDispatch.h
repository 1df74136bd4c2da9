#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include <array>

class cIVQMPylonOccupant;
class cPylonFilter;

// Sends emergency units of one dispatch type: a click on the ground sends a
// unit there; its pylon can be picked up and dragged to a new place, dropped
// on its station to call the unit home, or double-clicked (or Shift-clicked)
// to follow the unit with the camera. The dispatch manager owns dispatches,
// pylons and units; the tool only turns mouse input into its calls.
class cVQMViewInputControlDispatch : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kToolID = 0x68E1900A;
    static constexpr uint32 kDragCursorID = 0x13B138D0;
    static constexpr uint32 kPoliceCursorID = 0xC2E4353D;
    static constexpr uint32 kFireCursorID = 0x02E43537;
    static constexpr uint32 kCursorTextID = 0x49D02C4D;
    static constexpr uint32 kAvailabilityTextGroup = 0x6A231EAA;
    static constexpr uint32 kAvailabilityTextInstance = 0x4A54ED13;
    static constexpr uint32 kMsgPylonPickedUp = 0xC9F1011A;
    static constexpr uint32 kMsgCameraFollows = 0x49F10111;
    static constexpr uint32 kMsgToolChanged = 0x09C8B8EA;
    static constexpr uint32 kCityScrollToolID = 0x48E2A1F8;
    // Message target IDs the tool answers besides the unknown's.
    static constexpr uint32 kMessageTargetIID = 0x452294AA;
    static constexpr uint32 kUnknownIID = 1;
    // The longest gap between the presses of a double click, and how long
    // a picked-up pylon stays put before it follows the mouse.
    static constexpr uint32 kDoubleClickMilliseconds = 499;
    static constexpr uint32 kDragDelayMilliseconds = 500;
    static constexpr uint32 kTabKey = 9;
    static constexpr uint32 kShiftFlag = 0x1;
    static constexpr uint32 kControlFlag = 0x2;
    static constexpr int32 kNeverDispatchedType = 8;

    explicit cVQMViewInputControlDispatch(uint32 dispatchType);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool ShouldStack() override { return false; }
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool DoMessage(cIHBMessage2* message) override;

    void UpdateCursorText();
    // Lets go of the carried pylon: on its station the unit is called home,
    // elsewhere it is sent where the pylon stands; true when a unit was sent.
    bool DropActivePylon();
    void SendDispatchMessage(uint32 type, cIVQMPylonOccupant* pylon, uint32 data1, uint32 data2, uint32 data3,
                             uint32 data4);
    // pylon receives a reference, or null.
    bool PickPylonOccupant(int x, int y, cIVQMPylonOccupant*& pylon);
    void CalculateDragPylonOffset(cIVQMPylonOccupant* pylon, int x, int y);
    void SetHoverPylon(cIVQMPylonOccupant* pylon);

    uint32 GetDispatchType() const { return mDispatchType; }
    bool CanDispatchHere() const { return mbCanDispatchHere; }
    bool IsActive() const { return mbActive; }
    cIVQMPylonOccupant* GetHoverPylon() const { return mpHoverPylon; }
    const cJXString& GetCursorText() const { return mCursorText; }

protected:
    ~cVQMViewInputControlDispatch() override;

private:
    static uint32 NormalCursorFor(uint32 dispatchType);
    void Subscribe(bool on);
    cJXAutoRefCount<cIVQMPylonOccupant> PylonUnder(int x, int y);
    bool IsDoubleClick();
    bool FollowUnitOf(cIVQMPylonOccupant* pylon);
    void PickUp(cIVQMPylonOccupant* pylon, int x, int y);
    bool PickGround(int x, int y, float* point);
    bool ClickGround(int x, int y);
    bool IsOnItsStation(cIVQMPylonOccupant* pylon);
    bool TryDispatch(float x, float z);
    void HoverOver(int x, int y);
    void DragOrShowSpot(int x, int y, uint32 flags);
    void BecomeInactive();
    void PutBackActivePylon();
    void ClearHoverPylon();

    uint32 mDispatchType;
    bool mbCanDispatchHere = false;
    std::array<float, 2> mDragOffset{};
    cJXTimer mClickTimer{cJXTimer::kMilliseconds};
    cJXAutoRefCount<cIVQMPylonOccupant> mpHoverPylon;
    uint32 mNormalCursorID;
    cJXString mCursorText;
    bool mbActive = false;
    cJXAutoRefCount<cPylonFilter> mpFilter;
    std::array<float, 3> mSavedPosition{};
    int32 mSavedDispatchState = 0;
};
