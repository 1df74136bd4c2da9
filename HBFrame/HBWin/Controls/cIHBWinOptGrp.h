#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBFont;
class cIHBString;
class cIHBWin;
class cIHBWinBtn;
struct cJXRect;

// A group of mutually exclusive options: a caption label and option buttons
// in columns, exactly one of them selected.
class cIHBWinOptGrp : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA1336CC0;
    static constexpr uint32 kCLSID = 0xA1336CC1;
    // The Command code that reports a new selection: (code, group ID, value).
    static constexpr uint32 kOptGrpNotifyValue = 0x88710F1C;

    enum tOptGrpFlag : uint32
    {
        OptGrpLabel = 0x1,
        OptGrpShowCaptions = 0x2,
        OptGrpFill = 0x4,
        OptGrpOutline = 0x8,
    };

    enum tOptGrpFontColorIdx : int
    {
        kLabelNormal = 0,
        kLabelDisabled = 1,
        kOptionNormal = 2,
        kOptionHighlighted = 3,
        kOptionDisabled = 4,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool GetOptGrpFlag(int mask) = 0;
    virtual bool SetOptGrpFlag(int mask, bool on) = 0;
    virtual bool SetGutters(uint8 x, uint8 y) = 0;
    virtual bool GetGutters(int& x, int& y) = 0;
    virtual bool SetLabelFont(cIHBFont* font) = 0;
    virtual bool SetBtnFont(cIHBFont* font) = 0;
    virtual bool SetFontColor(tOptGrpFontColorIdx index, unsigned native) = 0;
    virtual bool GetFontColor(tOptGrpFontColorIdx index, unsigned& native) = 0;
    virtual bool ClearFontColor(tOptGrpFontColorIdx index) = 0;
    virtual unsigned GetValue() = 0;
    virtual bool SetValue(unsigned id) = 0;
    virtual bool OptBtnAdd(unsigned id, const cIHBString& caption, unsigned unused, cIHBBuffer* image,
                           cJXRect* area) = 0;
    virtual bool OptBtnDelete(unsigned id) = 0;
    virtual bool OptBtnMoveTo(unsigned id, int x, int y) = 0;
    virtual bool OptBtnSize(unsigned id, int width, int height) = 0;
    virtual bool GetOptBtn(unsigned id, cIHBWinBtn** out) = 0;
    virtual bool SetBackBMP(cIHBBuffer* bitmap) = 0;
    virtual bool SetOutlineColors(unsigned left, unsigned top, unsigned right, unsigned bottom) = 0;
    virtual bool GetOutlineColors(unsigned& left, unsigned& top, unsigned& right, unsigned& bottom) = 0;
    virtual bool SetBtnCLSID(unsigned clsid) = 0;
    virtual bool AutoSize() = 0;
    virtual bool LayoutW(int width) = 0;
    virtual bool LayoutH(int height) = 0;
    virtual bool GetMinMaxInfo(cJXRect& limits) = 0;
    virtual bool SetAutoFillType(int type, int height) = 0;
    virtual bool GetAutoFillType(int& type, int& height) = 0;
};
