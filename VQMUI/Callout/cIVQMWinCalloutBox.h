#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBString;
class cIHBWin;

// A framed box with an optional icon, a title, a text and an optional meter,
// joined by an arrow to a point of interest on the screen. It picks the side
// of the point it stands on so that it stays inside the constraint rectangle
// and clear of the avoidance rectangle around the point. Setters only mark
// what changed; measuring and composing wait for the next paint. Showing and
// hiding go through its window.
class cIVQMWinCalloutBox : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC9B432CF;

    virtual cIHBWin* AsIHBWin() = 0;
    // A 5 x 5 atlas of equal tiles, or null for none; a negative margin
    // takes the default (8 across, 3 down).
    virtual void SetBackgroundImage(cIHBBuffer* image, int32 marginX, int32 marginY) = 0;
    virtual cIHBBuffer* GetBackgroundImage() = 0;
    virtual void SetTitle(const cIHBString& title) = 0;
    virtual const cIHBString& GetTitle() = 0;
    virtual void SetText(const cIHBString& text) = 0;
    virtual const cIHBString& GetText() = 0;
    // A system font style of the control manager.
    virtual void SetTitleFontStyle(uint32 style) = 0;
    virtual void SetTextFontStyle(uint32 style) = 0;
    virtual void SetIcon(cIHBBuffer* icon) = 0;
    virtual cIHBBuffer* GetIcon() = 0;
    // count copies of the image's upper (full) half, filled from the left
    // by fraction (clamped to 0..1) over its lower (empty) half; a null
    // image removes the meter.
    virtual void SetIconMeter(cIHBBuffer* image, uint32 count, float fraction) = 0;
    // Screen coordinates.
    virtual void SetPointOfInterest(const cJXPoint& point) = 0;
    virtual const cJXPoint& GetPointOfInterest() = 0;
    // Offsets from the point of interest (left and top negative).
    virtual void SetAvoidanceRect(const cJXRect& rect) = 0;
    virtual const cJXRect& GetAvoidanceRect() = 0;
    // Screen coordinates; empty until set or until the box starts.
    virtual void SetConstraintRect(const cJXRect& rect) = 0;
    virtual const cJXRect& GetConstraintRect() = 0;
};
