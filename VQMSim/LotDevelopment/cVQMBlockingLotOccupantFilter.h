#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// What stands in the way of a new building and goes when it is built: the
// plants on the lot. Everything else on the lot is the lot's own business.
class cVQMBlockingLotOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantTypeIncluded(uint32 type) override;

protected:
    ~cVQMBlockingLotOccupantFilter() override = default;
};
