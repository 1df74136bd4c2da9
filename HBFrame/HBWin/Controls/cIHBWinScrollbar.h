#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBWin;
class cIHBWinSlider;

// A slider with an arrow at each end, line and page steps and auto-repeat
// while an arrow or the track is held.
class cIHBWinScrollbar : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x61325A2D;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual cIHBWinSlider* AsIHBWinSlider() = 0;
    virtual bool SetValue(int value) = 0;
    virtual int GetValue() = 0;
    virtual bool SetMinMax(int minimum, int maximum) = 0;
    virtual bool GetMinMax(int& minimum, int& maximum) = 0;
    // 1 horizontal, 2 vertical; anything else reads back as 0.
    virtual bool SetOrientation(int orientation) = 0;
    virtual int GetOrientation() = 0;
    virtual bool SetPageSize(int size) = 0;
    virtual int GetPageSize() = 0;
    virtual bool SetLineSize(int size) = 0;
    virtual int GetLineSize() = 0;
    // Lines 0 means one step per value, pages 0 means one page.
    virtual bool SetLineAndPageCount(unsigned lines, unsigned pages) = 0;
    virtual bool GetLineAndPageCount(unsigned& lines, unsigned& pages) = 0;
    // The integer is not used.
    virtual bool ImageSetup(const cJXRect& pieces, cIHBBuffer* image, int unused) = 0;
    // The image is lent; true when there is one.
    virtual bool GetImage(cJXRect& piece, cIHBBuffer*& image, int& unused) = 0;
    // Minimum width and height in left and top, maxima in right and bottom.
    virtual bool GetMinMaxInfo(cJXRect& limits) = 0;

protected:
    ~cIHBWinScrollbar() override = default;
};
