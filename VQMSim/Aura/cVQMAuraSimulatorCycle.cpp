// The monthly aura cycle: one step per idle call, from the lot pass that
// seeds the working grid to the smoothing into tracts.
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Utility/VQMProcessTwoGridsWithCallback.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/VQMAuraGridCallbacks.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Lots/VQMProcessTwoGridsForROnly.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// A department's funding as a factor; 1 without the department.
float AuraDepartmentFunding(uint32 department)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    // Department 0 is not looked up and counts as fully funded, as does one the budget does not
    // know.
    cIVQMDepartmentBudget* found =
        budget && department != 0 ? budget->GetDepartmentBudget(department) : nullptr;
    return found ? found->GetFundingPercentage().GetFraction() : 1.0f;
}

void CopyAuraLandmarkValue(int16& destination, int16 source, void*)
{
    destination = source;
}
} // namespace

void cVQMAuraSimulator::DoIdle(uint32 milliseconds)
{
    // Step 0 is the rest between cycles, so idle calls then cost nothing.
    if (mnCycleStep != 0)
        RunStep(milliseconds);
}

void cVQMAuraSimulator::RunStep(uint32 milliseconds)
{
    // Each step sets the number of the next, and one that leaves it unchanged is called again:
    // step 1 until the simulator is initialized, step 3 once per department, step 5 until the lots
    // run out. The order matters, because the steps share the working grid: 4 clears it, 5 seeds
    // it, 6 to 13 add to it and 14 reads the finished sum.
    switch (mnCycleStep)
    {
    case 1:
        StartCycle();
        break;
    case 2:
        CombineParks();
        break;
    case 3:
        CombineNextLandmarkDepartment();
        break;
    case 4:
        StartLotPass();
        break;
    case 5:
        DoLotPass(milliseconds);
        break;
    case 6:
        AddParkCurve();
        break;
    case 7:
        AddPollutionCurves();
        break;
    case 8:
        AddSchoolCurve();
        break;
    case 9:
        AddHospitalCurve();
        break;
    case 10:
        AddCrimeCurve();
        break;
    case 11:
        AddTripLengthCurve();
        break;
    case 12:
        AddTrafficCurve();
        break;
    case 13:
        AddBuildingEffects();
        break;
    case 14:
        SmoothAuraGrid();
        break;
    case 15:
        UpdateAuraGridAndRating();
        break;
    case 16:
        ComputeHotspotList();
        CheckForStartingRiot();
        // Advanced here and not in a step method, because two calls make up this step.
        mnCycleStep = 17;
        break;
    case kLastStep:
        EndCycle();
        break;
    default:
        // An unknown step number drops the cycle, and the next month message starts a new one.
        mnCycleStep = 0;
        break;
    }
}

void cVQMAuraSimulator::StartCycle()
{
    if (!mbInitialized)
        return;
    // DoDailyMessage measures the lag from this day, so it is set before the step passes 1.
    mnCycleStartDay = int32(Today());
    mnCycleStep = 2;
}

void cVQMAuraSimulator::CombineParks()
{
    // The park map is worked out afresh from the unscaled effect grid in each cycle, so a change
    // in funding does not build up over the months.
    float factor = AuraDepartmentFunding(kParksDepartment);
    ProcessTwoGridsWithCallback<int16, int16>(mpParkMap, mpParkEffectGrid, &nVQMAuraGrids::AssignWithFactor,
                                              &factor);
    mnCycleStep = 3;
}

void cVQMAuraSimulator::CombineNextLandmarkDepartment()
{
    // One department is handled per call, and its key is remembered instead of an iterator, since
    // the map may change between calls. With two departments, the first call assigns, the second
    // adds, and the third publishes the sum and moves on to step 4.
    const bool first = mnLastLandmarkDepartment == kNoDepartment;
    auto next = mLandmarkDepartmentGrids.begin();
    if (!first)
    {
        next = mLandmarkDepartmentGrids.find(mnLastLandmarkDepartment);
        if (next != mLandmarkDepartmentGrids.end())
            ++next;
        else
        {
            // The department went since the last call: the sum is not whole.
            mnLastLandmarkDepartment = kNoDepartment;
            mnCycleStep = 4;
            return;
        }
    }
    if (next == mLandmarkDepartmentGrids.end())
    {
        // The sum is built in a private grid and copied only when complete, so readers of the
        // landmark map never see part of it. With no departments nothing was summed, and the map
        // stays as it is.
        if (!first)
            ProcessTwoGridsWithCallback<int16, int16>(mpLandmarkMap, mpLandmarkSumGrid,
                                                      &CopyAuraLandmarkValue, nullptr);
        mnLastLandmarkDepartment = kNoDepartment;
        mnCycleStep = 4;
        return;
    }
    float factor = AuraDepartmentFunding(next->first);
    // The first department overwrites the sum of the previous cycle, so the grid needs no clearing
    // beforehand.
    ProcessTwoGridsWithCallback<int16, int16>(
        mpLandmarkSumGrid, next->second,
        first ? &nVQMAuraGrids::AssignWithFactor : &nVQMAuraGrids::AddWithFactor, &factor);
    mnLastLandmarkDepartment = next->first;
}

