// The aura simulator as a city component: its set-up, its references, the
// messages it answers and the questions about its grids.
#include "VQMSim/Aura/cVQMAuraSimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Simulator/VQMFitSimGrid.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <cmath>

// Puts the aura simulator into service and takes it out again, turns city messages into progress
// of the monthly cycle, and answers point questions about the aura. Init fits the grids, reads the
// tuning and joins the clock, and Shutdown undoes this while the city reference is still held. The
// state shared with the cycle is mnCycleStep: 0 means no cycle is running, a new month sets it to
// 1, and idle and day messages carry it on through DoIdle. The getters read stored results and
// compute nothing.
cVQMDynamicLimitTimer::History cVQMAuraSimulator::sTimerHistoryAuraBaseline;

namespace
{
// The columns are developerType, wealthIndex, taxType, baseAura and currentAura.
// ComputeTaxChangeEffect sets the last from baseAura before each lot pass.
constexpr std::array<cVQMAuraSimulator::tBaseAuraRow, cVQMAuraSimulator::kWealthCount> kBaseAuraRows = {{
    {0x1010, 0, 0, 0, 0},
    {0x1020, 1, 1, 0, 0},
    {0x1030, 2, 2, 0, 0},
}};

// A grid fitted to the city; one made anew starts at the fill.
template <class T>
void FitAuraGrid(cJXAutoRefCount<cIVQMSimGrid<T>>& grid, int32 tractSize, uint32 instance, T fill)
{
    // Must be asked before the fitting call below, which may replace the grid and so lose the
    // answer.
    const bool fits = grid && grid->GetTractSize() == tractSize && VQMSimGridFitsCity<T>(grid);
    VQMFitSimGrid(grid, tractSize, instance);
    // A grid that already fitted keeps its contents, so fitting again does not wipe values it
    // holds.
    if (!fits && grid)
        grid->SetTractValues(fill);
}

// Takes the holder by reference, so that the caller's own member ends up null.
template <class T> void ShutDownAuraGrid(cJXAutoRefCount<cIVQMSimGrid<T>>& grid)
{
    if (grid)
        grid->Shutdown();
    grid = nullptr;
}
} // namespace

cVQMAuraSimulator::cVQMAuraSimulator() : mDeveloperTypeToBaseAura(kBaseAuraRows)
{
    // The marker makes the first tax comparison record the current rate instead of reporting a
    // change.
    mBaselineTaxRates.fill(kNoBaseline);
}

cVQMAuraSimulator::~cVQMAuraSimulator() = default;

void cVQMAuraSimulator::ReleaseLotIterator(cVQMSafeListIterator<cIVQMLot*>* iterator)
{
    // Serves as the deleter of mpLotIterator: the iterator is given back through Release, not
    // deleted.
    iterator->Release();
}

bool cVQMAuraSimulator::Init()
{
    if (mbInitialized)
        return true;
    // Shutdown empties this vector, so each Init must size it again. AddPollutionCurves skips
    // slots without a curve.
    mPollutionCurves.resize(kPollutionTypeCount);
    mnCycleStep = 0;
    mpLotIterator.reset();
    TakeReferences();
    MakeGridsFitCity();
    // The first cycle starts at once.
    mnCycleStep = 1;
    ReadSimulatorTunableValues();
    mLinks.Subscribe(WL::spMS2, kSubscribedMessages);
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalIdle,
                      cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalMonth});
    AddRegistryEntries();
    // StartCycle does not leave step 1 until this is set, so a cycle cannot begin on a half-built
    // simulator.
    mbInitialized = true;
    return true;
}

bool cVQMAuraSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first, so that a nested Shutdown returns at once and StartCycle begins no new cycle
    // during the teardown.
    mbInitialized = false;
    RemoveRegistryEntries();
    mpRiotCurve.reset();
    // Needs mpCity, so it has to come before ReleaseReferences.
    mLinks.LeaveClock(mpCity);
    mLinks.Unsubscribe(WL::spMS2);
    ShutDownGrids();
    mpLotIterator.reset();
    ReleaseReferences();
    for (auto* curve : {&mpParkCurve, &mpSchoolCurve, &mpHospitalCurve, &mpCrimeCurve, &mpTripLengthCurve,
                        &mpTrafficCurve, &mpTaxChangeCurve, &mpLandValueCurve})
        curve->reset();
    mPollutionCurves.clear();
    return true;
}

void cVQMAuraSimulator::TakeReferences()
{
    mpCity = WL::spCity;
}

void cVQMAuraSimulator::ReleaseReferences()
{
    mpCity = nullptr;
}

void cVQMAuraSimulator::MakeGridsFitCity()
{
    FitAuraGrid<int8>(mpAuraGrid, mnTractSize, kAuraGridInstance, 0);
    // Starts at kNoValue, not 0, so that SmoothedTract takes a tract's first average whole instead
    // of blending it with a made-up zero.
    FitAuraGrid<int8>(mpSmoothedGrid, mnTractSize, kSmoothedGridInstance, kNoValue);
    FitAuraGrid<int8>(mpTransientGrid, mnTractSize, kTransientGridInstance, 0);
    // The one grid with a tract size of 1: lots are seeded and effects added per cell, and
    // SmoothAuraGrid averages the cells into larger tracts later.
    FitAuraGrid<int8>(mpWorkingGrid, 1, kWorkingGridInstance, kNoValue);
    FitAuraGrid<int8>(mpBuildingEffectGrid, mnTractSize, kBuildingEffectGridInstance, 0);
    FitAuraGrid<int16>(mpParkEffectGrid, mnTractSize, kParkEffectGridInstance, 0);
    FitAuraGrid<int16>(mpParkMap, mnTractSize, kParkMapInstance, 0);
    FitAuraGrid<int16>(mpLandmarkMap, mnTractSize, kLandmarkMapInstance, 0);
    FitAuraGrid<int16>(mpLandmarkSumGrid, mnTractSize, kLandmarkSumGridInstance, 0);
    for (auto& [department, grid] : mLandmarkDepartmentGrids)
        FitAuraGrid<int16>(grid, mnTractSize, department, 0);
}

