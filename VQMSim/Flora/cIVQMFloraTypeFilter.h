#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Picks flora types for the flora simulator's typed queries. Handed over
// directly, never asked for by interface ID.
class cIVQMFloraTypeFilter : public cIHBUnknown
{
public:
    virtual bool IsFloraTypeIncluded(uint32 floraType) = 0;
};
