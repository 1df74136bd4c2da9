/*
 * Turns input into velocities and, once per paint, velocities into scroll messages for the parent
 * window. The mouse handlers only set the drag velocity; Step adds keyboard and edge velocity to
 * it, measures the time since the last frame and posts the distance. While there is input, Step
 * keeps refilling a momentum, and when the input ends Glide runs that momentum down to zero.
 * Velocities are in pixels per second, so the scroll speed does not depend on the frame rate.
 */
#include "VQM000App/Region/cVQMWinRegionScroll.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "VQM000App/Region/VQMMonotonicClock.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kAnchorImageGroup = 0x46A006B0;
constexpr uint32 kAnchorImageInstance = 0x094AC89A;

// By 3 x row + column; row and column 0 below, 1 inside and 2 beyond the
// dead zone of the y and x distance.
constexpr uint32 sCursorMap[9] = {0x02A67691, 0x62A67606, 0x82A676A8, 0x62A67694, 0xC2A676AC,
                                  0xC2A676A4, 0xA2A67698, 0x62A6769B, 0x22A676A0};

// The momentum after dt; 0 once it would pass or reach 0.
float Reduced(float momentum, float decay, float dt)
{
    // The decay carries the sign of the momentum, so subtracting it moves either direction towards
    // 0. A momentum of 300 with decay 1500 is 150 after 0.1 s and 0 after 0.2 s.
    const float next = momentum - decay * dt;
    return (momentum > 0.0f && next <= 0.0f) || (momentum < 0.0f && next >= 0.0f) ? 0.0f : next;
}
} // namespace

cVQMWinRegionScroll::cVQMWinRegionScroll() : mClock(VQMMonotonicMilliseconds) {}

bool cVQMWinRegionScroll::Init()
{
    return cHBWin::Init();
}

bool cVQMWinRegionScroll::Shutdown()
{
    // The marker is a child window, so it goes while the base window is still up.
    RemoveAnchorMarker();
    mpAnchorImage = nullptr;
    return cHBWin::Shutdown();
}

void cVQMWinRegionScroll::SetTuning(uint32 deadZone, uint32 fullSpeedDistance, float divisor)
{
    mDeadZone = deadZone;
    mFullSpeedDistance = fullSpeedDistance;
    // HBOnMouseMove divides by this value, so a zero or negative divisor is ignored and the
    // previous one stays.
    if (divisor > 0.0f)
        mSpeedDivisor = divisor;
}

bool cVQMWinRegionScroll::HBOnMouseDownR(int32 x, int32 y, uint32)
{
    // Clears a marker left from an earlier press, so there is never a second one under the same
    // ID.
    RemoveAnchorMarker();
    SetFlag(IgnoreMouse, false);
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->HBSetCapture(this);
    SetMouseScroll(x, y);
    return true;
}

bool cVQMWinRegionScroll::HBOnMouseUpR(int32, int32, uint32)
{
    RemoveAnchorMarker();
    mbDragging = false;
    // Only the drag velocity is cleared. The momentum stays, and Step glides on from it.
    mDragVelocityX = mDragVelocityY = 0.0f;
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->HBReleaseCapture(this);
    SetFlag(IgnoreMouse, true);
    return true;
}

bool cVQMWinRegionScroll::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!mbDragging)
        return false;
    const float dx = float(x - mAnchorX);
    const float dy = float(y - mAnchorY);
    const float distance = std::hypot(dx, dy);
    if (distance < float(mDeadZone))
    {
        mDragVelocityX = mDragVelocityY = 0.0f;
        SetCursorByID(kCentreCursor);
        return false;
    }
    // With the default tuning (10, 32, 3) a distance of 11 gives 1 / 3, raised to the minimum of
    // 1, while 32 and beyond give 22 / 3, about 7.33. Dividing dx and dy by the distance then
    // keeps only the direction.
    const float reach = std::min(float(mFullSpeedDistance), distance) - float(mDeadZone);
    const float speed = std::max(1.0f, reach / mSpeedDivisor);
    mDragVelocityX = dx / distance * speed;
    mDragVelocityY = dy / distance * speed;
    SetCursorByID(CursorForDistance(dx, dy));
    return false;
}

