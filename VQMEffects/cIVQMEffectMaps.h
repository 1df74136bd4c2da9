#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The effect height maps: how high above the terrain the buildings reach,
// cell by cell, for particles that settle on roofs or flow around them.
// Waits for: the effect maps (`cVQMEffectMaps`)
class cIVQMEffectMaps : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0A5EAA1A;
};
