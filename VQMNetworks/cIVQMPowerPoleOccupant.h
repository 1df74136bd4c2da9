#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// A power pole, as the terrain's surface water sees it.
class cIVQMPowerPoleOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA8C86142;

    // The city cell the pole stands in.
    virtual void GetCell(int& x, int& z) = 0;
    // Shown only while the player places it.
    virtual bool IsPreview() = 0;
};
