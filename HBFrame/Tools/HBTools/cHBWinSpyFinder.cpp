/*
 * Lets the user pick a window with the mouse during a modal run. Init covers the main window and
 * takes the capture, each move looks up the window under the cursor and asks for a repaint, and
 * the button's release ends the run with the last pick still held.
 */
#include "HBFrame/Tools/HBTools/cHBWinSpyFinder.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"

#include <cstdint>

namespace
{
constexpr uint8 kOutlineRed = 0;
constexpr uint8 kOutlineGreen = 128;
constexpr uint8 kOutlineBlue = 255;
} // namespace

bool cHBWinSpyFinder::Init()
{
    if (GetFlag(Initialized))
        return true;
    SetFlag(PBuff, false);
    if (cIHBWin* main = GetMainWindow())
        SetArea(0, 0, main->GetW(), main->GetH());
    cHBWin::Init();
    HBSetCapture();
    return true;
}

bool cHBWinSpyFinder::HBOnMouseMove(int32 x, int32 y, uint32)
{
    cIHBWin* main = GetMainWindow();
    if (!main)
        return true;
    // The look-up on the main window takes screen coordinates, while the mouse position arrives
    // relative to the finder.
    WindowToScreenCoordinates(x, y);
    // Hidden for the look-up, so that the finder does not find itself.
    HideWindow();
    cIHBWin* under = main->GetChildWindowFromCursorPoint(x, y);
    mpCurrent = under ? under : main;
    ShowWindow();
    InvalidateSelf();
    return true;
}

bool cHBWinSpyFinder::HBPaint()
{
    cIHBBuffer* buffer = GetBufferToDrawTo();
    if (!mpCurrent || !buffer || !buffer->Lock(cIHBBuffer::kLockWrite))
        return true;
    const uint32 color = buffer->ConvertRGBValueToNative(kOutlineRed, kOutlineGreen, kOutlineBlue);
    const cJXRect& area = mpCurrent->GetAreaAbsolute();
    // The right and bottom edges lie just outside the area: one that spans 100 to 200 gets its
    // right line at 199.
    const int32 right = area.right - 1;
    const int32 bottom = area.bottom - 1;
    buffer->DrawLine(area.left, area.top, right, area.top, int32(color), kOutlineWidth);
    buffer->DrawLine(right, area.top, right, bottom, int32(color), kOutlineWidth);
    buffer->DrawLine(right, bottom, area.left, bottom, int32(color), kOutlineWidth);
    buffer->DrawLine(area.left, bottom, area.left, area.top, int32(color), kOutlineWidth);
    buffer->Unlock(cIHBBuffer::kLockWrite);
    return true;
}

bool cHBWinSpyFinder::HBOnMouseUpL(int32, int32, uint32)
{
    HBReleaseCapture();
    // The message carries the finder's cIHBWin pointer as a number; the cast fixes which base
    // address is sent, so that it can be read back as that type.
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBWinMsgPost(cHBMessage::DlgEnd,
                              uint64(reinterpret_cast<uintptr_t>(static_cast<cIHBWin*>(this))), 0);
    return true;
}
