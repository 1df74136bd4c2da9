#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;

// The aura bar: a value from 0 to 1 as a row of an image, or without one as a
// filled part of the window's width.
class cIVQMWinAuraBar : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A5D1208;

    virtual void SetImage(cIHBBuffer* image) = 0;
    // Kept within 0 to 1.
    virtual void SetValue(double value) = 0;
    virtual double GetValue() = 0;
};
