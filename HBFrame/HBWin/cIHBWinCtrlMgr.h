#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The window control manager service: the controls' shared defaults.
class cIHBWinCtrlMgr : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22C2EB1F;
    static constexpr uint32 kServiceID = 0xC2C2EB0F;
};
