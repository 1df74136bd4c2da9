#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's network lots.
class cIVQMNetworkLotManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89A5BA3F;
};
