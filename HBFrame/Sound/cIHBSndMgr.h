#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The sound manager service.
class cIHBSndMgr : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AF85BB7;
    static constexpr uint32 kServiceID = 0x1AF85BFB;
};
