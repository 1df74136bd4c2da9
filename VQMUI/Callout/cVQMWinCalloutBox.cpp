/*
 * Holds the content and position of a call-out box whose window lies over the main window. The
 * setters store a value, collect dirty bits in mDirty through Changed and invalidate the window,
 * so several changes can be handled together later. Init supplies whatever the caller hasn't set,
 * namely fonts, area and constraint, and Shutdown lets the images, buffers and fonts go.
 */
#include "VQMUI/Callout/cVQMWinCalloutBox.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

namespace
{
// Magenta marks what an image leaves see-through.
uint32 SeeThroughValue(cIHBBuffer& image)
{
    // The colour has to be in the native pixel format to match the image's pixels; the image
    // converts it itself when there is no graphics system.
    if (cIHBGraphicSystem* graphics = JX::GS())
        return graphics->ConvertRGBValueToNative(255, 0, 255);
    return image.ConvertRGBValueToNative(255, 0, 255);
}
} // namespace

cVQMWinCalloutBox::cVQMWinCalloutBox()
{
    // The window covers the whole main window, so it must not take the mouse from what lies
    // beneath.
    SetFlag(IgnoreMouse, true);
}

cVQMWinCalloutBox::cVQMWinCalloutBox(cIHBWinMgr* manager, cIHBKeyboard* keyboard)
    : cJXAddedFaces(manager, keyboard)
{
    SetFlag(IgnoreMouse, true);
}

cVQMWinCalloutBox::~cVQMWinCalloutBox()
{
    // Named with its class because a virtual call in a destructor doesn't reach further derived
    // classes anyway.
    cVQMWinCalloutBox::Shutdown();
}

cIVQMWinCalloutBox* cVQMWinCalloutBox::Make()
{
    cIVQMWinCalloutBox* box = new cVQMWinCalloutBox;
    // This reference belongs to the caller, who has to release it.
    box->AddRef();
    return box;
}

bool cVQMWinCalloutBox::Init()
{
    if (GetFlag(Initialized))
        return true;
    SetID(kWindowID);
    SetFlag(PBuff, false);
    SetFlag(AlphaBlend, true);
    cHBWin::Init();
    // Fonts chosen before Init are kept. After a Shutdown they are gone, so a new Init comes back
    // to the default style.
    if (!mpTextFont)
        SetTextFontStyle(kDefaultFontStyle);
    if (!mpTitleFont)
        SetTitleFontStyle(kDefaultFontStyle);
    SetDefaultArea();
    return true;
}

// The box's window covers the main window; the box keeps a little inside it
// unless told otherwise. A window left empty would show nothing, so it
// covers the main window even when the constraint was given beforehand.
void cVQMWinCalloutBox::SetDefaultArea()
{
    cIHBWin* main = GetMainWindow();
    // A constraint of zero width counts as not set.
    const bool noConstraint = mConstraint.right == mConstraint.left;
    if (!main || (!noConstraint && GetW() > 0 && GetH() > 0))
        return;
    const cJXRect screen = main->GetAreaAbsolute();
    cJXPoint origin;
    if (cIHBWin* parent = GetParentWin())
        origin = {parent->GetAreaAbsolute().left, parent->GetAreaAbsolute().top};
    // The main window's area is in screen coordinates but SetArea gets it relative to the parent:
    // a left edge at 100 under a parent at 100 becomes 0. The constraint below stays in screen
    // coordinates.
    SetArea(screen.left - origin.x, screen.top - origin.y, screen.right - origin.x, screen.bottom - origin.y);
    if (noConstraint)
        mConstraint = {screen.left + kConstraintInset, screen.top + kConstraintInset,
                       screen.right - kConstraintInset, screen.bottom - kConstraintInset};
}

bool cVQMWinCalloutBox::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    ReleaseContent();
    return cHBWin::Shutdown();
}

