/*
 * Gives the window manager two identifiers, one for interface, one for service.
 */
#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The window manager service.
class cIHBWinMgr : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x000005A4;
    static constexpr uint32 kServiceID = 0xA417445E;
};
