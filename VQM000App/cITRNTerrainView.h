#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The terrain's view: draws the ground and water and picks cells under rays.
class cITRNTerrainView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6771477D;
};
