#pragma once
#include "VQM000App/City/cVQMHoverQueriableOccupantFilter.h"

// What a query click may open: what hovering shows, less the occupants
// marked as not to be queried.
class cVQMQueriableOccupantFilter : public cVQMHoverQueriableOccupantFilter
{
public:
    static constexpr uint32 kNotQueriableProperty = 0xCAA9AB92;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
};
