/*
 * Hands out its stored trip list by reference, so changes made by a reader stay in mTrips, and
 * answers a volume update just by counting the call.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"

#include <list>

// A traffic source whose trips the test sets.
class cTrafficTripSource : public cUncounted<cIVQMTrafficSource>
{
public:
    explicit cTrafficTripSource(const VQMRect<int>& cells) : mCells(cells) {}
    std::list<cVQMTripData>& GetTripDataList() override { return mTrips; }
    void UpdateTrafficVolume() override { ++mVolumeUpdates; }
    VQMRect<int> GetSourceCells() override { return mCells; }

    std::list<cVQMTripData> mTrips;
    VQMRect<int> mCells;
    int mVolumeUpdates = 0;
};
