#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Accepts occupants whose models are animated and which are not props that
// only change frame with their state: the ones that need animation ticks.
class cVQMAnimatableOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kAnimatedModelClass = 0xEA123BE1;
    static constexpr uint32 kAnimatedSpriteModelClass = 0xAA123BF9;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cVQMAnimatableOccupantFilter() override = default;
};
