/*
 * A window that shows a bitmap, or a part of it, and reports mouse and keys to its notification
 * target. Setters store the bitmap, image area and flags, which HBPaint reads at the next paint.
 * Input enters through DoMessage, goes to the base class for the HBOn handlers that notify, and
 * mouse input may then travel on to the parent.
 */
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/HBWinPassOn.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/Halberd/cHBMessage.h"

#include <algorithm>

cHBWinBMP::cHBWinBMP() = default;

cHBWinBMP::cHBWinBMP(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cJXAddedFaces(manager, keyboard) {}

cHBWinBMP::~cHBWinBMP()
{
    // The bitmap is let go before the base class shuts the window down, in the same order as in
    // Shutdown.
    mpBitmap = nullptr;
    cHBWin::Shutdown();
}

bool cHBWinBMP::Init()
{
    // A repeated Init must not reset an image area set in the meantime.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    FitImageAreaTo({0, 0, GetW(), GetH()});
    return cHBWin::Init();
}

bool cHBWinBMP::Shutdown()
{
    // Lets Init run in full again after a shutdown.
    mbInitialized = false;
    mpBitmap = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Bitmap and image area

bool cHBWinBMP::SetBMP(cIHBBuffer* bitmap)
{
    // Setting the same bitmap again keeps the current image area and causes no repaint.
    if (bitmap == mpBitmap)
        return true;
    mpBitmap = bitmap;
    // A new bitmap resets the image area, so SetImageArea has to come after SetBMP.
    FitImageAreaTo(GetArea());
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinBMP::GetBMP(unsigned iid, void** out)
{
    // Without a bitmap the answer is false and out is not written.
    return mpBitmap && mpBitmap->QueryInterface(iid, out);
}

void cHBWinBMP::FitImageAreaTo(const cJXRect& rect)
{
    // The area starts at the top left and takes the smaller of window and bitmap: a 100 by 50
    // window with a 64 by 64 bitmap gives 64 by 50.
    mImageArea = {0, 0, rect.Width(), rect.Height()};
    if (mpBitmap)
    {
        mImageArea.right = std::min(mImageArea.right, int32(mpBitmap->Width()));
        mImageArea.bottom = std::min(mImageArea.bottom, int32(mpBitmap->Height()));
    }
}

bool cHBWinBMP::SetImageArea(cJXRect& area)
{
    mImageArea = area;
    // Without a bitmap there is nothing to clip against and the area is stored as given.
    if (mpBitmap)
    {
        mImageArea.left = std::max(mImageArea.left, 0);
        mImageArea.top = std::max(mImageArea.top, 0);
        mImageArea.right = std::min(mImageArea.right, int32(mpBitmap->Width()));
        mImageArea.bottom = std::min(mImageArea.bottom, int32(mpBitmap->Height()));
    }
    return true;
}

bool cHBWinBMP::GetImageArea(cJXRect& area)
{
    area = mImageArea;
    return true;
}

bool cHBWinBMP::SetAlphaBlending(bool on, float alpha)
{
    mbAlphaBlending = on;
    mAlpha = alpha;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinBMP::GetAlphaBlending(bool& on, float& alpha)
{
    on = mbAlphaBlending;
    alpha = mAlpha;
    return true;
}

bool cHBWinBMP::SetWinBMPFlag(int mask, bool on)
{
    // The mask may hold several flags, which are set or cleared together.
    if (on)
        mBMPFlags |= uint32(mask);
    else
        mBMPFlags &= ~uint32(mask);
    return true;
}

// ---------------------------------------------------------------------------
// Messages

bool cHBWinBMP::DoMessage(cHBMessage& message)
{
    // Keys end here with the base class's answer and never reach the parent. For everything else
    // the result is the parent's, or false when messages are not passed on.
    switch (message.mType)
    {
    case cHBMessage::KeyDown:
    case cHBMessage::KeyUp:
        return cHBWin::DoMessage(message);
    case cHBMessage::MouseDownL:
    case cHBMessage::MouseUpL:
    case cHBMessage::MouseMove:
        // The notification goes out first; the parent may still want it.
        cHBWin::DoMessage(message);
        break;
    default:
        break;
    }
    // Passing on moves the positions in the message, so the window's own notification must already
    // be done.
    if (!GetWinBMPFlag(BMPPassToParent))
        return false;
    return HBWinPassOn::ToParent(*this, message);
}

bool cHBWinBMP::IsPointInWindowScreenCoordinates(int32 x, int32 y)
{
    // A transparent bitmap fails the hit test at every point.
    return !GetWinBMPFlag(BMPMouseTransparent) && cHBWin::IsPointInWindowScreenCoordinates(x, y);
}

bool cHBWinBMP::NotifyMouse(uint32 type, int32 x, int32 y)
{
    // Sign-extended, so that a position left of or above the window stays negative: -1 fills all
    // 64 bits. The window ID tells the target who sent it.
    return SendMsg(GetNotificationTarget(), type, uint64(int64(x)), uint64(int64(y)), GetID());
}

bool cHBWinBMP::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    return NotifyMouse(BMPMouseDownL, x, y);
}

bool cHBWinBMP::HBOnMouseUpL(int32 x, int32 y, uint32)
{
    return NotifyMouse(BMPMouseUpL, x, y);
}

bool cHBWinBMP::HBOnMouseMove(int32 x, int32 y, uint32)
{
    return NotifyMouse(BMPMouseMove, x, y);
}

bool cHBWinBMP::HBOnKeyDown(uint32 key, uint32 flags)
{
    // The last value is 0 here, not the window ID as in the mouse notifications.
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
}

bool cHBWinBMP::HBOnKeyUp(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}

// ---------------------------------------------------------------------------
// Painting

cJXRect cHBWinBMP::SourceRect()
{
    if (GetWinBMPFlag(BMPUseImageArea | BMPUseImageAreaInPlace))
        return mImageArea;
    // Needs a bitmap; HBPaint returns before calling this when there is none.
    return mpBitmap->GetBufferArea();
}

bool cHBWinBMP::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    // The fill lies beneath the bitmap and is drawn even without one.
    if (!GetWinBMPFlag(BMPNoFill))
        surface.Fill(area, GetFillColorRGB());
    if (!mpBitmap)
        return true;
    cJXRect source = SourceRect();
    if (GetWinBMPFlag(BMPNineFrame))
    {
        // Reduces the source to the first of three by three cells: 48 by 48 from the origin
        // becomes 16 by 16.
        source.right /= 3;
        source.bottom /= 3;
        surface.BltEdge(mpBitmap, source, area);
        return true;
    }
    // The destination has the size of the source, so the bitmap is drawn unscaled from the top
    // left.
    cJXRect destination{area.left, area.top, area.left + source.Width(), area.top + source.Height()};
    // In place, the part keeps its offset within the bitmap: a source starting at 10, 20 is drawn
    // 10 right of and 20 below the corner instead of at it.
    if (GetWinBMPFlag(BMPUseImageAreaInPlace))
        destination = {area.left + source.left, area.top + source.top, area.left + source.right,
                       area.top + source.bottom};
    surface.Blt(mpBitmap, source, destination);
    return true;
}
