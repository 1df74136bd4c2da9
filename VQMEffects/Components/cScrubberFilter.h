#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"

class cVQMScrubberDescription;

// What a scrubber's demolition spares: signs and text decals always, and
// by its description's options network pieces, flora, and occupants too
// small or too large.
class cScrubberFilter : public cJXCountedObject<cScrubberFilter, eJXLastRelease::kDelete, cIVQMOccupantFilter>
{
public:
    explicit cScrubberFilter(const cVQMScrubberDescription& description);

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32) override { return false; }
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return false; }

private:
    bool IsSparedKind(cIVQMOccupant& occupant) const;
    bool IsSparedSize(cIVQMOccupant& occupant) const;

    uint32 mFlags;
    float mMinDemolishSize;
    float mMaxDemolishSize;
};
