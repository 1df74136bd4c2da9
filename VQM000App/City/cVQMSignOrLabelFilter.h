#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Signposts and ground labels, by their prop type: what the sign and label
// removal tool points at.
class cVQMSignOrLabelFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kSignpostPropType = 0xAB72FBB3;
    static constexpr uint32 kLabelPropType = 0xCB79919B;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32 type) override;
};
