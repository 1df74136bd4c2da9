#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

class cIHBBuffer;

// Scrolls the city while the right button is held: the view pushes it on an
// unhandled right-button press and gives it the press position as origin.
// A marker shows the origin, the cursor points the way, and the view
// scrolls that way at a speed that grows with the distance from the origin.
class cVQMViewInputControlCityScroll : public cVQMViewInputControl
{
public:
    static constexpr uint32 kToolID = 0x48E2A1F8;
    static constexpr uint32 kCentreCursorID = 0xC2A676AC;
    static constexpr uint32 kTuningGroup = 0x690F693F;
    static constexpr uint32 kTuningInstance = 0xE90F6C84;
    static constexpr uint32 kDeadZoneProperty = 0xE90F5DE4;
    static constexpr uint32 kMaxOffsetProperty = 0xA90F5DEC;
    static constexpr uint32 kMarkerImageGroup = 0x46A006B0;
    static constexpr uint32 kMarkerImageInstance = 0x094AC89A;
    static constexpr uint32 kMarkerWindowID = 0x48E945B4;
    static constexpr uint32 kDefaultDeadZone = 12;
    static constexpr uint32 kDefaultMaxOffset = 80;

    cVQMViewInputControlCityScroll();

    bool Init() override;
    bool Shutdown() override;
    void EndInput() override;
    bool OnMouseUpR(int32 x, int32 z, uint32 modifiers) override;
    bool OnMouseMove(int32 x, int32 z, uint32 modifiers) override;
    bool IsSelfScrollingView() override { return true; }

    virtual void ReadTunableValues();
    virtual void SetMouseScroll(int32 x, int32 z);

    uint32 GetDeadZone() const { return mDeadZone; }
    uint32 GetMaxOffset() const { return mMaxOffset; }

protected:
    ~cVQMViewInputControlCityScroll() override;

private:
    void ShowMarker(int32 x, int32 z);
    cIHBWin* FindMarkerWindow();
    void RemoveMarkerWindow(cIHBWin* marker);
    // Updates the cursor for the halved offsets; true when it points a way.
    bool PointCursor(int32 hx, int32 hz);
    float Speed(int32 hx, int32 hz) const;

    int32 mOriginX = 0;
    int32 mOriginZ = 0;
    bool mbCaptureHeldBefore = false;
    cJXAutoRefCount<cIHBBuffer> mpMarkerImage;
    uint32 mDeadZone = kDefaultDeadZone;
    uint32 mMaxOffset = kDefaultMaxOffset;
};
