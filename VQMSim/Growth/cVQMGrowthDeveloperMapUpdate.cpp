/*
 * Recomputes a developer's desirability map in small steps, one state per DoIdle call, with
 * mMapUpdateState naming the next step. The working grid starts at the base value and gathers
 * curve terms, trip lengths and special building effects before StepPublish copies it to the map
 * others read. Population, demand feedback and the growth and decline lists are then derived from
 * the finished sums, in that order, as each relies on the one before. Occupancy and special
 * buildings can take several calls and keep their place in members. EstimateDesirability stands
 * outside this cycle and sums most of the same terms for a single cell.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMProcessTwoGridsWithCallback.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Business/cIVQMCommercialSimulator.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Growth/VQMVisitGrowthTermSource.h"
#include "VQMSim/Growth/cIVQMTractDeveloper.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
using Developer = cVQMGrowthDeveloper;

constexpr uint32 kRankingRandomSeed = 0xAC09C0E8;
// One generator serves all developers, so a draw by one moves the sequence on for the others.
cJXRandom sRandom(kRankingRandomSeed);
const cVQMDailyReseed
    sGrowthDeveloperDailyReseed([](uint32 day)
                                { sRandom.Seed(cVQMDailyReseed::SeedFor(day, kRankingRandomSeed)); });
// Lives at file level because RandomizeKey reads it from inside a sort. It must not change while
// that sort runs, or one item would have two different keys.
uint32 g_CompareRandomize_seedMask = 0;
cVQMDynamicLimitTimer::History sTimerHistorySetOccupancy;

constexpr uint32 kActiveOffset = 0x20000;
constexpr uint32 kRegionalOffset = 0x10000;

// Sums into desirability hold at the ends of its range instead of wrapping.
int16 SaturatedDesirability(int64 sum)
{
    // A tract at 32760 given a term of 20 ends at 32767; a plain cast of 32780 would make it
    // -32756.
    return int16(
        std::clamp<int64>(sum, std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max()));
}

int64 CurveTerm(const cVQMResponseCurve& curve, float value)
{
    // Drops the fraction of each term towards zero before it is summed: 7.9 adds 7, -7.9 adds -7,
    // and three terms of 0.9 add nothing. The map update and EstimateDesirability share this, so
    // their terms round alike.
    return int64(std::trunc(curve.GetOutputValue(value)));
}

template <class S> void AddCurve(int16& tract, S value, void* context)
{
    // The grid walker passes its context as a plain pointer; it has to be the curve, as this cast
    // cannot check it.
    tract = SaturatedDesirability(int64(tract) +
                                  CurveTerm(*static_cast<const cVQMResponseCurve*>(context), float(value)));
}

// The terms each step adds, in order.
std::vector<Developer::Curve> TermsOfStep(uint32 state)
{
    // The numbers are values of mMapUpdateState, and StepAddTerms moves on by adding one, so they
    // have to stay in line with the named states. A state without terms gives an empty list and is
    // simply passed through.
    switch (state)
    {
    case 3:
        return {Developer::kCurveLandValue};
    case 4:
        return {Developer::kCurveSlope};
    case 5:
        return {Developer::kCurveLowWealthProximity, Developer::kCurveMediumWealthProximity,
                Developer::kCurveHighWealthProximity};
    case 6:
        return {Developer::kCurveMediumCommerceProximity, Developer::kCurveHighCommerceProximity};
    case 7:
        return {Developer::kCurvePark};
    case 8:
        return {Developer::kCurvePollution0, Developer::kCurvePollution1, Developer::kCurvePollution2,
                Developer::kCurvePollution3};
    case 9:
        return {Developer::kCurveSchool};
    case 10:
        return {Developer::kCurveHospital};
    case 11:
        return {Developer::kCurveCrime};
    case 13:
        return {Developer::kCurveTraffic};
    case 14:
        return {Developer::kCurveLandmark};
    case 16:
        return {Developer::kCurveTransient};
    default:
        return {};
    }
}

uint32 RandomizeKey(const cIVQMGrowthDeveloper::GrowthItem& item)
{
    // The key depends on nothing but the tract and the mask, so an item gets the same key in each
    // comparison, which the sort needs for a consistent order. Tract 3, 2 gives 0x30 plus
    // 0x200000, which is 0x200030 before the mask is applied.
    cJXRandom random(((uint32(item.mX) << 4) + (uint32(item.mZ) << 20)) ^ g_CompareRandomize_seedMask);
    return random.RandomUint32Uniform();
}

float SupplyOf(uint32 id, uint32 offset)
{
    cIVQMDemandSimulator* demands = WL::spDemandSim;
    cIVQMDemand* demand = demands ? demands->GetDemand(id, offset) : nullptr;
    // A missing simulator or demand counts as no supply, so callers can add the result without a
    // check.
    return demand ? demand->QuerySupplyValue() : 0.0f;
}

// Office supply with a share of the region's, by how much of the region
// this city reaches directly.
float OfficeTarget()
{
    float supply = SupplyOf(0x3001, kActiveOffset);
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    if (!neighbours)
        return supply;
    std::list<cJXAutoRefCount<cIVQMRegionalCity>> all;
    neighbours->GetAllConnectedCities(all, false);
    // Also keeps the division below from having a zero divisor.
    if (all.empty())
        return supply;
    std::list<cJXAutoRefCount<cIVQMRegionalCity>> connected;
    neighbours->GetConnectedCities(connected, false);
    // With a local supply of 100, a regional supply of 400 and 2 of 4 cities connected, this adds
    // 0.5 * 400 * 0.5 = 100, for a target of 200.
    supply += float(connected.size()) / float(all.size()) * SupplyOf(0x3301, kRegionalOffset) * 0.5f;
    return supply;
}
} // namespace

void cVQMGrowthDeveloper::SeedRandom(uint32 seed)
{
    // Restarts the sequence for all developers, not for one.
    sRandom.Seed(seed);
}

void cVQMGrowthDeveloper::DoIdle(uint32 milliseconds)
{
    // Apart from the two resumable steps, a call finishes its state and sets the next. The time
    // limit reaches the occupancy step alone; the others run to their end whatever it says.
    switch (mMapUpdateState)
    {
    case kMapIdle:
        return;
    case kMapStart:
        StepStart();
        return;
    case kMapBase:
        // Overwrites the sums left by the last update; without this the new terms would pile up on
        // the old ones.
        if (mpWorkingDesirability)
            mpWorkingDesirability->SetTractValues(SaturatedDesirability(mBaseValue));
        mMapUpdateState = 3;
        return;
    case kMapTripLength:
        StepTripLength();
        return;
    case kMapSpecialBuildings:
        StepSpecialBuildings();
        return;
    case kMapPublish:
        StepPublish();
        return;
    case kMapOccupancy:
        StepOccupancy(milliseconds);
        return;
    case kMapDemandFeedback:
        StepDemandFeedback();
        return;
    case kMapRanking:
        StepRanking();
        return;
    default:
        // The numbered states that add curve terms have no case of their own and end up here.
        StepAddTerms(mMapUpdateState);
        return;
    }
}

void cVQMGrowthDeveloper::StepStart()
{
    // The state stays at kMapStart, so the update begins by itself on a later call once the
    // developer is initialized.
    if (!mbInitialized)
        return;
    mUpdateStartDay = WL::spSimulator ? WL::spSimulator->GetSimDateNumber() : 0;
    mMapUpdateState = kMapBase;
}

void cVQMGrowthDeveloper::StepAddTerms(uint32 state)
{
    for (const Curve term : TermsOfStep(state))
    {
        // ReadCurves leaves null for a curve the exemplar lacks, which means that the term adds
        // nothing.
        const cVQMResponseCurve* curve = mCurves[term].get();
        if (!curve || !mpWorkingDesirability)
            continue;
        // The source grids differ in value type, hence the template lambda; AddCurve is
        // instantiated to match and writes into the working grid.
        VQMVisitGrowthTermSource(term, mbUseIntrinsicLandValue,
                                 [this, curve]<class S>(cIVQMSimGrid<S>* source)
                                 {
                                     ProcessTwoGridsWithCallback<int16, S>(
                                         mpWorkingDesirability, source, &AddCurve<S>,
                                         const_cast<cVQMResponseCurve*>(curve));
                                 });
    }
    // Takes a fresh list of the special buildings, since the next state works through it over
    // several calls and needs a list that does not change under its cursor.
    if (state == 14)
    {
        mSpecialBuildings.clear();
        if (mpBuildingDevelopmentSim)
            for (const auto& occupant : mpBuildingDevelopmentSim->GetSpecialBuildings())
                mSpecialBuildings.emplace_back(occupant);
        mSpecialCursor = 0;
        mMapUpdateState = kMapSpecialBuildings;
        return;
    }
    // State 16 is the last that adds terms, so it leaves the count and goes to publishing.
    mMapUpdateState = state == 16 ? kMapPublish : state + 1;
}

void cVQMGrowthDeveloper::StepTripLength()
{
    // Set before the checks, so that a missing curve, map or city skips the term instead of
    // stalling the update here.
    mMapUpdateState = 13;
    const cVQMResponseCurve* curve = mCurves[kCurveTripLength].get();
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMSimGrid<uint8>* trips = traffic ? traffic->GetTripLengthMap() : nullptr;
    const cIVQMCity* city = WL::spCity;
    if (!curve || !trips || !mpWorkingDesirability || !city)
        return;
    const int32 size = mpWorkingDesirability->GetTractSize();
    for (int tx = 0; tx < mpWorkingDesirability->GetTractCountX(); ++tx)
        for (int tz = 0; tz < mpWorkingDesirability->GetTractCountZ(); ++tz)
        {
            // A tract takes its shortest nonzero trip: lengths 0, 40 and 12 give 12. Where no cell
            // has a trip the value stays 255, so such a tract is scored as if its trip were the
            // longest possible.
            uint8 shortest = 255;
            bool any = false;
            // The last tract may reach past the city's edge, so the cell loops stop at the city's
            // size.
            for (int x = tx * size; x < std::min((tx + 1) * size, city->CellCountX()); ++x)
                for (int z = tz * size; z < std::min((tz + 1) * size, city->CellCountZ()); ++z)
                    if (const uint8 length = trips->GetCellValue(x, z); length && (!any || length < shortest))
                    {
                        shortest = length;
                        any = true;
                    }
            // A reference into the grid's own data, so AddCurve changes the tract in place.
            int16& value = mpWorkingDesirability->GetGridData()[tx][tz];
            AddCurve<uint8>(value, shortest, const_cast<cVQMResponseCurve*>(curve));
        }
}

// Applies at most one building per call and returns with the state unchanged; buildings without an
// effect on this developer are passed over within the same call. The state moves on when a call
// finds none left.
void cVQMGrowthDeveloper::StepSpecialBuildings()
{
    const cIVQMCity* city = WL::spCity;
    while (mSpecialCursor < mSpecialBuildings.size())
    {
        // The cursor moves before the checks, so a building that is passed over cannot be met
        // again.
        cIVQMOccupant* occupant = mSpecialBuildings[mSpecialCursor++];
        cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
        std::vector<uint32> types;
        std::vector<float> effects;
        if (!holder || !city || !mpWorkingDesirability ||
            !cKZPropertyHelp::GetPropertyValue(holder, kPropSpecialTypes, types) ||
            !cKZPropertyHelp::GetPropertyValue(holder, kPropSpecialEffects, effects))
            continue;
        const auto found = std::find(types.begin(), types.end(), mDeveloperType);
        const size_t index = size_t(found - types.begin());
        // The effects hold three values per type, in the order of the types. The type at index 1
        // uses values 3 to 5 and so needs at least 6; a shorter list skips the building.
        if (found == types.end() || effects.size() < 3 * index + 3)
            continue;
        float position[3] = {};
        occupant->GetPosition(position);
        int cellX = 0;
        int cellZ = 0;
        city->PositionToCell(position[0], position[2], cellX, cellZ);
        const int32 shift = mpWorkingDesirability->GetTractShift();
        // The grid counts in tracts, so the cell position is shifted and the first value divided
        // by the tract size: 12 with tracts of 4 cells becomes 3.
        cVQMMapUtilities::AddRadiusEffect(
            mpWorkingDesirability->GetGridData(), mpWorkingDesirability->GetTractCountX(),
            mpWorkingDesirability->GetTractCountZ(), cellX >> shift, cellZ >> shift,
            effects[3 * index] / float(mTractSize), effects[3 * index + 1], effects[3 * index + 2]);
        return;
    }
    mMapUpdateState = kMapTransient;
}

// A tract size wider than the city leaves the grids without tracts: the
// rectangle, at least 0 to 0, would read outside them.
bool cVQMGrowthDeveloper::HasTracts() const
{
    return mpWorkingDesirability && mpWorkingDesirability->GetTractCountX() > 0 &&
           mpWorkingDesirability->GetTractCountZ() > 0;
}

// Until this step mpDesirability still holds the result of the last update, so its readers don't
// see half-made sums. The growth list is rebuilt here with tracts that have zoned cells, at stage
// 1 until the ranking sets their stages.
void cVQMGrowthDeveloper::StepPublish()
{
    mGrowthList.clear();
    if (mpWorkingDesirability && mpDesirability && mpZonedCells)
        for (int x = 0; x < mpWorkingDesirability->GetTractCountX(); ++x)
            for (int z = 0; z < mpWorkingDesirability->GetTractCountZ(); ++z)
            {
                mpDesirability->SetTractValue(x, z, mpWorkingDesirability->GetTractValue(x, z));
                if (mpZonedCells->GetTractValue(x, z) != 0)
                    mGrowthList.push_back({x, z, 1});
            }
    if (mpOccupancyScan)
    {
        OccupancyScan& scan = *mpOccupancyScan;
        scan.x = 0;
        scan.z = 0;
        // The rectangle has to take in tract 0 on both axes, or the scan counts as empty.
        const bool empty = scan.x1 > 0 || scan.z1 > 0 || scan.x2 < 0 || scan.z2 < 0 || !HasTracts();
        // State 0 begins a scan, 1 is one under way and 2 is finished, so an empty scan lets the
        // occupancy step pass straight through.
        scan.state = empty ? 2 : 0;
    }
    mMapUpdateState = kMapOccupancy;
}

// Sets the population of the tracts in the scan rectangle until the time runs out. The position
// stays in the scan, and the state does not change before the rectangle is done, so the next call
// carries on at the following tract.
void cVQMGrowthDeveloper::StepOccupancy(uint32 milliseconds)
{
    OccupancyScan* scan = mpOccupancyScan.get();
    if (!scan || !mpPopulation || !mpCapacity || !mpWorkingDesirability)
    {
        mMapUpdateState = kMapDemandFeedback;
        return;
    }
    cVQMDynamicLimitTimer limit(float(milliseconds), sTimerHistorySetOccupancy);
    cIVQMTractDeveloper* tracts = WL::spTractDeveloper;
    while (scan->state != 2 && !limit.IsExpired())
    {
        if (scan->state == 0)
        {
            scan->state = 1;
            scan->x = scan->x1;
            scan->z = scan->z1;
        }
        // Desirability is read as a percentage of capacity: 45 fills 90 of 200, 100 or more fills
        // it, and 0 or less leaves it empty.
        const float f =
            std::clamp(float(mpWorkingDesirability->GetTractValue(scan->x, scan->z)) / 100.0f, 0.0f, 1.0f);
        const float population = std::nearbyint(float(mpCapacity->GetTractValue(scan->x, scan->z)) * f);
        mpPopulation->SetTractValue(scan->x, scan->z, VQMSimNumbers::Truncate<int16>(population));
        // Comes after the tract's new population is stored.
        if (tracts)
            tracts->UpdatePopulation({this, scan->x, scan->z, 0});
        // Runs along x first, then starts the next row in z; passing z2 ends the scan.
        scan->x += scan->step;
        if (scan->x > scan->x2)
        {
            scan->x = scan->x1;
            scan->z += scan->step;
            if (scan->z > scan->z2)
                scan->state = 2;
        }
    }
    if (scan->state == 2)
        mMapUpdateState = kMapDemandFeedback;
}

// Turns the people living in poor tracts into demand. It has to run before StepRanking, which
// removes the tracts below the threshold from the growth list, the very ones counted here.
void cVQMGrowthDeveloper::StepDemandFeedback()
{
    mMapUpdateState = kMapRanking;
    int32 total = 0;
    if (mbDemandFeedback && mpWorkingDesirability && mpPopulation)
        for (const GrowthItem& item : mGrowthList)
        {
            const int32 d = mpWorkingDesirability->GetTractValue(item.mX, item.mZ);
            if (d >= mDesirabilityThreshold)
                continue;
            // The share grows with the shortfall: threshold 80, desirability 55 and population 200
            // give 25 percent, so 50 people. A shortfall of 100 or more counts them all.
            const float share = std::min(float(mDesirabilityThreshold - d) / 100.0f, 1.0f);
            total += int32(float(mpPopulation->GetTractValue(item.mX, item.mZ)) * share);
        }
    if (total == mDemandFeedbackTotal)
        return;
    // The demand already holds the former total, so just the difference is added: going from 50 to
    // 80 adds 30. With feedback switched off the total is 0, which takes the earlier amount back.
    if (mpSourceDemand)
        mpSourceDemand->AddToDemandValue(float(total - mDemandFeedbackTotal));
    mDemandFeedbackTotal = total;
}

void cVQMGrowthDeveloper::StepRanking()
{
    // Ends the update whatever follows; DoIdle then does nothing until a new one is started.
    mMapUpdateState = kMapIdle;
    if (!mpWorkingDesirability)
        return;
    // Read straight from the grid's data: the sort compares many times per item.
    const int16* const* working = std::as_const(*mpWorkingDesirability).GetGridData();
    const auto desirability = [working](const GrowthItem& item) { return working[item.mX][item.mZ]; };
    // Best tracts first. The sort is stable, so equal tracts keep the order of StepPublish and the
    // result is repeatable.
    std::stable_sort(mGrowthList.begin(), mGrowthList.end(),
                     [&desirability](const GrowthItem& a, const GrowthItem& b)
                     { return desirability(a) > desirability(b); });
    mDeclineList.clear();
    // Walks the sorted list backwards, so the worst tracts come first. It must come before the
    // erase below, which would take most of these tracts away.
    for (auto item = mGrowthList.rbegin(); item != mGrowthList.rend(); ++item)
        if (desirability(*item) < mAbandonmentThreshold)
            mDeclineList.push_back(*item);
    if (mPurpose >= 5 && mPurpose <= 8)
    {
        // One draw per ranking gives a new mask, so the shuffled order differs from one update to
        // the next. For these purposes it replaces the worst-first order.
        g_CompareRandomize_seedMask = sRandom.RandomUint32Uniform();
        std::stable_sort(mDeclineList.begin(), mDeclineList.end(),
                         [](const GrowthItem& a, const GrowthItem& b)
                         { return RandomizeKey(a) > RandomizeKey(b); });
    }
    // With a threshold of 80 and an abandonment threshold of 40, a tract at 90 stays in the growth
    // list, one at 30 is in the decline list, and one at 60 is in neither.
    std::erase_if(mGrowthList, [this, &desirability](const GrowthItem& item)
                  { return desirability(item) < mDesirabilityThreshold; });
    // Stages are shared out by place in the list, so the list has to be sorted and trimmed first.
    ApplyStages();
}

float cVQMGrowthDeveloper::RankingTarget()
{
    switch (mDeveloperKind)
    {
    case 3:
        return SupplyOf(0x4001, kActiveOffset);
    case 2:
        return OfficeTarget();
    case 1:
        // Kind 1 follows the stronger of two supplies: 120 against 80 gives 120, not 200.
        return std::max(OfficeTarget(), SupplyOf(0x1001, kActiveOffset));
    default:
        return 0.0f;
    }
}

// Feeds one target to all stage curves. Their outputs are percentages of the growth list, one for
// each stage, and StageWalk turns them into a stage per item.
void cVQMGrowthDeveloper::ApplyStages()
{
    float target = RankingTarget();
    if (mpBuildingDevelopmentSim)
        target *= mpBuildingDevelopmentSim->GetStagePopulationMultiplier();
    std::vector<float> outputs;
    for (const cVQMResponseCurve& curve : mStageCurves)
        outputs.push_back(curve.GetOutputValue(target));
    const std::vector<int32> stages = StageWalk(outputs, mGrowthList.size());
    for (size_t i = 0; i < mGrowthList.size(); ++i)
        mGrowthList[i].mStage = stages[i];
}

// Hands the highest stage to the front of the list and steps down as each share is used up.
// Outputs 50, 30, 20 with 10 items give stage 3 to the first 2, stage 2 to the next 3 and stage 1
// to the last 5.
std::vector<int32> cVQMGrowthDeveloper::StageWalk(const std::vector<float>& outputs, size_t n)
{
    std::vector<int32> stages(n, 1);
    if (outputs.empty())
        return stages;
    int32 stage = int32(outputs.size());
    float accumulated = outputs.back();
    for (size_t i = 0; i < n; ++i)
    {
        const float percent = float(i) * 100.0f / float(n);
        // A loop rather than a single test, so that stages with a share of 0 are passed over at
        // once. It stops at stage 1, which takes the remaining items even if the shares add up to
        // less than 100.
        while (stage >= 2 && percent >= accumulated)
        {
            accumulated += outputs[size_t(stage - 2)];
            --stage;
        }
        stages[i] = stage;
    }
    return stages;
}

// Sums the base value and the curve terms straight from the source grids for one cell, without
// waiting for a map update. Trip length, which is found per tract, and special buildings are left
// out, so the result can differ from the published map.
int16 cVQMGrowthDeveloper::EstimateDesirability(int x, int z)
{
    int64 sum = mBaseValue;
    for (size_t i = 0; i < kCurveCount; ++i)
    {
        const Curve term = Curve(i);
        const cVQMResponseCurve* curve = mCurves[i].get();
        if (!curve || term == kCurveTripLength)
            continue;
        const bool pollution = term >= kCurvePollution0 && term <= kCurvePollution3;
        VQMVisitGrowthTermSource(term, mbUseIntrinsicLandValue,
                                 [&]<class S>(cIVQMSimGrid<S>* source)
                                 {
                                     // The grids read no index themselves, and each has
                                     // its own tract size: a cell off one adds nothing.
                                     const int32 shift = source->GetTractShift();
                                     if (!source->TractIsInBounds(x >> shift, z >> shift))
                                         return;
                                     const S value = source->GetCellValue(x, z);
                                     // Pollution is never below 0: read it unsigned.
                                     const float input = pollution ? float(uint16(value)) : float(value);
                                     sum += CurveTerm(*curve, input);
                                 });
    }
    // Clamped once at the end, while the map update clamps after each term, so sums that pass the
    // limits on the way can end differently.
    return SaturatedDesirability(sum);
}
