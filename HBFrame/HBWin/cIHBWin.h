#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// A window of the window tree.
class cIHBWin : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22BA0121;
};
