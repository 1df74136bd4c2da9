#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

// The last map state of a pass: industry without road access takes the trip
// length of the nearest served lot of its zone.

namespace
{
// Flag of lots the cycle clears once a pass.
constexpr int kLotFlagTripMapPass = 0x80;
constexpr int kMediumIndustryZone = 8;
constexpr int kHighIndustryZone = 9;
// Directions -x, -z, +x, +z, in the order the search tries them.
constexpr int kSearchDX[4] = {-1, 0, 1, 0};
constexpr int kSearchDZ[4] = {0, -1, 0, 1};
} // namespace

bool cVQMTrafficSimulator::WorkOnFinishTripMap(const cVQMLimitTimer& timer)
{
    static cVQMDynamicLimitTimer::History sTimerHistoryFinishTripMap;
    if (!mpLotIterator)
        return true;
    cVQMDynamicLimitTimer limit(timer, sTimerHistoryFinishTripMap);
    while (true)
    {
        if (limit.IsExpired())
            return false;
        cIVQMLot* lot = nullptr;
        if (!mpLotIterator->GetNext(lot))
            return true;
        if (!lot)
            continue;
        if (lot->GetFlags() & kLotFlagTripMapPass)
            lot->SetFlags(lot->GetFlags() & ~kLotFlagTripMapPass);
        int x = 0;
        int z = 0;
        lot->GetLocation(x, z);
        mDesiredLotInsertionX = int16(x);
        mDesiredLotInsertionZ = int16(z);
        const int zone = lot->GetZoneType();
        if ((zone != kMediumIndustryZone && zone != kHighIndustryZone) || lot->HasRoadAccess() ||
            !GridCoversCity(mpTripLengthMap))
            continue;
        const uint8 length = TripLengthOfLot(lot);
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        if (!cells.IntersectRect(cells, mCityRect))
            continue;
        uint8** lengths = mpTripLengthMap->GetGridData();
        for (int cx = cells.x1; cx <= cells.x2; ++cx)
            for (int cz = cells.z1; cz <= cells.z2; ++cz)
                lengths[cx][cz] = length;
    }
}

uint8 cVQMTrafficSimulator::TripLengthOfLot(cIVQMLot* lot) const
{
    cIVQMLot* designate = lot->GetTravelDesignate();
    if (!designate)
        return TripLengthOfNearestServedLot(lot);
    int x = 0;
    int z = 0;
    designate->GetLocation(x, z);
    if (x < 0 || z < 0 || x > mMaxCellX || z > mMaxCellZ)
        return 0;
    return mpTripLengthMap->GetGridData()[x][z];
}

uint8 cVQMTrafficSimulator::TripLengthOfNearestServedLot(cIVQMLot* lot) const
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return 0;
    const int zone = lot->GetZoneType();
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    bool open[4] = {true, true, true, true};
    // Each step either closes a direction or moves it one cell on, and the
    // city is finite, so the search ends.
    for (int distance = 1; open[0] || open[1] || open[2] || open[3]; ++distance)
    {
        for (int direction = 0; direction < 4; ++direction)
        {
            if (!open[direction])
                continue;
            const int cx = x + distance * kSearchDX[direction];
            const int cz = z + distance * kSearchDZ[direction];
            cIVQMLot* other =
                cx < 0 || cz < 0 || cx > mMaxCellX || cz > mMaxCellZ ? nullptr : lots->GetLot(cx, cz, false);
            if (!other || other->GetZoneType() != zone)
                open[direction] = false;
            else if (other != lot && other->HasRoadAccess())
                return mpTripLengthMap->GetGridData()[cx][cz];
        }
    }
    return 0;
}
