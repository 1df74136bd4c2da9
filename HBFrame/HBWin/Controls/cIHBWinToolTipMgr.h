#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"

class cIHBFont;

// Times tool tips and drives the one shared tip window. Controls talk to it
// only through the messages below on message server 1, which it receives
// through DoMessage.
class cIHBWinToolTipMgr : public cIHBMessageTarget
{
public:
    static constexpr uint32 kIID = 0x22C010CD;
    static constexpr uint32 kCLSID = 0x22C010CE;

    enum tMessage : uint32
    {
        // param1: a tHBTipInfo*; sent, the sender then reads the tip ID.
        kTipStart = 0x22C010D0,
        // param1: a tHBTipInfo* with its tip ID.
        kTipUpdate = 0x22C010D1,
        // param1: the tip ID.
        kTipHide = 0x22C010D2,
        // Posted by the manager; param1: the tip ID.
        kTipShown = 0x22C010D3,
        kTipHidden = 0x22C010D4,
        // param1: the tip ID; param2: the colour 0xRRGGBB.
        kTipTextColor = 0x22C010D5,
        kTipBackgroundColor = 0x22C010D6,
        kTipHideAny = 0x22C010D8,
        kTimerTick = 0x533CCA1E,
    };
    // A tip ID meaning "whichever tip is shown".
    static constexpr uint32 kAnyTip = 0xDEADBEEF;
    static constexpr uint32 kNoTip = 0xFFFFFFFF;

    virtual bool Init(cIHBFont* font, int8 hGutter, int8 vGutter) = 0;
    virtual bool Shutdown() = 0;

protected:
    ~cIHBWinToolTipMgr() override = default;
};
