#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// Anything placed in the city: buildings, props, flora, network pieces,
// automata. Saved occupant lists are object references asked for this
// interface.
class cIVQMOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26BB767E;
};
