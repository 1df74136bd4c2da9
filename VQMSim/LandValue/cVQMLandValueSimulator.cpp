/*
 * Keeps the land value grids, takes part in the city's clock and answers cell queries from the
 * total map. Init reads the tuning, creates or refits the grids, bounds the walkers by them and
 * then joins the clock and the message server. From there DoMessage drives the work: change
 * messages set the dirty flag, daily and idle messages advance the computation through DoIdle, and
 * the monthly one starts a new run when the flag is set and the last run is done. Shutdown leaves
 * the clock and the server before it releases the grids.
 */
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>
#include <array>
#include <limits>

namespace
{
// Each of these has a case in DoMessage that sets the dirty flag; a new change message needs an
// entry in both places.
constexpr std::array<uint32, 5> kLandValueChangeMessages = {
    cVQMLandValueSimulator::kMessageOccupantInserted, cVQMLandValueSimulator::kMessageOccupantRemoved,
    cVQMLandValueSimulator::kMessageWaterChanged, cVQMLandValueSimulator::kMessageTerrainChanged,
    cVQMLandValueSimulator::kMessageZonesChanged};

// One bucket per 32 m up to the highest allowed altitude: at least one, and
// no more than a terrain of sane heights needs.
size_t HistogramLength(float highest)
{
    constexpr int64 kMostBuckets = 65536;
    // A highest altitude of 1000 gives 1000 >> 5 = 31 buckets. With no terrain Init passes 0, and
    // the lower clamp still leaves the one bucket that CountAltitude needs.
    const int64 buckets = VQMTruncateToInt64(highest) >> cVQMLandValueSimulator::kHistogramShift;
    return size_t(std::clamp<int64>(buckets, 1, kMostBuckets));
}

template <class T> void ReleaseLandValueGrid(cIVQMSimGrid<T>*& grid)
{
    if (!grid)
        return;
    grid->Shutdown();
    grid->Release();
    grid = nullptr;
}
} // namespace

cVQMLandValueSimulator::~cVQMLandValueSimulator()
{
    // Also covers grids that Read took before any Init, which Shutdown would pass over. After a
    // full Shutdown the pointers are null and nothing happens.
    ReleaseGrids();
}

bool cVQMLandValueSimulator::Init()
{
    if (mbInitialized)
        return true;
    // The tuning comes first, since CreateGrids takes the tract size from it when no byte grid was
    // loaded.
    ReadSimulatorTunableValues();
    mDeveloperIterator = mDeveloperWeights.end();
    CreateGrids();
    // A loaded city keeps the phase its record gave.
    if (!mbLoaded)
        mnPhase = kPhaseStart;
    FitWalkersToGrids();
    mnHistogramShift = kHistogramShift;
    mHistogram.assign(HistogramLength(WL::spTerrainMap ? WL::spTerrainMap->MaxAllowedHeight() : 0.0f), 0);
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->SetHistoryDataQueueLength(kHistoryAverageLandValue, 1);
    mLinks.JoinClock(WL::spCity, kAgentName, kAgentFlags,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalIdle,
                      cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalMonth});
    mLinks.Subscribe(WL::spMS2, kLandValueChangeMessages);
    mbInitialized = true;
    return true;
}

bool cVQMLandValueSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mLinks.LeaveClock(WL::spCity);
    mLinks.Unsubscribe(WL::spMS2);
    ReleaseGrids();
    mAltitudeCurve.reset();
    mDesirabilityCurve.reset();
    mDeveloperWeights.clear();
    mDeveloperIterator = mDeveloperWeights.end();
    return true;
}

int32 cVQMLandValueSimulator::ByteGridTractSize() const
{
    for (const cIVQMSimGrid<uint8>* grid : {mpIntrinsicMap, mpTotalMap})
        if (grid)
            return grid->GetTractSize();
    return mTuning.mnTractSize;
}