void cVQMAuraSimulator::StartLotPass()
{
    // Cleared to kNoValue and not to 0, because 0 is a valid aura and empty cells must stay out of
    // the averages.
    if (mpWorkingGrid)
        mpWorkingGrid->SetTractValues(kNoValue);
    cIVQMLotManager* lots = WL::spLotManager;
    // The iterator is kept from cycle to cycle and only rewound, so it is fetched just once while
    // it lasts.
    if (!mpLotIterator && lots)
        mpLotIterator.reset(lots->GetSafeLotIterator());
    if (mpLotIterator)
        mpLotIterator->Rewind();
    if (!lots || lots->GetLotCount() == 0 || !mpLotIterator)
    {
        // Nothing lives here: last cycle's aura and rating stand.
        mnCycleStep = 0;
        return;
    }
    // Must precede the lot pass, which reads the currentAura values set here.
    ComputeTaxChangeEffect();
    mnCycleStep = 5;
}

void cVQMAuraSimulator::ComputeTaxChangeEffect()
{
    // Done before the early return below, so last month's tax effect is removed even if no new one
    // can be worked out.
    for (tBaseAuraRow& row : mDeveloperTypeToBaseAura)
        row.currentAura = row.baseAura;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!mpTaxChangeCurve || !budget)
        return;
    for (int32 type = 0; type < kTaxTypeCount; ++type)
    {
        const float rate = budget->GetTaxRate(type);
        float& baseline = mBaselineTaxRates[size_t(type)];
        // The exact comparison works because the marker is stored unchanged. A type's first rate
        // becomes its baseline and has no effect in that cycle.
        if (baseline == kNoBaseline)
        {
            baseline = rate;
            continue;
        }
        if (rate - baseline == 0.0f)
            continue;
        // The baseline is not moved here, so the change counts from the recorded rate and not from
        // last month's. With a baseline of 9 and a rate of 11, the curve is given 2 in each cycle
        // until the rate changes.
        const int32 change =
            VQMSimNumbers::Truncate<int32>(mpTaxChangeCurve->GetOutputValue(rate - baseline));
        for (tBaseAuraRow& row : mDeveloperTypeToBaseAura)
            if (row.taxType == uint32(type))
                row.currentAura = VQMSimNumbers::WrapAdd(row.baseAura, change);
    }
}

void cVQMAuraSimulator::DoLotPass(uint32 milliseconds)
{
    // The pass stops when the time is up and stays at step 5. The iterator keeps its place, so the
    // next call goes on with the following lot.
    cVQMDynamicLimitTimer timer(float(milliseconds), sTimerHistoryAuraBaseline);
    cIVQMLot* lot = nullptr;
    while (!timer.IsExpired())
    {
        if (!mpLotIterator || !mpLotIterator->GetNext(lot))
        {
            mnCycleStep = 6;
            return;
        }
        if (lot)
            SeedLot(lot);
    }
}

void cVQMAuraSimulator::SeedLot(cIVQMLot* lot)
{
    const int32 value = GetLotBaseAura(lot);
    if (value == kNoValue || !mpWorkingGrid)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int32 shift = mpWorkingGrid->GetTractShift();
    // Lot bounds are inclusive and are clipped to the grid, so a lot reaching over the edge writes
    // only the cells inside.
    const int32 x1 = std::max(cells.x1 >> shift, 0), z1 = std::max(cells.z1 >> shift, 0);
    const int32 x2 = std::min(cells.x2 >> shift, mpWorkingGrid->GetTractCountX() - 1);
    const int32 z2 = std::min(cells.z2 >> shift, mpWorkingGrid->GetTractCountZ() - 1);
    int8** data = mpWorkingGrid->GetGridData();
    // The higher value wins where lots share a cell, so the result does not depend on the lot
    // order: 10 and -5 leave 10. An untouched cell holds -128, which any value that gets this far
    // exceeds.
    for (int32 x = x1; x <= x2; ++x)
        for (int32 z = z1; z <= z2; ++z)
            if (data[x][z] < value)
                data[x][z] = int8(value);
}

