#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBWin;

// A window that fills its area and draws any of its four edges as lines:
// panels, colour bars, dividers and bevelled frames. It can follow a
// rectangle its parent hands it (AutoSize). None of the setters repaints;
// callers invalidate.
class cIHBWinFlatRect : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC2AFA76F;

    enum tOutlineFlag : int
    {
        OutlineLeft = 0x01,
        OutlineTop = 0x02,
        OutlineRight = 0x04,
        OutlineBottom = 0x08,
        OutlineEdges = 0x0F,
        OutlineRaised = 0x10,
        OutlineSunken = 0x20,
        OutlineNoFill = 0x40,
    };
    // Edge indices of the outline colours.
    enum tEdge : int
    {
        EdgeLeft = 0,
        EdgeTop = 1,
        EdgeRight = 2,
        EdgeBottom = 3,
        kEdgeCount = 4,
    };
    // How AutoSize follows the rectangle it is given.
    enum tSizeMode : int
    {
        SizeFixed = 0,
        SizeFollowRight = 3,
        SizeFollowBottom = 4,
        SizeFollowLeftRight = 5,
        kLastSizeMode = 6,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    virtual void SetFillColor(uint8 red, uint8 green, uint8 blue) = 0;
    virtual void GetFillColor(uint8& red, uint8& green, uint8& blue) = 0;
    // Index 0 to 3; another index is ignored (the getter leaves its outputs).
    virtual void SetOutlineColor(int index, uint8 red, uint8 green, uint8 blue) = 0;
    virtual void GetOutlineColor(int index, uint8& red, uint8& green, uint8& blue) = 0;
    // All four edges.
    virtual void SetOutlineColor(uint8 red, uint8 green, uint8 blue) = 0;
    virtual bool SetOutlineFlags(int flags) = 0;
    virtual int GetOutlineFlags() = 0;
    virtual bool GetOutlineFlag(int mask) = 0;
    virtual void SetFillColor(uint32 native) = 0;
    virtual uint32 GetFillColor() = 0;
    virtual void SetOutlineColor(unsigned native) = 0;
    // Native values for edges 0 to 3; false without the graphic system.
    virtual bool SetOutlineColors(unsigned left, unsigned top, unsigned right, unsigned bottom) = 0;
    virtual void GetOutlineColors(unsigned& left, unsigned& top, unsigned& right, unsigned& bottom) = 0;
    virtual bool AutoSize(const cJXRect& area) = 0;
    virtual bool SetSizeMode(int mode) = 0;
    virtual int GetSizeMode() = 0;

protected:
    ~cIHBWinFlatRect() override = default;
};
