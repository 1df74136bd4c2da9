#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWin;

// The demand bar: the demand of a group of demand types as a bar growing from
// its centre, up or right for positive demand and down or left for negative.
class cIVQMWinRCI : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89E1574C;
    static constexpr uint32 kMaxDemandTypes = 16;

    virtual cIHBWin* AsIHBWin() = 0;
    // The fill colour, handed to the draw context as it is.
    virtual void SetColor(uint32 color) = 0;
    // At most 16 demand IDs; the sums are recomputed, nothing is redrawn.
    virtual void SetDemandType(uint32* ids, int32 count) = 0;
};
