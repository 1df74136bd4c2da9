// The window's painting side: invalidation, fill colours and the hooks the
// flags drive. Drawing itself (targets, private buffers, fades and colour
// conversion through the graphic system) arrives with the window manager's
// plot pass; until then a window draws nothing and says so.
#include "HBFrame/HBWin/cHBWin.h"

bool cHBWin::HBPaint()
{
    return true;
}

bool cHBWin::Plot()
{
    return false;
}

bool cHBWin::PlotComposite()
{
    return false;
}

bool cHBWin::PlotPresent()
{
    return false;
}

bool cHBWin::InvalidateSelf()
{
    mbNeedsPaint = true;
    return true;
}

bool cHBWin::InvalidateSelfAndParents()
{
    InvalidateSelf();
    if (GetFlag(DelayedPlot))
        return true;
    // Up to the first ancestor drawn on its own, which repaints all above it.
    for (cIHBWin* ancestor = mpParent; ancestor; ancestor = ancestor->GetParentWin())
    {
        ancestor->InvalidateSelf();
        if (ancestor->GetFlag(DelayedPlot))
            break;
    }
    return true;
}

bool cHBWin::SetBufferToDrawTo()
{
    return false;
}

bool cHBWin::SetBufferToDrawToRecursive()
{
    bool all = SetBufferToDrawTo();
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
        all = child->SetBufferToDrawToRecursive() && all;
    return all;
}

bool cHBWin::SetAreaToDrawTo()
{
    return false;
}

bool cHBWin::SetAreaToDrawToRecursive()
{
    bool all = SetAreaToDrawTo();
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
        all = child->SetAreaToDrawToRecursive() && all;
    return all;
}

bool cHBWin::PrivateBuffer(bool)
{
    return false;
}

bool cHBWin::create_private_buffer(int32, int32)
{
    return false;
}

// Without a private buffer no pixel is transparent.
bool cHBWin::is_point_transparent(int32, int32)
{
    return false;
}

namespace
{
void UpdatePrivateBuffersBelow(cIHBWin* window, bool on);

// Buffered children follow the visibility; unbuffered ones pass it down.
bool UpdatePrivateBuffersOfChild(cIHBWin*, uint32, void* asWindow, void* on)
{
    auto* child = static_cast<cIHBWin*>(asWindow);
    const bool show = *static_cast<bool*>(on);
    if (!child->GetFlag(cIHBWin::PBuff))
        UpdatePrivateBuffersBelow(child, show);
    else if (child->IsVisible())
        child->PrivateBuffer(show);
    else
        UpdatePrivateBuffersBelow(child, false);
    // Moving a child to where it is recomputes its areas.
    if (show)
        child->HBWinMoveTo(child->GetL(), child->GetT());
    return true;
}

void UpdatePrivateBuffersBelow(cIHBWin* window, bool on)
{
    window->EnumChildren(cIHBWin::kIID, UpdatePrivateBuffersOfChild, &on);
}
} // namespace

void cHBWin::UpdateChildrenPrivateBuffers(bool on)
{
    UpdatePrivateBuffersBelow(this, on);
}

void cHBWin::StartFade(uint8, int32) {}

void cHBWin::SetPrivateBufferColorKey(bool) {}

void cHBWin::GetFillColor(uint8& red, uint8& green, uint8& blue)
{
    red = uint8(mFillColor.value >> 16);
    green = uint8(mFillColor.value >> 8);
    blue = uint8(mFillColor.value);
}

void cHBWin::SetFillColor(uint8 red, uint8 green, uint8 blue)
{
    mFillColor = cJXColor(uint32(red) << 16 | uint32(green) << 8 | blue);
}

uint32 cHBWin::GetFillColor()
{
    return 0;
}

void cHBWin::SetFillColor(uint32) {}

uint32 cHBWin::MakeFillColor(uint8, uint8, uint8)
{
    return 0;
}

uint32 cHBWin::ConvertPackedRGBToNative(uint32)
{
    return 0;
}

uint32 cHBWin::ConvertNativeToPackedRGB(uint32)
{
    return 0;
}

void cHBWin::SetFadeEffectPeriod(int32 fadeIn, int32 fadeOut)
{
    mFadeInPeriod = fadeIn;
    mFadeOutPeriod = fadeOut;
}

void cHBWin::GetFadeEffectPeriod(int32& fadeIn, int32& fadeOut)
{
    fadeIn = mFadeInPeriod;
    fadeOut = mFadeOutPeriod;
}