int32 cVQMAuraSimulator::GetLotBaseAura(cIVQMLot* lot) const
{
    // Without a building or a population there is nobody whose aura could count, and the lot
    // leaves its cells unseeded.
    if (!lot || !lot->GetBuilding() || lot->GetPopulations().empty())
        return kNoValue;
    int64 sum = 0, total = 0;
    bool residential = false;
    for (const cIVQMLot::PopulationGroup& group : lot->GetPopulations())
        for (const auto& [developerType, population] : group)
        {
            const auto row = std::find_if(mDeveloperTypeToBaseAura.begin(), mDeveloperTypeToBaseAura.end(),
                                          [type = developerType](const tBaseAuraRow& r)
                                          { return r.developerType == type; });
            if (row != mDeveloperTypeToBaseAura.end())
            {
                // Only developer types listed in the table add aura, but everyone counts in the
                // total, so others dilute the result. With 100 residents at 40 and 100 others,
                // 4000 / 200 gives 20.
                sum += int64(row->currentAura) * population;
                residential = true;
            }
            total += population;
        }
    // The check on the total also guards the division below, for groups that are listed with a
    // population of zero.
    if (!residential || total <= 0)
        return kNoValue;
    int32 aura = nVQMAuraGrids::ClampAura(sum / total);
    cIVQMLandValueSimulator* landValue = WL::spLandValueSim;
    if (mpLandValueCurve && landValue)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        // Compares the land value type at the middle of the lot with the wealth of its occupants:
        // type 3 against wealth 1 gives the curve 2. Equal numbers give it 0.
        const int32 difference =
            landValue->GetLandValueType((cells.x1 + cells.x2) / 2, (cells.z1 + cells.z2) / 2) -
            int32(lot->GetOccupantWealth());
        aura =
            nVQMAuraGrids::ClampAura(int64(aura) + VQMSimNumbers::Truncate<int32>(
                                                       mpLandValueCurve->GetOutputValue(float(difference))));
    }
    return aura;
}

void cVQMAuraSimulator::AddParkCurve()
{
    // Without its curve the step adds nothing but still moves on, so missing tuning cannot stall
    // the cycle. The other curve steps keep the same rule.
    if (mpParkCurve)
        ProcessTwoGridsWithCallback<int8, int16>(mpWorkingGrid, mpParkMap, &nVQMAuraGrids::AddCurve<int16>,
                                                 mpParkCurve.get());
    mnCycleStep = 7;
}

void cVQMAuraSimulator::AddPollutionCurves()
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    // The type number picks both the curve and the pollution grid, so the two must be in the same
    // order.
    for (uint32 type = 0; pollution && type < mPollutionCurves.size(); ++type)
        if (mPollutionCurves[type])
            ProcessTwoGridsWithCallback<int8, int16>(mpWorkingGrid, pollution->GetPollutionGrid(type),
                                                     &nVQMAuraGrids::AddCurve<int16>,
                                                     mPollutionCurves[type].get());
    mnCycleStep = 8;
}

void cVQMAuraSimulator::AddSchoolCurve()
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (mpSchoolCurve && residents)
        ProcessTwoGridsForROnly<float>(mpWorkingGrid, residents->GetSchoolAverageGradeMap(),
                                       &nVQMAuraGrids::AddCurve<float>, mpSchoolCurve.get());
    mnCycleStep = 9;
}

void cVQMAuraSimulator::AddHospitalCurve()
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (mpHospitalCurve && residents)
        ProcessTwoGridsForROnly<float>(mpWorkingGrid, residents->GetHospitalAverageGradeMap(),
                                       &nVQMAuraGrids::AddCurve<float>, mpHospitalCurve.get());
    mnCycleStep = 10;
}

void cVQMAuraSimulator::AddCrimeCurve()
{
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    if (mpCrimeCurve && crime)
        ProcessTwoGridsWithCallback<int8, uint8>(mpWorkingGrid, crime->GetCrimeGrid(),
                                                 &nVQMAuraGrids::AddCurve<uint8>, mpCrimeCurve.get());
    mnCycleStep = 11;
}

void cVQMAuraSimulator::AddTripLengthCurve()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    // Trip lengths have a callback of their own, while congestion, also uint8, goes through the
    // general AddCurve.
    if (mpTripLengthCurve && traffic)
        ProcessTwoGridsForROnly<uint8>(mpWorkingGrid, traffic->GetTripLengthMap(),
                                       &nVQMAuraGrids::AddTripLengthCurve, mpTripLengthCurve.get());
    mnCycleStep = 12;
}

