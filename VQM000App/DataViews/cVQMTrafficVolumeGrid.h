#pragma once
#include "VQM000App/DataViews/cVQMDataViewGrid.h"

// The traffic-volume view's picture of one update: trips through each cell
// and their net flow along x and z, from which the cells that carry a
// steady flow one way become moving stripes. Volumes are capped and flows
// saturate at the 16-bit limits.
class cVQMTrafficVolumeGrid
{
public:
    static constexpr uint32 kStripePhases = 16;
    // Fewer trips than this never stripe: too little to show a direction.
    static constexpr int32 kStripeMinimumVolume = 11;
    static constexpr float kStripeMinimumFlow = 0.9f;

    // The value range sets the cap on a cell's volume, (W × 255) >> 8, and
    // the volume a road with capacity shows without trips, (W + 383) >> 8.
    cVQMTrafficVolumeGrid(int32 cellsX, int32 cellsZ, uint32 valueRange);

    // One cell's trips of one travel type, counted by the edge they came in
    // through (first index: 0 −x, 1 −z, 2 +x, 3 +z) and the edge they left
    // through; the road has capacity for the travel type.
    void AddTrips(int32 x, int32 z, const uint16 (&counts)[4][4], uint16 total);
    // A ferry step: count trips through the cell towards a direction 0 to
    // 3 (0: −x, 1: −z, 2: +x, 3: +z); other directions add volume only.
    void AddFerryStep(int32 x, int32 z, uint32 direction, uint16 count);
    // A cell with a steady flow one way whose position along the flow
    // matches the phase takes the whole value range.
    void MarkStripes(uint32 phase);

    const cVQMDataViewGrid<uint16>& Volume() const { return mVolume; }
    int16 FlowX(int32 x, int32 z) const { return mFlowX.At(x, z); }
    int16 FlowZ(int32 x, int32 z) const { return mFlowZ.At(x, z); }
    uint32 ValueRange() const { return mValueRange; }

private:
    void AddVolume(int32 x, int32 z, int64 trips);
    static void AddFlow(int16& flow, int64 change);
    bool IsStripe(int32 x, int32 z, uint32 phase) const;

    uint32 mValueRange;
    uint16 mCap;
    uint16 mBase;
    cVQMDataViewGrid<uint16> mVolume;
    cVQMDataViewGrid<int16> mFlowX;
    cVQMDataViewGrid<int16> mFlowZ;
};
