#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBBuffer;
class cIHBString;
class cIHBWin;

// A window that points at a spot of its parent with a title, a text, an
// optional background image and an icon meter, keeping clear of a rectangle
// around the spot. The query tool's hover tips show in one.
class cIVQMWinCalloutBox : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC9B432CF;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual void SetTitle(const cIHBString& title) = 0;
    virtual void SetText(const cIHBString& text) = 0;
    virtual void SetTitleFontStyle(uint32 style) = 0;
    virtual void SetTextFontStyle(uint32 style) = 0;
    // Relative to the point of interest.
    virtual void SetAvoidanceRect(int32 left, int32 top, int32 right, int32 bottom) = 0;
    // Null removes the image.
    virtual void SetBackgroundImage(cIHBBuffer* image, int32 marginX, int32 marginY) = 0;
    // Null removes the meter; value from 0 to 1.
    virtual void SetIconMeter(cIHBBuffer* icon, uint32 segments, float value) = 0;
    // In the parent's coordinates.
    virtual void SetPointOfInterest(int32 x, int32 y) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() = 0;
};