void cVQMAuraSimulator::ShutDownGrids()
{
    for (tGrid8* grid :
         {&mpAuraGrid, &mpSmoothedGrid, &mpTransientGrid, &mpWorkingGrid, &mpBuildingEffectGrid})
        ShutDownAuraGrid(*grid);
    for (tGrid16* grid : {&mpParkEffectGrid, &mpParkMap, &mpLandmarkMap, &mpLandmarkSumGrid})
        ShutDownAuraGrid(*grid);
    // The grids are shut down before the map is cleared, as clearing alone would only drop the
    // references.
    for (auto& [department, grid] : mLandmarkDepartmentGrids)
        ShutDownAuraGrid(grid);
    mLandmarkDepartmentGrids.clear();
}

uint32 cVQMAuraSimulator::Today() const
{
    cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr;
    // Without a city or a clock the day is 0.
    return clock ? clock->GetSimDateNumber() : 0;
}

void cVQMAuraSimulator::UpdateOrdinanceOffset()
{
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    mnOrdinanceOffset = ordinances ? ordinances->GetCumulativeOffset(kOrdinanceOffsetKey, 0) : 0;
}

bool cVQMAuraSimulator::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        if (auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1());
            occupant && !IsOccupantIgnored(occupant))
            DoOccupantChanged(occupant, message->GetType() == kMsgOccupantInserted);
        break;
    case kMsgOrdinanceSwitched:
        // SmoothAuraGrid reads the offset again, so a cycle uses the value current at that step.
        UpdateOrdinanceOffset();
        break;
    case kMsgExemplarChanged:
        if (standard->GetData1() == kTuningGroup && standard->GetData2() == kTuningInstance)
            ReadSimulatorTunableValues();
        break;
    case kMsgCityInitialized:
        RebuildLandmarkGrids();
        break;
    case cVQMSimulator::kMsgNewDay:
        // The result goes back to the sender, and false asks for the same day again; the other
        // cases return true.
        return DoDailyMessage();
    case cVQMSimulator::kMsgNewMonth:
        // A month that begins while a cycle is running does not restart it.
        if (mnCycleStep == 0)
            mnCycleStep = 1;
        break;
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle:
        // The third data field is passed on as the time limit, which only the lot pass uses.
        DoIdle(uint32(standard->GetData3()));
        break;
    default:
        break;
    }
    return true;
}

bool cVQMAuraSimulator::DoDailyMessage()
{
    DoIdle(kDailySliceMilliseconds);
    // False while the steps lag behind the days: the clock delivers the day
    // again before it goes on, so a cycle catches up with its month.
    const int64 daysGone = int64(Today()) - int64(mnCycleStartDay);
    // With a start on day 100 and today 110, steps 2 to 9 return false and step 10 returns true.
    // Steps 0 and 1 never hold the clock: no cycle is under way, and mnCycleStartDay is still that
    // of an earlier one.
    return !(mnCycleStep > 1 && mnCycleStep < daysGone);
}

int32 cVQMAuraSimulator::GetAuraValue(int cellX, int cellZ)
{
    if (!mpAuraGrid || cellX < 0 || cellZ < 0)
        return 0;
    // Cells become tracts by shifting: with a shift of 2, cell 13 lies in tract 3.
    const int32 shift = mpAuraGrid->GetTractShift();
    if (!mpAuraGrid->TractIsInBounds(cellX >> shift, cellZ >> shift))
        return 0;
    return mpAuraGrid->GetTractValue(cellX >> shift, cellZ >> shift);
}

void cVQMAuraSimulator::AddTransientEffect(float x, float z, float radius, float magnitude)
{
    // A NaN or infinite input is dropped here, before it can reach the conversion to tract
    // numbers.
    if (!mpTransientGrid || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(radius) ||
        !std::isfinite(magnitude))
        return;
    int tractX = 0, tractZ = 0;
    mpTransientGrid->PositionToTract(x, z, tractX, tractZ);
    // The radius is turned from world units into tracts: 128 over a tract width of 64 gives 2. The
    // effect stays in the grid and fades in DecayTransientEffects.
    cVQMMapUtilities::AddRadiusEffect(mpTransientGrid->GetGridData(), mpTransientGrid->GetTractCountX(),
                                      mpTransientGrid->GetTractCountZ(), tractX, tractZ,
                                      radius / mpTransientGrid->GetTractWidthX(), magnitude, 0.0f);
}

void cVQMAuraSimulator::AddTransientEffect(float x, float z, TransientAuraEffect kind)
{
    // The kind indexes mTransientEffects, so the count itself is already out of range.
    if (kind >= kTransientAuraKindCount)
        return;
    const tTransientEffect& effect = mTransientEffects[kind];
    // Zero is the default of both values, so a kind without tuning has no effect.
    if (effect.radius == 0.0f || effect.magnitude == 0.0f)
        return;
    AddTransientEffect(x, z, effect.radius, effect.magnitude);
}

int32 cVQMAuraSimulator::GetMaxMayorRating(VQMPoint<int>& cell) const
{
    cell = mBestCell;
    return mnBestValue;
}

int32 cVQMAuraSimulator::GetMinMayorRating(VQMPoint<int>& cell) const
{
    cell = mWorstCell;
    return mnWorstValue;
}