uint32 cVQMWinRegionScroll::CursorForDistance(float dx, float dy) const
{
    const float zone = float(mDeadZone);
    // The axes are judged separately. With a zone of 10, an offset of (40, 0) picks entry 5. An
    // offset of (9, 9) is 12.7 away and scrolls, yet stays inside on both axes and shows the
    // centre cursor, entry 4.
    const auto band = [zone](float d) { return d < -zone ? 0u : d >= zone ? 2u : 1u; };
    return sCursorMap[3 * band(dy) + band(dx)];
}

void cVQMWinRegionScroll::SetMouseScroll(int32 x, int32 y)
{
    // The drag is set up before the marker, so scrolling works even when the image or the marker
    // window cannot be made.
    mAnchorX = x;
    mAnchorY = y;
    mbDragging = true;
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!LoadAnchorImage() || !controls)
        return;
    cIHBWinBMP* marker = controls->CreateWinBMP(kAnchorMarkerID, mpAnchorImage, true);
    if (!marker)
        return;
    cIHBWin* window = marker->AsIHBWin();
    // Centres the image on the anchor: a 32 x 32 image for (100, 80) goes to (84, 64).
    window->HBWinMoveTo(x - int32(mpAnchorImage->Width()) / 2, y - int32(mpAnchorImage->Height()) / 2);
    // The marker must not take the drag's mouse events.
    window->SetFlag(Enabled, false);
    window->SetFlag(IgnoreMouse, true);
    window->SetFlag(AlphaBlend, true);
    window->ShowWindow();
    if (ChildAdd(window))
        ChildToFront(window);
    else if (cIHBWinMgr* manager = GetWindowManager())
        manager->DestroyWindow(window);
    // Runs whether or not the child was added. RemoveAnchorMarker later finds the marker by its
    // ID, so no pointer to it is kept.
    marker->Release();
}

bool cVQMWinRegionScroll::LoadAnchorImage()
{
    // Loaded once and reused by later drags. A failed load is not remembered, so the next drag
    // tries again.
    if (mpAnchorImage)
        return true;
    cWLBuffer image(cWLBuffer::kImageResourceType, kAnchorImageGroup, kAnchorImageInstance,
                    cHBBufferColorType::kColorTypeScreen, false);
    if (!image.Load() || !image.GetBuffer())
        return false;
    mpAnchorImage = cJXAutoRefCount<cIHBBuffer>(image.GetBuffer());
    // Magenta pixels of the image are left undrawn.
    mpAnchorImage->SetTransparency(mpAnchorImage->ConvertRGBValueToNative(255, 0, 255));
    return true;
}

void cVQMWinRegionScroll::RemoveAnchorMarker()
{
    if (cIHBWin* marker = GetChildWindowFromID(kAnchorMarkerID))
        ChildDelete(marker);
}

void cVQMWinRegionScroll::SetCursorByID(uint32 cursorID)
{
    cIHBWinMgr* manager = GetWindowManager();
    cIHBCursorManager* cursors = manager ? manager->GetCursorManager() : nullptr;
    cIHBCursor* cursor = cursors ? cursors->GetCursor(cursorID) : nullptr;
    // Recorded even when no cursor was found, so GetCursorID reports the last one asked for.
    mCursorID = cursorID;
    if (cursor)
        SetCursor(cursor, true);
}

bool cVQMWinRegionScroll::HBPaint()
{
    // Painting is what drives the scrolling: without paints no step is taken and no message is
    // posted.
    Step();
    return cHBWin::HBPaint();
}

