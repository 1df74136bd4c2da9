/*
 * Narrows the general occupant filter to one type by overriding just the type test.
 */
#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Includes the toxic spills.
class cVQMActiveToxicOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantTypeIncluded(uint32 type) override;

protected:
    ~cVQMActiveToxicOccupantFilter() override = default;
};
