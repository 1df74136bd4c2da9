#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// The title bar a general window makes for itself.
class cIHBWinGenTitleBar : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x37C86704;

    enum tTitleBarFlag : uint32
    {
        kCloseButton = 0x1,
        kSysButton54 = 0x2,
        kSysButton55 = 0x4,
        kCloseButtonDisabled = 0x100,
        kSysButton54Disabled = 0x200,
        kSysButton55Disabled = 0x400,
        kOwnTextColor = 0x1000,
    };

    // The caption as shortened for display, with a reference; false when
    // there is none.
    virtual bool GetDisplayCaption(cIHBString** out) = 0;
    virtual bool GetGutters(int& left, int& top, int& right, int& bottom) = 0;
    virtual bool GetTitleFont(unsigned iid, void** out) = 0;
};
