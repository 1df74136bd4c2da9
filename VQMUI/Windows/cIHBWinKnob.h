#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBWin;

// A dial for layouts: one frame of a horizontal strip of images, chosen by a
// value between a minimum and a maximum. Frame 0 is the disabled picture;
// frames 1 onwards cover the range.
class cIHBWinKnob : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0BCBF1DF;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool SetKnobImage(cIHBBuffer* image) = 0;
    virtual cIHBBuffer* GetKnobImage() = 0;
    virtual bool SetFrameCount(uint32 count) = 0;
    virtual uint32 GetFrameCount() = 0;
    // A NaN bound or value is refused (false).
    virtual bool SetMinValue(float value) = 0;
    virtual float GetMinValue() = 0;
    virtual bool SetMaxValue(float value) = 0;
    virtual float GetMaxValue() = 0;
    virtual bool SetValue(float value) = 0;
    virtual float GetValue() = 0;
    // False when the control manager has no font of that style.
    virtual bool SetFontStyle(uint32 style) = 0;
    virtual uint32 GetFontStyle() = 0;
    // Bits kept for the owner; the knob itself never reads them.
    virtual void SetKnobFlag(uint32 mask, bool on) = 0;
    virtual bool GetKnobFlag(uint32 mask) = 0;
};
