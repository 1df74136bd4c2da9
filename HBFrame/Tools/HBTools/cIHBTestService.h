#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The window test service. The game registers none, so looking it up finds
// nothing.
class cIHBTestService : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8BF5E36D;
    static constexpr uint32 kServiceID = 0x8BF5E368;
};
