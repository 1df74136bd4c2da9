#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Includes exactly the occupants that answer the fire occupant interface.
class cVQMAudioFireOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cVQMAudioFireOccupantFilter() override = default;
};
