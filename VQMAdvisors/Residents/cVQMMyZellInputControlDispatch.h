#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include <array>

class cIVQMMyZellClass;
class cIVQMPylonOccupant;
class cMyZellPylonFilter;

// Sends a resident somewhere by its pylon: a click on the ground puts the
// resident's pylon there and sends the resident; a resident's pylon can be
// picked up and carried to a new place, or double-clicked to follow the
// resident with the camera. Carrying a pylon that another resident owns
// makes the tool work for that resident.
class cVQMMyZellInputControlDispatch : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kToolID = 0xEBAB04A9;
    static constexpr uint32 kCursorID = 0x2BAC4970;
    static constexpr uint32 kPylonCursorID = 0x13B138D0;
    static constexpr uint32 kCursorTextID = 0x49D02C4D;
    // The city scroll tool only passes through while this tool works.
    static constexpr uint32 kCityScrollToolID = 0x48E2A1F8;
    static constexpr uint32 kMsgToolChanged = 0x09C8B8EA;
    static constexpr uint32 kMsgResidentsChanged = 0xAA25827C;
    // The dispatch manager's notices, heard and let pass.
    static constexpr uint32 kDispatchNotices[] = {0xE94671EB, 0xE94671EC, 0xE94671ED, 0x894671F6};
    // Data 1 switches the camera's following of the resident on or off.
    static constexpr uint32 kMsgCameraFollow = 0x8BBBD22A;
    static constexpr uint32 kUnknownIID = 1;
    static constexpr uint32 kMessageTargetIID = 0x452294AA;
    // The longest gap between the presses of a double click, and how long a
    // picked-up pylon stays put before it follows the mouse.
    static constexpr uint32 kDoubleClickMilliseconds = 499;
    static constexpr uint32 kDragDelayMilliseconds = 500;

    explicit cVQMMyZellInputControlDispatch(cIVQMMyZellClass* resident);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool ShouldStack() override { return false; }
    bool OnKeyDown(uint32, uint32) override { return false; }
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool DoMessage(cIHBMessage2* message) override;

    // Another resident's dispatch mode ends before the tool takes it up.
    void SetNewMyZell(cIVQMMyZellClass* resident);
    // A resident's pylon under the point; pylon receives a reference.
    bool PickPylonOccupant(int32 x, int32 y, cIVQMPylonOccupant*& pylon);
    void CalculateDragPylonOffset(cIVQMPylonOccupant* pylon, int32 x, int32 y);
    void SetHoverPylon(cIVQMPylonOccupant* pylon);

    cIVQMMyZellClass* GetMyZell() const { return mpResident; }
    cIVQMPylonOccupant* GetHoverPylon() const { return mpHoverPylon; }

protected:
    ~cVQMMyZellInputControlDispatch() override;

private:
    void Subscribe(bool on);
    cJXAutoRefCount<cIVQMPylonOccupant> PylonUnder(int32 x, int32 y);
    bool IsDoubleClick();
    // The ground under the point at terrain height.
    bool PickGround(int32 x, int32 y, float point[3]);
    void PostCameraFollow(bool follow);
    void DropCarried(cIVQMPylonOccupant& pylon, bool doubleClick, int32 x, int32 y);
    void TakeUp(cIVQMPylonOccupant& pylon, bool doubleClick, int32 x, int32 y);
    bool PlaceNew(int32 x, int32 y);
    void Carry(cIVQMPylonOccupant& pylon, int32 x, int32 y);
    void HoverOver(int32 x, int32 y);
    // A pylon still carried goes back where it was picked up, as it was.
    void PutBackCarried();

    std::array<int32, 2> mDragOffset{};
    cJXTimer mClickTimer{cJXTimer::kMilliseconds};
    cJXAutoRefCount<cIVQMPylonOccupant> mpHoverPylon;
    uint32 mNormalCursorID = kCursorID;
    cJXAutoRefCount<cMyZellPylonFilter> mpFilter;
    cJXAutoRefCount<cIVQMMyZellClass> mpResident;
    std::array<float, 3> mSavedPosition{};
    int32 mSavedDispatchState = 0;
};
