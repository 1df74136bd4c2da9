/*
 * Keeps a value within a range and turns it into a frame number of an image strip laid out from
 * left to right. Changes to the range, value or frame count go through RecalcCurrentFrame, which
 * repaints only when the frame differs, and HBPaint copies that frame to the window. Init and
 * Shutdown bracket the use of the font and image, and repeated calls to either do nothing.
 */
#include "VQMUI/Windows/cHBWinKnob.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <cmath>

cHBWinKnob::cHBWinKnob()
{
    SetFlag(IgnoreMouse, true);
}

cHBWinKnob::~cHBWinKnob() = default;

bool cHBWinKnob::QueryInterface(uint32 iid, void** out)
{
    // Only the knob's own interface is answered here, and cHBWin answers the rest. The reference
    // added below belongs to the caller.
    if (iid != cIHBWinKnob::kIID)
        return cHBWin::QueryInterface(iid, out);
    if (!out)
        return false;
    *out = static_cast<cIHBWinKnob*>(this);
    AddRef();
    return true;
}

bool cHBWinKnob::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    SetFlag(PBuff, false);
    SetFlag(AlphaBlend, true);
    cHBWin::Init();
    if (cIHBWinCtrlMgr* controls = JX::WCM())
    {
        cIHBFont* font = controls->SystemFont(int(mFontStyle));
        // An unknown style falls back to the default font, while mFontStyle keeps the style that
        // was asked for.
        mpFont = font ? font : controls->SystemFont(int(kDefaultFontStyle));
    }
    return true;
}

bool cHBWinKnob::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mpImage = nullptr;
    mpFont = nullptr;
    return cHBWin::Shutdown();
}

bool cHBWinKnob::SetKnobImage(cIHBBuffer* image)
{
    if (image == mpImage)
        return true;
    mpImage = image;
    // Pure magenta in the strip becomes the transparent colour, converted to the graphics system's
    // native format.
    if (mpImage)
        if (cIHBGraphicSystem* graphics = JX::GS())
            mpImage->SetTransparency(graphics->ConvertRGBValueToNative(255, 0, 255));
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinKnob::SetFrameCount(uint32 count)
{
    if (count != mFrameCount)
    {
        mFrameCount = count;
        RecalcCurrentFrame();
    }
    return true;
}

float cHBWinKnob::Clamped(float value) const
{
    if (value < mMinimum)
        return mMinimum;
    return value > mMaximum ? mMaximum : value;
}

// A NaN would pass every comparison, and an infinite bound makes the frame
// formula's share of the range NaN: both end in the frame formula as an
// integer conversion of NaN, so they are refused instead.
bool cHBWinKnob::SetMinValue(float value)
{
    if (!std::isfinite(value))
        return false;
    if (value != mMinimum)
    {
        mMinimum = value;
        // The value moves for good: raising the minimum to 10 turns a value of 4 into 10, and
        // lowering it again does not bring 4 back.
        mValue = Clamped(mValue);
        RecalcCurrentFrame();
    }
    return true;
}

bool cHBWinKnob::SetMaxValue(float value)
{
    if (!std::isfinite(value))
        return false;
    if (value != mMaximum)
    {
        mMaximum = value;
        mValue = Clamped(mValue);
        RecalcCurrentFrame();
    }
    return true;
}

bool cHBWinKnob::SetValue(float value)
{
    // Infinities are accepted, since clamping turns them into one of the finite bounds.
    if (std::isnan(value))
        return false;
    const float clamped = Clamped(value);
    if (clamped != mValue)
    {
        mValue = clamped;
        RecalcCurrentFrame();
    }
    return true;
}

bool cHBWinKnob::SetFontStyle(uint32 style)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* font = controls ? controls->SystemFont(int(style)) : nullptr;
    // A style without a font is refused before anything changes, so the old style and font stay
    // together.
    if (!font)
        return false;
    mFontStyle = style;
    mpFont = font;
    InvalidateSelfAndParents();
    return true;
}

void cHBWinKnob::SetKnobFlag(uint32 mask, bool on)
{
    mKnobFlags = on ? mKnobFlags | mask : mKnobFlags & ~mask;
}

uint32 cHBWinKnob::FrameFor(float value, float minimum, float maximum, uint32 frameCount)
{
    if (frameCount == 0 || !(minimum < maximum))
        return 0;
    // Doubles keep the difference of two large float bounds from overflowing to infinity.
    const double t = (double(value) - minimum) / (double(maximum) - minimum);
    // Frame 0 is kept for the disabled look, so values start at 1. With 11 frames over 0 to 1, the
    // value 0 gives 1, 0.5 gives 6, and 1 gives 11, which is capped to 10 below. A strip of a
    // single frame ends at 0 through the same cap.
    const int64 k = int64(double(frameCount - 1) * t) + 1;
    if (k <= 0)
        return 1;
    return uint32(std::min<int64>(k, int64(frameCount) - 1));
}

void cHBWinKnob::RecalcCurrentFrame()
{
    const uint32 frame = mpImage && GetFlag(Enabled) ? FrameFor(mValue, mMinimum, mMaximum, mFrameCount) : 0;
    if (frame == mCurrentFrame)
        return;
    mCurrentFrame = frame;
    InvalidateSelfAndParents();
}

bool cHBWinKnob::HBPaint()
{
    if (!mpImage || mFrameCount == 0)
        return true;
    // Columns left over by the division are never shown. A strip 440 wide with 11 frames has 40
    // columns each, so frame 6 covers 240 to 280.
    const int32 width = int32(mpImage->Width() / mFrameCount);
    const int32 height = int32(mpImage->Height());
    // Enabled is tested again here, so a disabled knob shows frame 0 even if mCurrentFrame has not
    // been recomputed since.
    const int32 frame = GetFlag(Enabled) ? int32(mCurrentFrame) : 0;
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    surface.Blt(mpImage, cJXRect{frame * width, 0, (frame + 1) * width, height},
                cJXRect{area.left, area.top, area.left + width, area.top + height});
    return true;
}
