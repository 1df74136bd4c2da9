#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBWin;
class cVQMResponseCurve;

// The trend bar: a history series as a colour of a vertical ramp, gliding
// toward each recorded value, flanked by arrows that grade the last change.
class cIVQMWinTrendBar : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA5C2F84;

    virtual cIHBWin* AsIHBWin() = 0;
    // The colour ramp and a strip of six arrow cells, three down then three
    // up; magenta in the arrows is transparent.
    virtual void SetArtwork(cIHBBuffer* bar, cIHBBuffer* arrows) = 0;
    // The series shown, its values from minimum to maximum mapped onto the
    // ramp from bottom to top.
    virtual void SetDataSource(uint32 key, float minimum, float maximum) = 0;
    virtual void SetDataSource(uint32 key, const cVQMResponseCurve& curve) = 0;
};
