// The time-sliced states that visit every pipe and cell: the pipes take
// their cell's water, the buildings' lots theirs, and the changed area is
// redrawn.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>
#include <utility>

namespace
{
// Each state tunes how often its slices read the clock.
cVQMDynamicLimitTimer::History sWaterLotsTimer;
cVQMDynamicLimitTimer::History sWaterRedisplayTimer;
} // namespace

// Returns false when the time is used up. The cycle state, mnPipeScan and mScan remember the
// position, so the next call resumes there; once the pipes are done, the lots use what remains of
// the same slice.
bool cVQMPlumbingSimulator::MarkPipesAndLots(uint32 milliseconds)
{
    // The pipes' pass and the lots' share one slice.
    cVQMDynamicLimitTimer timer(float(milliseconds), sWaterLotsTimer);
    if (mnCycleState == kStatePipes && !UpdatePipesAndConnections(timer))
        return false;
    return CompleteBuildingLots(timer);
}

bool cVQMPlumbingSimulator::CompleteBuildingLots(cVQMDynamicLimitTimer& timer)
{
    int32 x = 0, z = 0;
    while (mScan.Next(x, z))
    {
        const uint8 state = InCity(x, z) ? CellState(x, z) : 0;
        if (state & (kCellProducerLot | kCellConsumer))
        {
            // The wet bit was set by SpreadWater for this cell and is copied to the whole lot
            // below. A cell that holds a consumer is written without kSupplyProducer, even if it
            // also lies on a producer's lot.
            const uint8 wet = mpBackGrid->GetTractValue(x, z) & kSupplyWatered;
            uint8 value = wet | kSupplyBuilding | kSupplyProducer;
            if (state & kCellConsumer)
            {
                value = wet | kSupplyBuilding;
                // These counters go up once per cell with the consumer bit, not once per building
                // in it.
                ++mnCycleConsumerCount;
                mnCycleWateredConsumerCount += wet ? 1 : 0;
            }
            ilist<cIVQMOccupant*> buildings;
            const int cell[2] = {x, z};
            if (mpOccupantManager)
                mpOccupantManager->GetOccupantsByStandardCityCells(buildings, cell, cell,
                                                                   cIVQMOccupant::kTypeBuilding, ~0u);
            for (cIVQMOccupant* building : buildings)
                FillGridAtOccupant(mpBackGrid, building, value);
            if (mpOccupantManager)
                mpOccupantManager->ReleaseOccupantList(buildings);
        }
        if (timer.IsExpired())
            return false;
    }
    // RedisplayChanges walks the same scan, so it has to start over. The swap comes only after the
    // last cell, which keeps half-finished values out of the front grid.
    mScan.Reset();
    std::swap(mpBackGrid, mpFrontGrid);
    mnCycleState = kStateRedisplay;
    return true;
}

bool cVQMPlumbingSimulator::RedisplayChanges(uint32 milliseconds)
{
    cVQMDynamicLimitTimer timer(float(milliseconds), sWaterRedisplayTimer);
    // The box starts inverted, low at the city's size and high at 0, so that the first changed
    // cell sets both corners. In a city 64 cells wide an untouched box has 64 > 0 and redraw does
    // nothing.
    VQMPoint<int> low{int(mnCellCountX), int(mnCellCountZ)}, high{0, 0};
    const auto redraw = [this, &low, &high]
    {
        cITRNTerrain* terrain = mpCity ? mpCity->GetTerrain() : nullptr;
        if (terrain && low.x <= high.x)
            terrain->RedisplayTerrain(false, false, low, high, 0);
    };
    int32 x = 0, z = 0;
    while (mScan.Next(x, z))
    {
        // The back grid holds the previous cycle's values.
        if (InCity(x, z) && mpFrontGrid->GetTractValue(x, z) != mpBackGrid->GetTractValue(x, z))
        {
            low = {std::min(low.x, x), std::min(low.z, z)};
            high = {std::max(high.x, x), std::max(high.z, z)};
        }
        if (timer.IsExpired())
        {
            // The box is local to the call, so the changes found in this slice must be drawn
            // before returning or they would be lost.
            redraw();
            return false;
        }
    }
    redraw();
    mnCycleState = kStateBookkeeping;
    return true;
}
