/*
 * Turns the mouse's offset from a fixed origin into a scroll direction and speed for the view.
 * Init reads the tuning and takes the capture, SetMouseScroll sets the origin and shows the marker
 * there, and OnMouseMove then picks the cursor and passes the scrolling on to the view. Offsets
 * are halved before they are compared with the dead zone or turned into a speed. Scrolling stops
 * and the marker goes in both EndInput and Shutdown.
 */
#include "VQM000App/CityView/Window/cVQMViewInputControlCityScroll.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr uint32 kRightButtonKey = 2;

// Direction cursors by vertical then horizontal band: at or past the dead
// zone one way, inside it, at or past it the other way (z grows downwards).
constexpr uint32 kScrollCursors[3][3] = {
    {0x22A676A0, 0x62A6769B, 0xA2A67698},
    {0xC2A676A4, cVQMViewInputControlCityScroll::kCentreCursorID, 0x62A67694},
    {0x82A676A8, 0x62A67606, 0x02A67691},
};

// In 64 bits: a tuned dead zone may be any 32-bit count, past what int32 holds.
int ScrollBand(int64 half, int64 deadZone)
{
    // Band 0 means right or down, band 2 left or up. With a dead zone of 12, hx = 20 and hz = 0
    // select row 1, column 0, the cursor for straight right.
    return half >= deadZone ? 0 : half <= -deadZone ? 2 : 1;
}

// The scroll direction in radians, a screen angle with z downwards.
float ScrollAngle(int32 dx, int32 dz, int32 hx, int32 hz)
{
    // The divisions are reached only with dx at 2 or more, or at -2 or less, so hx is never zero
    // there. The arctangent covers just the right half of the circle, hence the added pi on the
    // left: dx = -40 and dz = 40 give atan(-1) + pi, or 3/4 pi, which is left and down.
    const bool level = dz >= -1 && dz <= 1;
    if (dx >= 2)
        return level ? 0.0f : std::atan(float(hz) / float(hx));
    if (dx >= -1)
        return dz >= -1 ? std::numbers::pi_v<float> / 2 : 3 * std::numbers::pi_v<float> / 2;
    return level ? std::numbers::pi_v<float> : std::atan(float(hz) / float(hx)) + std::numbers::pi_v<float>;
}
} // namespace

cVQMViewInputControlCityScroll::cVQMViewInputControlCityScroll() = default;

cVQMViewInputControlCityScroll::~cVQMViewInputControlCityScroll() = default;

bool cVQMViewInputControlCityScroll::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCentreCursorID);
    ReadTunableValues();
    cVQMViewInputControl::Init();
    // Shutdown gives the capture back only if it was taken here, so a capture held earlier
    // survives this tool.
    mbCaptureHeldBefore = AmCapturing();
    if (!mbCaptureHeldBefore)
        SetCapture();
    return true;
}

void cVQMViewInputControlCityScroll::ReadTunableValues()
{
    const cHBPersistResourceKey key{cIKZResExemplar::kType, kTuningGroup, kTuningInstance};
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    // Without the exemplar the members keep their defaults, 12 and 80.
    if (!exemplar)
        return;
    const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    cKZPropertyHelp::GetPropertyValue(holder, kDeadZoneProperty, mDeadZone);
    cKZPropertyHelp::GetPropertyValue(holder, kMaxOffsetProperty, mMaxOffset);
}

