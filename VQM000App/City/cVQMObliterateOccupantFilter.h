#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Everything an obliteration may take: fires burn on and flora is left to
// grow back, so both are spared.
class cVQMObliterateOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kFireOccupantType = 0x69D25C5F;
    static constexpr uint32 kFloraOccupantType = 0x74758926;

    bool IsOccupantTypeIncluded(uint32 type) override;

protected:
    ~cVQMObliterateOccupantFilter() override = default;
};