void cVQMWinRegionScroll::AddEdgeScrolling(float& vx, float& vy)
{
    const VQMPreferences* preferences = WL::spPreferences;
    cIHBGraphicSystem* graphics = JX::GS();
    cIHBWinMgr* manager = GetWindowManager();
    if (!preferences || !preferences->mbEdgeScrolling || !graphics || !graphics->IsFullScreenMode() ||
        !manager)
        return;
    int32 x = 0, y = 0;
    if (!manager->GetCursorRelativePosition(this, x, y))
        return;
    const cJXRect& area = GetArea();
    // Adds to the velocities already there, so a corner scrolls along both axes. In an area 800
    // wide, x of 0 or 1 scrolls left and 799 scrolls right.
    vx += x <= 1 ? -mKeyboardSpeed : x >= area.Width() - 1 ? mKeyboardSpeed : 0.0f;
    vy += y <= 1 ? -mKeyboardSpeed : y >= area.Height() - 1 ? mKeyboardSpeed : 0.0f;
}

void cVQMWinRegionScroll::Glide(float dt, float& mx, float& my)
{
    // Hands out the momentum from before the decay, so the frame that ends the glide still moves
    // the view and the stop message follows one frame later.
    mx = mMomentumX;
    my = mMomentumY;
    const float nextX = Reduced(mMomentumX, mDecayX, dt);
    const float nextY = Reduced(mMomentumY, mDecayY, dt);
    // When one axis runs out, both stop, so rounding cannot leave the other creeping on alone.
    const bool stops = (mMomentumX != 0.0f && nextX == 0.0f) || (mMomentumY != 0.0f && nextY == 0.0f);
    mMomentumX = stops ? 0.0f : nextX;
    mMomentumY = stops ? 0.0f : nextY;
    if (stops)
        mDecayX = mDecayY = 0.0f;
}

void cVQMWinRegionScroll::Step()
{
    const uint64 now = mClock();
    // The first call has no earlier time to measure from, so it only starts the timer.
    if (!mbFrameTimerStarted)
    {
        mbFrameTimerStarted = true;
        mLastFrameMs = now;
        return;
    }
    // A clock that stood still or went back moves nothing; a long stall
    // moves no further than one long frame.
    if (now <= mLastFrameMs)
        return;
    const float dt = std::min(kLongestFrame, float(now - mLastFrameMs) / 1000.0f);
    mLastFrameMs = now;
    float vx = mDragVelocityX + mKeyboardVelocityX;
    float vy = mDragVelocityY + mKeyboardVelocityY;
    AddEdgeScrolling(vx, vy);
    float mx = vx, my = vy;
    if (vx != 0.0f || vy != 0.0f)
    {
        mMomentumX = vx;
        mMomentumY = vy;
        // Decay in proportion to the velocity makes every glide last equally long: 300 at a factor
        // of 5 loses 1500 per second and ends after 0.2 s.
        mDecayX = vx * mMomentumDecay;
        mDecayY = vy * mMomentumDecay;
    }
    else
        Glide(dt, mx, my);
    if (mx != 0.0f || my != 0.0f)
    {
        if (!mbScrollAnnounced)
            Notify(kScrollStartedMessage, 0, 0);
        mbScrollAnnounced = true;
        // At 300 pixels per second and 16 ms this is 4.8 pixels, or 1228 units after the fraction
        // is cut off.
        Notify(kScrollByMessage, int32(mx * dt * float(kScrollUnitsPerPixel)),
               int32(my * dt * float(kScrollUnitsPerPixel)));
    }
    else if (mbScrollAnnounced)
    {
        mbScrollAnnounced = false;
        Notify(kScrollStoppedMessage, 0, 0);
    }
}

void cVQMWinRegionScroll::Notify(uint32 type, int32 dx, int32 dy)
{
    // Going through uint32 keeps a negative step in the low 32 bits: -1 is sent as 0xFFFFFFFF,
    // which the receiver must turn back into an int32.
    if (cIHBWin* parent = GetParentWin())
        PostMsg(parent, type, uint64(uint32(dx)), uint64(uint32(dy)), 0);
}