// The meter image stays until the box goes.
void cVQMWinCalloutBox::ReleaseContent()
{
    mpBackground = nullptr;
    mpIcon = nullptr;
    mpTextBuffer = nullptr;
    mpFrameBuffer = nullptr;
    mpTextFont = nullptr;
    mpTitleFont = nullptr;
}

void cVQMWinCalloutBox::Changed(uint32 dirty)
{
    // Bits add up over several calls; 0 asks for a repaint without new measuring or placing.
    mDirty |= dirty;
    InvalidateSelfAndParents();
}

bool cVQMWinCalloutBox::HoldImage(cJXAutoRefCount<cIHBBuffer>& slot, cIHBBuffer* image)
{
    // The result tells the setters whether the image is a different one, so giving the same image
    // again causes no new layout.
    if (image == slot)
        return false;
    slot = image;
    if (image)
        image->SetTransparency(SeeThroughValue(*image));
    return true;
}

void cVQMWinCalloutBox::HoldFont(cJXAutoRefCount<cIHBFont>& slot, uint32 style)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* font = controls ? controls->SystemFont(int(style)) : nullptr;
    if (font != slot)
        slot = font;
    // Even the same font measures afresh: its settings may have changed.
    Changed(kDirtyLayout);
}

// ---------------------------------------------------------------------------
// Content

void cVQMWinCalloutBox::SetBackgroundImage(cIHBBuffer* image, int32 marginX, int32 marginY)
{
    if (HoldImage(mpBackground, image))
        Changed(kDirtyLayout | kDirtyPlacement);
    mMarginX = marginX < 0 ? kDefaultMarginX : marginX;
    mMarginY = marginY < 0 ? kDefaultMarginY : marginY;
}

void cVQMWinCalloutBox::SetTitle(const cIHBString& title)
{
    if (mTitle.IsEqual(title, true))
        return;
    mTitle.Copy(title);
    Changed(kDirtyLayout);
}

void cVQMWinCalloutBox::SetText(const cIHBString& text)
{
    if (mText.IsEqual(text, true))
        return;
    mText.Copy(text);
    Changed(kDirtyLayout);
}

void cVQMWinCalloutBox::SetTitleFontStyle(uint32 style)
{
    HoldFont(mpTitleFont, style);
}

void cVQMWinCalloutBox::SetTextFontStyle(uint32 style)
{
    HoldFont(mpTextFont, style);
}

void cVQMWinCalloutBox::SetIcon(cIHBBuffer* icon)
{
    if (HoldImage(mpIcon, icon))
        Changed(kDirtyLayout);
}

void cVQMWinCalloutBox::SetIconMeter(cIHBBuffer* image, uint32 count, float fraction)
{
    // Written so that NaN comes out as 0.
    fraction = fraction > 1.0f ? 1.0f : (fraction > 0.0f ? fraction : 0.0f);
    // A new image or count can change the space the meter needs and so asks for a new layout; the
    // fraction alone needs only a repaint.
    if (HoldImage(mpMeterImage, image))
        Changed(kDirtyLayout);
    if (count != mMeterCount)
    {
        mMeterCount = count;
        Changed(kDirtyLayout);
    }
    // The fraction is applied at every paint.
    if (fraction != mMeterFraction)
    {
        mMeterFraction = fraction;
        Changed(0);
    }
}

// ---------------------------------------------------------------------------
// Position

void cVQMWinCalloutBox::SetPointOfInterest(const cJXPoint& point)
{
    // Setting the same point again costs nothing, so callers may do it repeatedly. A new one
    // leaves the layout valid and marks only the placement.
    if (point == mPoint)
        return;
    mPoint = point;
    Changed(kDirtyPlacement);
}

void cVQMWinCalloutBox::SetAvoidanceRect(const cJXRect& rect)
{
    if (rect == mAvoidance)
        return;
    mAvoidance = rect;
    Changed(kDirtyPlacement);
}

void cVQMWinCalloutBox::SetConstraintRect(const cJXRect& rect)
{
    if (rect == mConstraint)
        return;
    mConstraint = rect;
    Changed(kDirtyPlacement);
}
