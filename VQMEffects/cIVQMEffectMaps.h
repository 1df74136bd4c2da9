#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

// The effect height maps: how high above the terrain the buildings reach,
// cell by cell, for particles that settle on roofs or flow around them.
// Waits for: the effect maps (`cVQMEffectMaps`)
class cIVQMEffectMaps : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0A5EAA1A;

    // Raises the vertices of the rectangle of map 1 by amount, and rings
    // more rings round it by a step less each; other maps change nothing.
    virtual void AddRectToMap(uint32 map, const VQMRect<int>& rect, float amount, uint32 rings) = 0;
};
