#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The summary of one city tile of a region.
class cIVQMRegionalCity : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x69D2BE1D;
};
