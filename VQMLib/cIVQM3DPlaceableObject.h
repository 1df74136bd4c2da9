#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// An occupant's link to its drawn models and terrain overlays.
class cIVQM3DPlaceableObject : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC6BB5EFA;
};