void cVQMLandValueSimulator::CreateGrids()
{
    // Settled before the loop, so that the three byte grids get the same tract size even while
    // some are still missing: a loaded map's size wins over the tuned one.
    const int32 tractSize = ByteGridTractSize();
    for (auto [grid, instance] :
         {std::pair{&mpIntrinsicMap, kIntrinsicMapInstance}, std::pair{&mpTotalMap, kTotalMapInstance},
          std::pair{&mpWorkingMap, kWorkingMapInstance}})
    {
        // A loaded grid is brought to the open city's tract counts.
        if (*grid)
            (*grid)->SetTractSize(tractSize);
        else
            *grid = VQMMakeSimGrid<uint8>(tractSize, instance);
    }
    // Handing the grid its own size keeps that size and refits the counts, as above.
    if (mpSlopeMap)
        mpSlopeMap->SetTractSize(mpSlopeMap->GetTractSize());
    else
        mpSlopeMap = VQMMakeSimGrid<float>(kSlopeTractSize, kSlopeMapInstance);
}

void cVQMLandValueSimulator::ReleaseGrids()
{
    ReleaseLandValueGrid(mpIntrinsicMap);
    ReleaseLandValueGrid(mpTotalMap);
    ReleaseLandValueGrid(mpWorkingMap);
    ReleaseLandValueGrid(mpSlopeMap);
}

void cVQMLandValueSimulator::FitWalkersToGrids()
{
    // The byte grids share their tract counts, so one walker serves them all.
    const auto counts = [](const auto* grid) {
        return grid ? std::pair{grid->GetTractCountX(), grid->GetTractCountZ()} : std::pair{0, 0};
    };
    const auto [tractsX, tractsZ] = counts(mpIntrinsicMap);
    mTractWalk.SetBounds(tractsX, tractsZ);
    mnTractShift = mpIntrinsicMap ? mpIntrinsicMap->GetTractShift() : 0;
    const auto [slopeX, slopeZ] = counts(mpSlopeMap);
    mSlopeWalk.SetBounds(slopeX, slopeZ);
}

void cVQMLandValueSimulator::PostMessage(uint32 type)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    server->MessagePost(message, false);
}

bool cVQMLandValueSimulator::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMessageOccupantInserted:
    case kMessageOccupantRemoved:
    case kMessageWaterChanged:
    case kMessageTerrainChanged:
    case kMessageZonesChanged:
        mbDirty = true;
        break;
    case kMessageDaily:
        DoIdle(kDailyBudgetMilliseconds);
        break;
    case kMessageIdle:
        // The idle message carries its budget in its third data field. The cap keeps a larger
        // value from wrapping: 4294967301 would otherwise turn into 5 ms.
        DoIdle(uint32(std::min<uint64>(standard->GetData3(), std::numeric_limits<uint32>::max())));
        break;
    case kMessageMonthly:
        StartNewMonth();
        break;
    default:
        break;
    }
    return true;
}

void cVQMLandValueSimulator::StartNewMonth()
{
    // A change that arrives during a run leaves the flag set, and the first month after the run
    // has finished starts another. Clearing the flag at the start, not at the end, keeps such a
    // change from being lost.
    if (!mbDirty || mnPhase != kPhaseDone)
        return;
    mbDirty = false;
    mnPhase = kPhaseStart;
}

bool cVQMLandValueSimulator::CellInCity(int x, int z) const
{
    const cIVQMCity* city = WL::spCity;
    return mpTotalMap && city && x >= 0 && z >= 0 && x < city->CellCountX() && z < city->CellCountZ() &&
           (x >> mpTotalMap->GetTractShift()) < mpTotalMap->GetTractCountX() &&
           (z >> mpTotalMap->GetTractShift()) < mpTotalMap->GetTractCountZ();
}

uint8 cVQMLandValueSimulator::GetLandValue(int x, int z)
{
    return CellInCity(x, z) ? mpTotalMap->GetCellValue(x, z) : 0;
}

int32 cVQMLandValueSimulator::GetLandValueType(int x, int z)
{
    if (!CellInCity(x, z))
        return 0;
    const uint8 value = mpTotalMap->GetCellValue(x, z);
    // With the default thresholds 50 and 75, a value of 49 gives 1, 50 and 74 give 2, and 75 gives
    // 3.
    if (value < mTuning.mnLowThreshold)
        return 1;
    return value >= mTuning.mnHighThreshold ? 3 : 2;
}