void cVQMAuraSimulator::AddTrafficCurve()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (mpTrafficCurve && traffic)
        ProcessTwoGridsForROnly<uint8>(mpWorkingGrid, traffic->GetCongestionMap(),
                                       &nVQMAuraGrids::AddCurve<uint8>, mpTrafficCurve.get());
    mnCycleStep = 13;
}

void cVQMAuraSimulator::AddBuildingEffects()
{
    // Passes null where the other steps pass a response curve, so the callback has to accept a
    // missing curve.
    ProcessTwoGridsWithCallback<int8, int8>(mpWorkingGrid, mpBuildingEffectGrid,
                                            &nVQMAuraGrids::AddCurve<int8>, nullptr);
    mnCycleStep = 14;
}

void cVQMAuraSimulator::SmoothAuraGrid()
{
    // Refreshed before the loop, so that all tracts of this cycle get the same offset.
    UpdateOrdinanceOffset();
    // Set ahead of the early return, so a missing grid does not hold the cycle at this step.
    mnCycleStep = 15;
    if (!mpSmoothedGrid || !mpWorkingGrid)
        return;
    // The difference of the shifts tells how many cells make up a tract: 2 against 0 gives 4 by 4
    // cells.
    const int32 shift = std::max(mpSmoothedGrid->GetTractShift() - mpWorkingGrid->GetTractShift(), 0);
    int8** smoothed = mpSmoothedGrid->GetGridData();
    for (int32 x = 0; x < mpSmoothedGrid->GetTractCountX(); ++x)
        for (int32 z = 0; z < mpSmoothedGrid->GetTractCountZ(); ++z)
            smoothed[x][z] = int8(SmoothedTract(x, z, shift));
}

int32 cVQMAuraSimulator::SmoothedTract(int32 x, int32 z, int32 shift) const
{
    const int8* const* cells = static_cast<const cIVQMSimGrid<int8>*>(mpWorkingGrid)->GetGridData();
    // Clipped for tracts at the far edge that reach past the last cell.
    const int32 x2 = std::min((x + 1) << shift, mpWorkingGrid->GetTractCountX());
    const int32 z2 = std::min((z + 1) << shift, mpWorkingGrid->GetTractCountZ());
    int64 sum = 0, count = 0;
    for (int32 cx = x << shift; cx < x2; ++cx)
        for (int32 cz = z << shift; cz < z2; ++cz)
            if (cells[cx][cz] != kNoValue)
            {
                sum += cells[cx][cz];
                ++count;
            }
    // A tract whose residents have all left forgets its old value, and starts afresh when people
    // return.
    if (count == 0)
        return kNoValue;
    const int64 target = sum / count + mnOrdinanceOffset;
    const int32 old = mpSmoothedGrid->GetTractValue(x, z);
    // With nothing to blend with, the tract takes the target at once.
    if (old == kNoValue)
        return nVQMAuraGrids::ClampAura(target);
    // The step rounds away from zero, so that a tract always moves.
    const float move = float(target - old) * (1.0f - mfKeepShare);
    // With a keep share of 0.6, going from 10 towards 20 moves 4, to 14. From 10 towards 11 the
    // move is 0.4, which plain truncation would turn into 0, leaving the tract stuck short of its
    // target.
    const float step = move > 0.0f ? std::ceil(move) : move < 0.0f ? std::floor(move) : 0.0f;
    return nVQMAuraGrids::ClampAura(int64(old) + VQMSimNumbers::Truncate<int32>(step));
}

void cVQMAuraSimulator::DecayTransientEffects()
{
    if (!mpTransientGrid)
        return;
    int8** data = mpTransientGrid->GetGridData();
    // The factor is the share that remains, not the share lost. Truncation towards zero makes
    // small effects die out: at 0.4, a value of 10 becomes 4, then 1, then 0.
    for (int32 x = 0; x < mpTransientGrid->GetTractCountX(); ++x)
        for (int32 z = 0; z < mpTransientGrid->GetTractCountZ(); ++z)
            if (data[x][z] != 0)
                data[x][z] = VQMSimNumbers::Truncate<int8>(float(data[x][z]) * mfTransientDecay);
}

void cVQMAuraSimulator::EndCycle()
{
    // Runs after step 15 has updated the aura grid, so a new effect counts in full once before it
    // fades.
    DecayTransientEffects();
    mnReserved = 0;
    PostAuraUpdated();
    // The cycle now rests until the next month message sets step 1.
    mnCycleStep = 0;
}
