#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The music sequencing engine service.
class cICueMan : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xBB1BD9A8;
    static constexpr uint32 kServiceID = 0x1B2CE671;
};
