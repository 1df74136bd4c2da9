#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's occupant manager: everything placed in the city and its
// spatial index.
class cIVQMOccupantManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC6BB8334;
};