bool cVQMViewInputControlCityScroll::Shutdown()
{
    if (!IsInitialized())
        return true;
    // The marker is a child of the view's window, so it must be found and removed while the view
    // is still set, before the base class shuts down.
    cIHBWin* marker = FindMarkerWindow();
    if (!mbCaptureHeldBefore)
        ReleaseCapture();
    if (GetView())
        GetView()->ScrollStop();
    RemoveMarkerWindow(marker);
    mpMarkerImage = nullptr;
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlCityScroll::EndInput()
{
    cIHBWin* marker = FindMarkerWindow();
    if (GetView())
        GetView()->ScrollStop();
    RemoveMarkerWindow(marker);
    cVQMViewInputControl::EndInput();
}

bool cVQMViewInputControlCityScroll::OnMouseUpR(int32, int32, uint32)
{
    EndInput();
    return true;
}

cIHBWin* cVQMViewInputControlCityScroll::FindMarkerWindow()
{
    cIHBWin* viewWindow = GetView() ? GetView()->AsIHBWin() : nullptr;
    return viewWindow ? viewWindow->GetChildWindowFromID(kMarkerWindowID) : nullptr;
}

void cVQMViewInputControlCityScroll::RemoveMarkerWindow(cIHBWin* marker)
{
    // A marker that is not null came from FindMarkerWindow, which needs a view, so GetView is used
    // without a test. The view must not be cleared between the two calls.
    if (marker)
        GetView()->AsIHBWin()->ChildDelete(marker);
}

void cVQMViewInputControlCityScroll::SetMouseScroll(int32 x, int32 z)
{
    // Each call moves the origin, but the marker is made only while no image is held. The view
    // must therefore be set before the first successful load.
    mOriginX = x;
    mOriginZ = z;
    if (mpMarkerImage)
        return;
    cWLBuffer image(cWLBuffer::kImageResourceType, kMarkerImageGroup, kMarkerImageInstance,
                    cHBBufferColorType::kColorTypeScreen, false);
    if (!image.Load())
        return;
    mpMarkerImage = image.GetBuffer();
    // Magenta is the image's see-through colour, converted first to the buffer's own pixel format.
    mpMarkerImage->SetTransparency(mpMarkerImage->ConvertRGBValueToNative(255, 0, 255));
    ShowMarker(x, z);
}

void cVQMViewInputControlCityScroll::ShowMarker(int32 x, int32 z)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBWin* viewWindow = GetView() ? GetView()->AsIHBWin() : nullptr;
    if (!controls || !viewWindow)
        return;
    cJXAutoRefCount<cIHBWinBMP> bitmap;
    *reinterpret_cast<cIHBWinBMP**>(bitmap.AsPPVoidParam()) =
        controls->CreateWinBMP(kMarkerWindowID, mpMarkerImage, true);
    if (!bitmap)
        return;
    // Shifting by half the size centres the marker on the origin: a 32 by 32 image at x = 100, z =
    // 60 covers 84 to 116 across and 44 to 76 down.
    const cJXRect& area = mpMarkerImage->GetBufferArea();
    const int32 halfWidth = (area.right - area.left) / 2;
    const int32 halfHeight = (area.bottom - area.top) / 2;
    cIHBWin* marker = bitmap->AsIHBWin();
    marker->SetArea(area.left - halfWidth + x, area.top - halfHeight + z, area.right - halfWidth + x,
                    area.bottom - halfHeight + z);
    marker->SetFlag(cIHBWin::Enabled, false);
    marker->SetFlag(cIHBWin::AlphaBlend, true);
    marker->ShowWindow();
    if (viewWindow->ChildAdd(marker))
        viewWindow->ChildToFront(marker);
    else if (cIHBWinMgr* manager = WindowManager())
        manager->DestroyWindow(marker);
}

bool cVQMViewInputControlCityScroll::PointCursor(int32 hx, int32 hz)
{
    const int64 deadZone = mDeadZone;
    uint32 cursorID = kCentreCursorID;
    // The test is strict while the bands include the edge. Once one offset is past the dead zone,
    // at least one band is not the middle one, so the lookup cannot land on the centre cursor.
    if (std::abs(int64(hx)) > deadZone || std::abs(int64(hz)) > deadZone)
        cursorID = kScrollCursors[ScrollBand(hz, deadZone)][ScrollBand(hx, deadZone)];
    if (cursorID != GetCursorID())
        SetCursor(cursorID);
    return cursorID != kCentreCursorID;
}

float cVQMViewInputControlCityScroll::Speed(int32 hx, int32 hz) const
{
    // A maximum within the dead zone leaves no range to grow over: full speed.
    if (mMaxOffset <= mDeadZone)
        return 1.0f;
    // The test above also keeps the unsigned subtraction from wrapping. With the defaults the
    // divisor is 68, so a halved offset of 34 along one axis gives speed 0.5, and 68 or more gives
    // full speed.
    const float distance = std::sqrt(float(hx) * float(hx) + float(hz) * float(hz));
    return std::min(1.0f, distance / float(mMaxOffset - mDeadZone));
}

bool cVQMViewInputControlCityScroll::OnMouseMove(int32 x, int32 z, uint32 modifiers)
{
    // The button's present state is read because its release may not have reached this tool. A
    // button that is up, or no function to read it with, ends the scrolling as a release would.
    const auto readKey = JXInputShell().getAsyncKeyState;
    if (!readKey || readKey(kRightButtonKey) == 0)
        return OnMouseUpR(x, z, modifiers);
    const int32 dx = x - mOriginX;
    const int32 dz = z - mOriginZ;
    const int32 hx = dx / 2;
    const int32 hz = dz / 2;
    const bool scrolling = PointCursor(hx, hz);
    const float angle = scrolling ? ScrollAngle(dx, dz, hx, hz) : 0.0f;
    if (GetView())
        GetView()->SetScrolling(scrolling, angle, Speed(hx, hz));
    return false;
}
