#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBFont;
class cIHBWin;

// A numeric up-down control: an integer in a range, stepped by two stacked
// buttons or the keyboard and shown as text beside them. Every change of the
// value is sent to the notification target as a ValueChanged message.
class cIHBWinSpinner : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x612CE0C3;

    enum tSpinnerType : int
    {
        SpinnerButtonsOnly = 0,
        SpinnerTextLeft = 1,
        SpinnerTextRight = 2,
    };
    enum tSpinnerFlag : uint32
    {
        SpinnerOutline = 0x0001,
        SpinnerFill = 0x0002,
        SpinnerShowValue = 0x1000,
        SpinnerNumberFormat = 0x2000,
        SpinnerMoneyFormat = 0x4000,
        SpinnerImageArea = 0x8000,
    };
    enum tFontColorIdx : int
    {
        FontColorNormal = 0,
        FontColorHover = 1,
        FontColorDisabled = 2,
        kFontColorCount = 3,
    };
    enum tTextAlignment : int
    {
        AlignLeft = 0,
        AlignCentre = 1,
        AlignRight = 2,
    };
    enum tOutlineIndex : int
    {
        OutlineLeft = 0,
        OutlineTop = 1,
        OutlineRight = 2,
        OutlineBottom = 3,
        kOutlineCount = 4,
    };
    // The message type of a change: mData1 the window ID, mData2 the value
    // sign-extended.
    static constexpr uint32 ValueChanged = 0x682876C9;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool SetSpinnerType(tSpinnerType type) = 0;
    virtual bool GetSpinnerType(tSpinnerType& type) = 0;
    virtual bool SetSpinnerFlag(tSpinnerFlag flag, bool on) = 0;
    virtual bool GetSpinnerFlag(tSpinnerFlag flag) = 0;
    virtual int GetValue() = 0;
    virtual bool SetValue(int value) = 0;
    virtual bool SetMinMax(int minimum, int maximum) = 0;
    virtual bool GetMinMax(int& minimum, int& maximum) = 0;
    virtual bool SetStepSize(int step) = 0;
    virtual bool GetStepSize(int& step) = 0;
    virtual bool SetImage(cIHBBuffer* image, cJXRect* area) = 0;
    virtual bool SetButtonImage(cIHBBuffer* image) = 0;
    virtual bool GetButtonImage(cIHBBuffer*& image) = 0;
    virtual bool SetButtonImageArea(const cJXRect& area) = 0;
    virtual bool GetButtonImageArea(cJXRect& area) = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool SetFontStyle(unsigned int id) = 0;
    virtual bool GetFontStyle(unsigned int& id) = 0;
    virtual bool SetFontColor(tFontColorIdx index, unsigned int native) = 0;
    virtual bool GetFontColor(tFontColorIdx index, unsigned int& native) = 0;
    virtual bool SetFontColor(tFontColorIdx index, cJXColor color) = 0;
    virtual bool GetFontColor(tFontColorIdx index, cJXColor& color) = 0;
    virtual bool ClearFontColor(tFontColorIdx index) = 0;
    virtual bool SetTextAlignment(tTextAlignment alignment) = 0;
    virtual bool GetTextAlignment(tTextAlignment& alignment) = 0;
    virtual bool SetGutters(unsigned char x, unsigned char y) = 0;
    virtual bool GetGutters(unsigned char& x, unsigned char& y) = 0;
    virtual bool SetOutlineColors(unsigned int left, unsigned int top, unsigned int right,
                                  unsigned int bottom) = 0;
    virtual bool GetOutlineColors(unsigned int& left, unsigned int& top, unsigned int& right,
                                  unsigned int& bottom) = 0;
    virtual bool SetOutlineColor(tOutlineIndex index, const cJXColor& color) = 0;
    virtual bool GetOutlineColor(tOutlineIndex index, cJXColor& color) = 0;
};
