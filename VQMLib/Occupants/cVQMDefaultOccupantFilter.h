#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Includes what stands on the surface: no underground network piece, no
// occupant of an underground group and no game data marked for a level
// below the surface.
class cVQMDefaultOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0xC9C75EAE;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder* holder) override;

    // Its own version and the base record.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }
};
