/*
 * Adds up trips and signed flows per cell, then turns cells with a one-way flow into stripes.
 * AddTrips and AddFerryStep must come before MarkStripes, which judges flow against the finished
 * volume and overwrites that volume in the cells it marks.
 */
#include "VQM000App/DataViews/cVQMTrafficVolumeGrid.h"

#include <cmath>
#include <cstdint>

// A range of 1000 gives a cap of 255000 >> 8 = 996 and a base of 1383 >> 8 = 5. The cap stays
// below the range, so a stripe stands out from the busiest cell.
cVQMTrafficVolumeGrid::cVQMTrafficVolumeGrid(int32 cellsX, int32 cellsZ, uint32 valueRange)
    : mValueRange(valueRange), mCap(uint16((uint64(valueRange) * 255) >> 8)),
      mBase(uint16((uint64(valueRange) + 383) >> 8)), mVolume(cellsX, cellsZ), mFlowX(cellsX, cellsZ),
      mFlowZ(cellsX, cellsZ)
{
}

void cVQMTrafficVolumeGrid::AddVolume(int32 x, int32 z, int64 trips)
{
    uint16& volume = mVolume.At(x, z);
    volume = uint16(std::min<int64>(int64(volume) + trips, mCap));
}

// Saturates, since wrapping would reverse the flow's direction.
void cVQMTrafficVolumeGrid::AddFlow(int16& flow, int64 change)
{
    flow = int16(std::clamp<int64>(int64(flow) + change, INT16_MIN, INT16_MAX));
}

void cVQMTrafficVolumeGrid::AddTrips(int32 x, int32 z, const uint16 (&counts)[4][4], uint16 total)
{
    if (!mVolume.Contains(x, z))
        return;
    // Trips entering through an edge minus those leaving through it.
    auto net = [&counts](int edge)
    {
        // Trips leaving by the edge they entered count in both sums and cancel.
        int64 out = 0, in = 0;
        for (int other = 0; other < 4; ++other)
        {
            out += counts[edge][other];
            in += counts[other][edge];
        }
        return out - in;
    };
    // The base joins only while the cell is still at zero, so further travel types don't add it
    // again.
    AddVolume(x, z, int64(total) + (mVolume.At(x, z) == 0 ? mBase : 0));
    // Ten trips in through -x and out through +z add 10 to both flows.
    AddFlow(mFlowX.At(x, z), net(0) - net(2));
    AddFlow(mFlowZ.At(x, z), net(1) - net(3));
}

void cVQMTrafficVolumeGrid::AddFerryStep(int32 x, int32 z, uint32 direction, uint16 count)
{
    if (!mVolume.Contains(x, z))
        return;
    AddVolume(x, z, count);
    switch (direction)
    {
    case 0:
        AddFlow(mFlowX.At(x, z), -int64(count));
        break;
    case 1:
        AddFlow(mFlowZ.At(x, z), -int64(count));
        break;
    case 2:
        AddFlow(mFlowX.At(x, z), count);
        break;
    case 3:
        AddFlow(mFlowZ.At(x, z), count);
        break;
    default:
        break;
    }
}

bool cVQMTrafficVolumeGrid::IsStripe(int32 x, int32 z, uint32 phase) const
{
    const float volume = float(mVolume.At(x, z));
    // Division needs a volume above zero, which MarkStripes ensures with its minimum.
    const float fx = float(mFlowX.At(x, z)) / volume, fz = float(mFlowZ.At(x, z)) / volume;
    const bool alongX = std::fabs(fx) > std::fabs(fz);
    const float flow = alongX ? fx : fz;
    const uint32 position = uint32(alongX ? x : z) % kStripePhases;
    if (flow > kStripeMinimumFlow)
        return position == phase;
    // Mirrored, so a rising phase moves the stripe towards lower positions: phase 3 lights
    // position 12, phase 4 position 11.
    if (flow < -kStripeMinimumFlow)
        return kStripePhases - 1 - position == phase;
    return false;
}

void cVQMTrafficVolumeGrid::MarkStripes(uint32 phase)
{
    const uint16 stripe = uint16(std::min<uint32>(mValueRange, UINT16_MAX));
    for (int32 x = 0; x < mVolume.RowCount(); ++x)
        for (int32 z = 0; z < mVolume.RowLength(); ++z)
            if (mVolume.At(x, z) >= kStripeMinimumVolume && IsStripe(x, z, phase))
                mVolume.At(x, z) = stripe;
}
