#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBWin;

// A decorative frame: the window's own rectangle or a polygon in window
// coordinates, outlined in one colour or in a dark and a light colour for a
// sunken or raised look, optionally filled with the window's fill colour.
// Every message it gets goes on to its parent.
class cIHBWinOutline : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE303E5AE;
    static constexpr uint32 kCLSID = 0x4303E5B6;

    enum tFlag : uint32
    {
        kOutlineDark = 0x01,
        kOutlineSunken = 0x02,
        kOutlineRaised = 0x04,
        kPolygon = 0x10,
        kFill = 0x20,
    };
    // Which colour SetColor and GetColor name.
    enum tColor : int
    {
        kColorFill = 0,
        kColorDark = 1,
        kColorLight = 2,
    };

    virtual void SetFlags(uint32 flags) = 0;
    virtual uint32 GetFlags() = 0;
    virtual void SetColor(int which, uint8 red, uint8 green, uint8 blue) = 0;
    virtual void GetColor(int which, uint8& red, uint8& green, uint8& blue) = 0;
    virtual uint32 GetFillColor() = 0;
    virtual void SetFillColor(uint32 native) = 0;
    virtual void SetDarkOutlineColor(uint32 native) = 0;
    virtual uint32 GetDarkOutlineColor() = 0;
    virtual uint32 GetLightOutlineColor() = 0;
    virtual void SetLightOutlineColor(uint32 native) = 0;
    // False, changing nothing, for no points.
    virtual bool SetShapePoly(int count, cJXPoint* points, bool resize, bool exact) = 0;
    virtual void ResizeToFitVertexBounds(bool exact) = 0;
    virtual void GetVertexBounds(cJXRect& bounds) const = 0;
    // 4 without a polygon: the window's corners.
    virtual int GetPolyCount() const = 0;
    virtual bool GetShapePoly(cJXPoint* points) const = 0;
    virtual cIHBWin* AsIHBWin() = 0;

protected:
    ~cIHBWinOutline() override = default;
};
