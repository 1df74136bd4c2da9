/*
 * Paints a value from 0 to 1, either as one image row tiled over the area or as a fill from the
 * left edge. SetImage and SetValue store their argument and invalidate; HBPaint then picks the
 * painter by whether an image is set.
 */
#include "VQM000App/Indicators/cVQMWinAuraBar.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "VQM000App/Indicators/VQMIndicatorPositions.h"

namespace
{
constexpr auto kImageLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
constexpr auto kFillLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
} // namespace

bool cVQMWinAuraBar::QueryInterface(uint32 iid, void** out)
{
    // ID 1 and the bar's own interface are answered here; the rest is left to the window base.
    if (iid != 1 && iid != cIVQMWinAuraBar::kIID)
        return cHBWin::QueryInterface(iid, out);
    if (!out)
        return false;
    *out = static_cast<cIVQMWinAuraBar*>(this);
    AddRef();
    return true;
}

uint32 cVQMWinAuraBar::AddRef()
{
    return cHBWin::AddRef();
}

uint32 cVQMWinAuraBar::Release()
{
    return cHBWin::Release();
}

void cVQMWinAuraBar::SetImage(cIHBBuffer* image)
{
    mpImage = image;
    InvalidateSelfAndParents();
}

void cVQMWinAuraBar::SetValue(double value)
{
    // The clamp also turns a value that is not a number into 0, so both painters can rely on the
    // range.
    mValue = VQMLimitToUnit(value);
    InvalidateSelfAndParents();
}

bool cVQMWinAuraBar::HBPaint()
{
    cIHBBuffer* target = GetBufferToDrawTo();
    if (!target)
        return true;
    const cJXRect& area = GetAreaToDrawTo();
    if (mpImage)
        PaintImageRow(target, area);
    else
        PaintProportion(target, area);
    return true;
}

void cVQMWinAuraBar::PaintImageRow(cIHBBuffer* target, const cJXRect& area)
{
    const int32 row = VQMUnitToRow(int32(mpImage->Height()), mValue, false);
    // The row is tested first, so an image without rows never takes the lock.
    if (row < 0 || !target->Lock(kImageLock))
        return;
    // The middle of the row as wide as the window; the tiled blit cuts it to
    // the image where the window is the wider.
    const int32 left = (int32(mpImage->Width()) - area.Width()) >> 1;
    JXDrawBltTiled(target, mpImage, {left, row, left + area.Width(), row + 1}, area, 0, 0, nullptr);
    target->Unlock(kImageLock);
}

void cVQMWinAuraBar::PaintProportion(cIHBBuffer* target, const cJXRect& area)
{
    if (!target->Lock(kFillLock))
        return;
    // Adding a half rounds the width: 101 pixels at 0.5 fill 51.
    const int32 right = area.left + int32(area.Width() * mValue + 0.5);
    target->Fill(GetFillColor(), area.left, area.top, right, area.bottom, nullptr);
    target->Unlock(kFillLock);
}
