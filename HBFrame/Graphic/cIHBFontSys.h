#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The font system service.
class cIHBFontSys : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x00673960;
    static constexpr uint32 kServiceID = 0x20673960;
};
