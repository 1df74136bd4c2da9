#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The read-only map of the city's heights and water.
class cITRNTerrainMap : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAB953253;
};
