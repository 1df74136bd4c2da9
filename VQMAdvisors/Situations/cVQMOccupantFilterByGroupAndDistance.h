#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Occupants/cVQMOccupantGroupOccupantFilter.h"

#include <vector>

// The occupants of the groups that stand at least a distance from a centre,
// measured across the ground; a minimum of 0 keeps every occupant of the
// groups.
class cVQMOccupantFilterByGroupAndDistance : public cVQMOccupantGroupOccupantFilter
{
public:
    cVQMOccupantFilterByGroupAndDistance(const std::vector<uint32>& groups, float minDistanceSquared,
                                         const cQ3DVector3& centre)
        : cVQMOccupantGroupOccupantFilter(groups), mMinDistanceSquared(minDistanceSquared), mCentre(centre)
    {
    }

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

private:
    float mMinDistanceSquared = 0.0f;
    cQ3DVector3 mCentre;
};
