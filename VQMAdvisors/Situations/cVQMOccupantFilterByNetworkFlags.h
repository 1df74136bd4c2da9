#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The network pieces carrying any of the network flags that stand at least
// a distance from a centre, measured across the ground; a minimum of 0
// keeps every such piece.
class cVQMOccupantFilterByNetworkFlags : public cVQMOccupantFilter
{
public:
    cVQMOccupantFilterByNetworkFlags(uint32 networkFlags, float minDistanceSquared, const cQ3DVector3& centre)
        : mNetworkFlags(networkFlags), mMinDistanceSquared(minDistanceSquared), mCentre(centre)
    {
    }

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

private:
    uint32 mNetworkFlags = 0;
    float mMinDistanceSquared = 0.0f;
    cQ3DVector3 mCentre;
};
