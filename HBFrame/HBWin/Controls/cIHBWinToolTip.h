#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBFont;
class cIHBWin;
struct tHBTipInfo;

// The shared tool-tip window: renders a tip's text and places itself around
// the tip's anchor when shown. It is driven by the messages below, posted
// by the tool-tip manager.
class cIHBWinToolTip : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22C010CF;
    // Its window ID among the main window's children.
    static constexpr uint32 kWindowID = 0x82F0121D;

    enum tMessage : uint32
    {
        kShow = 0xE2C7C838,
        kHide = 0xE2C7C839,
        // param1: 0xRRGGBB.
        kSetTextColor = 0xE2C7C83A,
        kSetBackgroundColor = 0xE2C7C83B,
        kSetOutlineColor = 0xE2C7C83C,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    virtual void SetFont(cIHBFont* font, int8 hGutter, int8 vGutter) = 0;
    virtual void CopyTipInfo(const tHBTipInfo& info) = 0;

protected:
    ~cIHBWinToolTip() override = default;
};
