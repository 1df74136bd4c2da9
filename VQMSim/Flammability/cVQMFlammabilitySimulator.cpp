// The flammability simulator as a city component: its set-up, its references
// and the messages it answers.
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Simulator/VQMFitSimGrid.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <algorithm>

cVQMFlammabilitySimulator::cVQMFlammabilitySimulator() = default;

cVQMFlammabilitySimulator::~cVQMFlammabilitySimulator() = default;

// The steps build on each other: the clock needs the city from TakeReferences, and the tract
// counts need the tunable values and the city's size. A second call changes nothing and returns
// true.
bool cVQMFlammabilitySimulator::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    ReadSimulatorTunableValues();
    TakeReferences();
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished, {cVQMSimulator::kIntervalDay});
    mLinks.Subscribe(WL::spMS2, kSubscribedMessages);
    MakeGridsFitCity();
    const int32 tractsX = mnCellCountX / mnTractSize;
    const int32 tractsZ = mnCellCountZ / mnTractSize;
    // Whole tracts for each day of a cycle: a city of 256 cells a side with tracts of 4 has 64 x
    // 64 = 4096, which over 30 days makes 136. The tract size and the days per cycle must not be
    // 0.
    mnTractsPerDay = tractsX * tractsZ / mnDaysPerCycle;
    // The rectangle holds the last index, not the count. Without a city it would run to -1, so it
    // is kept at 0.
    mTractIterator = RandomIterator(cJXRect{0, 0, std::max(tractsX - 1, 0), std::max(tractsZ - 1, 0)}, true);
    mnCycleSum = mnCycleZonedTracts = 0;
    return true;
}

bool cVQMFlammabilitySimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mpHotspotFireCurve.reset();
    ShutDownGrids();
    // Messages and clock are left before the references go, because LeaveClock still needs mpCity.
    mLinks.Unsubscribe(WL::spMS2);
    mLinks.LeaveClock(mpCity);
    ReleaseReferences();
    return true;
}

void cVQMFlammabilitySimulator::TakeReferences()
{
    mpCity = WL::spCity;
    // The largest city is 256 cells a side; the iterator packs its cells in
    // bytes.
    mnCellCountX = mpCity ? std::clamp(mpCity->CellCountX(), 0, 256) : 0;
    mnCellCountZ = mpCity ? std::clamp(mpCity->CellCountZ(), 0, 256) : 0;
    mpOrdinanceSimulator = WL::spOrdinanceSim;
    mpWeatherSimulator = WL::spWeatherSim;
    mpPlumbingSimulator = WL::spPlumbingSim;
    mpOccupantManager = WL::spOccupantManager;
    mpLotManager = WL::spLotManager;
}

void cVQMFlammabilitySimulator::ReleaseReferences()
{
    mpOrdinanceSimulator = nullptr;
    mpWeatherSimulator = nullptr;
    mpPlumbingSimulator = nullptr;
    mpCity = nullptr;
    mpOccupantManager = nullptr;
    mpLotManager = nullptr;
}

void cVQMFlammabilitySimulator::MakeGridsFitCity()
{
    // Both grids get the same tract size, so one pair of tract indices serves for both.
    VQMFitSimGrid(mpFlammabilityGrid, mnTractSize, kGridInstance);
    VQMFitSimGrid(mpRawFlammabilityGrid, mnTractSize, kRawGridInstance);
}

void cVQMFlammabilitySimulator::ShutDownGrids()
{
    // Goes through the addresses of the members, so that setting null clears the members
    // themselves and not copies.
    for (tGrid* grid : {&mpFlammabilityGrid, &mpRawFlammabilityGrid})
    {
        if (*grid)
            (*grid)->Shutdown();
        *grid = nullptr;
    }
}

bool cVQMFlammabilitySimulator::InCity(int32 x, int32 z) const
{
    return x >= 0 && z >= 0 && x < mnCellCountX && z < mnCellCountZ;
}

// Takes tract coordinates, unlike InCity, which takes cells. False as long as either grid is
// absent.
bool cVQMFlammabilitySimulator::InGrids(int32 x, int32 z) const
{
    return mpFlammabilityGrid && mpRawFlammabilityGrid && mpFlammabilityGrid->TractIsInBounds(x, z) &&
           mpRawFlammabilityGrid->TractIsInBounds(x, z);
}

bool cVQMFlammabilitySimulator::IsCellFlammable(int32 x, int32 z)
{
    if (!InCity(x, z) || !mpFlammabilityGrid)
        return false;
    // The shift turns a cell into its tract: with a shift of 2, cell 13 lies in tract 3. The grid
    // was tested for null above because the shift is read from it.
    const int32 shift = mpFlammabilityGrid->GetTractShift();
    return InGrids(x >> shift, z >> shift) && mpFlammabilityGrid->GetCellValue(x, z) != 0;
}

// The outputs are written only on success, so a caller's variables stay as they were when it
// returns false.
bool cVQMFlammabilitySimulator::GetFlammabilityHotspot(uint8* value, int32* cellX, int32* cellZ)
{
    const auto most =
        std::max_element(mHotspots.begin(), mHotspots.end(),
                         [](const tHotspot& a, const tHotspot& b) { return a.count < b.count; });
    // An empty list gives end(), which must be ruled out before most is read. Among hotspots of
    // equal count the first wins.
    if (most == mHotspots.end() || !InGrids(most->x, most->z))
        return false;
    const uint8 published = mpFlammabilityGrid->GetTractValue(most->x, most->z);
    if (published == 0)
        return false;
    if (value)
        *value = published;
    if (cellX)
        *cellX = most->x * mnTractSize;
    if (cellZ)
        *cellZ = most->z * mnTractSize;
    return true;
}

// Worked out from the start each time, so the season's factor is applied once and does not pile up
// over repeated messages. Without an ordinance simulator the base is 1.
void cVQMFlammabilitySimulator::UpdateFlammabilityFactor()
{
    float factor =
        mpOrdinanceSimulator ? mpOrdinanceSimulator->GetCumulativeFactor(kOrdinanceFactorKey, 0) : 1.0f;
    if (mpWeatherSimulator && mpWeatherSimulator->GetCurrentSeason() == kDrySeason)
        factor *= mfSeasonFactor;
    mfFlammabilityFactor = factor;
}

bool cVQMFlammabilitySimulator::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
    case kMsgOccupantChanged:
    case kMsgOccupantRemoved:
        // A removal takes the same path as an insertion or a change, told apart only by the flag,
        // which is false for it.
        if (auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1()); !IsOccupantIgnored(occupant))
            DoOccupantUpdate(occupant, message->GetType() != kMsgOccupantRemoved);
        break;
    case kMsgLotConditionChanged:
        DoLotConditionChanged(standard->GetIHBUnknown());
        break;
    case kMsgSeasonChanged:
    case kMsgOrdinanceSwitched:
        // Season and ordinances both enter the one factor, so either message computes it anew.
        UpdateFlammabilityFactor();
        break;
    case cVQMSimulator::kMsgNewDay:
        // The clock's new day drives the cycle; the other messages only adjust what it works with.
        DoDailySimulation();
        break;
    default:
        break;
    }
    return true;
}
