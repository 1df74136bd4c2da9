#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBString;
class cIHBWinPieMenu;

// Lets a pie menu's owner measure and draw the title and the item labels.
// A measure or draw answering false leaves the work to the menu.
class cIHBWinPieMenuOwnerDraw : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x66E06F17;

    // The label's extent in the rectangle's width and height.
    virtual bool MeasureItem(cIHBWinPieMenu* menu, int index, const cIHBString& text, cJXRect& extent) = 0;
    virtual bool MeasureTitle(cIHBWinPieMenu* menu, const cIHBString& title, cJXRect& extent) = 0;
    // text is the menu's title; the index names the item.
    virtual bool DrawItem(cIHBWinPieMenu* menu, int index, const cIHBString& text, int x, int y, int width,
                          int height, uint32 color, uint32 fillColor) = 0;
    // The offset of the text inside the label, (3, 3) unless changed.
    virtual bool GetItemTextOffset(cIHBWinPieMenu* menu, int index, const cIHBString& text, int& dx,
                                   int& dy) = 0;
    virtual bool PostDrawItem(cIHBWinPieMenu* menu, int index, const cIHBString& text, int x, int y,
                              int width, int height, uint32 color, uint32 fillColor) = 0;
    virtual bool DrawTitle(cIHBWinPieMenu* menu, const cIHBString& title, int x, int y, int width, int height,
                           uint32 color, uint32 fillColor) = 0;
    virtual bool GetTitleTextOffset(cIHBWinPieMenu* menu, const cIHBString& title, int& dx, int& dy) = 0;
    virtual bool PostDrawTitle(cIHBWinPieMenu* menu, const cIHBString& title, int x, int y, int width,
                               int height, uint32 color, uint32 fillColor) = 0;
};
