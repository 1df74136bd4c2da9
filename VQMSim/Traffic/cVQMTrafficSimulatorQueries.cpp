/*
 * Answers questions about travel time, background traffic, transit switches and their costs from
 * state the simulator already holds, and leaves that state as it is. One curve,
 * mCongestionToInverseSpeedCurve, turns use over capacity into a time factor, for network cells as
 * well as for switches. A query about a cell first looks for a switch id there; id 0 passes the
 * question on to the ferry terminals, which are found through their lot. A strike alters the
 * reported numbers and not the stored ones. A missing city service gives 0 or false.
 */
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <initializer_list>

namespace
{
using DeveloperTypes = std::initializer_list<uint32>;
// An initializer_list does not own its elements; at namespace scope the arrays behind these lists
// last as long as the program, so GetBackgroundTraffic can hand them on by pointer and reference.
const DeveloperTypes kResidentialDevelopers = {0x1010, 0x1020, 0x1030};
const DeveloperTypes kCommercialDevelopers = {0x3110, 0x3120, 0x3130, 0x3320, 0x3330};
const DeveloperTypes kIndustrialDevelopers = {0x4100, 0x4200, 0x4300, 0x4400};

// A developer type without a developer or a population map adds nothing.
float SumPopulations(cIVQMBuildingDevelopmentSimulator* growth, const DeveloperTypes& types, int x, int z)
{
    float sum = 0.0f;
    for (uint32 type : types)
    {
        cIVQMGrowthDeveloper* developer = growth->GetDeveloper(type);
        cIVQMSimGrid<int16>* population = developer ? developer->GetPopulationMap() : nullptr;
        // The bounds check wants tract coordinates while GetCellValue takes the city cell itself.
        // With a tract shift of 2, city cell 13 is checked as tract 3 and then read as 13.
        if (population &&
            population->TractIsInBounds(x >> population->GetTractShift(), z >> population->GetTractShift()))
            sum += float(population->GetCellValue(x, z));
    }
    return sum;
}
} // namespace

// Adds up the trips of the travel types that count as traffic, whatever type was asked for; the
// type only selects the network whose capacity applies. 300 trips with an inverse capacity of
// 0.001 look up 0.3 on the curve. A type untouched by traffic, or a cell without that network,
// gives the neutral 1.0.
float cVQMTrafficSimulator::GetTravelTimeRatio(int x, int z, TravelType type) const
{
    if (uint32(type) >= kTravelTypes || !mbTravelTypeAffectedByTraffic[type])
        return 1.0f;
    uint32 trips = 0;
    for (uint32 counted = 0; counted < kTravelTypes; ++counted)
    {
        if (!mTuning.mbTravelTypeCountsAsTraffic[counted])
            continue;
        trips += GetTrafficEdgeDensity(uint8(x), uint8(z), TravelType(counted), false).mTotal;
        trips += GetTrafficEdgeDensity(uint8(x), uint8(z), TravelType(counted), true).mTotal;
    }
    const NetworkInfo* info = GetNetworkInfo(kTravelModeToTransitNetwork[type], x, z);
    if (!info)
        return 1.0f;
    return mCongestionToInverseSpeedCurve.GetOutputValue(float(trips) * info->mInverseCapacity);
}

float cVQMTrafficSimulator::GetBackgroundTraffic(int x, int z) const
{
    cIVQMBuildingDevelopmentSimulator* growth = WL::spBuildingDevelopmentSim;
    if (!growth || !IsInCity(x, z))
        return 0.0f;
    const std::vector<float>& factors = mTuning.mfBackgroundTrafficFactors;
    const DeveloperTypes* groups[] = {&kResidentialDevelopers, &kCommercialDevelopers,
                                      &kIndustrialDevelopers};
    float traffic = 0.0f;
    // Factors pair with the groups by position: residential, commercial, industrial. A list of two
    // factors leaves the industrial group out instead of reading past its end.
    for (size_t group = 0; group < 3 && group < factors.size(); ++group)
        traffic += SumPopulations(growth, *groups[group], x, z) * factors[group];
    return traffic;
}

// Uses the running mUsage, not the mLastUsage that queries report. A usage of 300 on a capacity of
// 200 looks up 1.5 on the curve; 1000 on 200 reaches 5.0 and closes the switch to routing, as an
// unknown id does.
float cVQMTrafficSimulator::TransitSwitchEntryCost(uint32 id) const
{
    const auto found = mTransitSwitches.find(id);
    if (found == mTransitSwitches.end())
        return kImpassableCost;
    const TransitSwitch& transitSwitch = found->second;
    const float usageRatio = transitSwitch.mUsage / transitSwitch.mCapacity;
    // Also false for a ratio that is not a number.
    if (!(usageRatio < 5.0f))
        return kImpassableCost;
    return mCongestionToInverseSpeedCurve.GetOutputValue(usageRatio) * transitSwitch.mEntryCost *
           mTransitFundingEffect;
}

void cVQMTrafficSimulator::GetTransitSwitches(ilist<cIVQMOccupant*>& switches) const
{
    switches.clear();
    for (const auto& [id, transitSwitch] : mTransitSwitches)
    {
        if (!transitSwitch.mpOccupant)
            continue;
        // The list carries a reference of its own for this occupant, which the receiver has to
        // release.
        transitSwitch.mpOccupant->AddRef();
        switches.push_back(transitSwitch.mpOccupant);
    }
}

uint32 cVQMTrafficSimulator::TransitSwitchIdAt(int x, int z) const
{
    if (!mpTransitSwitchMap || !IsInCity(x, z) || !GridCoversCity(mpTransitSwitchMap))
        return 0;
    return mpTransitSwitchMap->GetCellValue(x, z);
}

// A nonzero id that has no entry in mTransitSwitches fails without trying the ferries and leaves
// data untouched. During a strike mCapacity still shows the full capacity, while available
// capacity, usage and ratio drop to zero.
bool cVQMTrafficSimulator::GetTransitSwitchQueryData(uint32 x, uint32 z, TransitSwitchQueryData& data)
{
    const uint32 id = TransitSwitchIdAt(int(x), int(z));
    if (id == 0)
        return GetFerryTerminalQueryData(x, z, data);
    const auto found = mTransitSwitches.find(id);
    if (found == mTransitSwitches.end())
        return false;
    const TransitSwitch& transitSwitch = found->second;
    const bool onStrike = mTransitStrikeState == 1;
    data.mCapacity = int32(transitSwitch.mCapacity);
    data.mAvailableCapacity = onStrike ? 0 : int32(transitSwitch.mCapacity);
    data.mUsage = onStrike ? 0 : int32(transitSwitch.mLastUsage);
    data.mUsageRatio = onStrike ? kVQMPercentageZero : VQMPercentage(transitSwitch.mUsageRatio);
    data.mMonthlyCost =
        MonthlyTransitCost(transitSwitch.mpOccupant ? transitSwitch.mpOccupant->AsPropertyHolder() : nullptr);
    return true;
}

// Any cell of the lot finds the terminal, because the terminal's recorded lot cell is compared
// with the lot's whole rectangle, edges included: for x from 10 to 12, an mLotX of 12 matches. The
// first match in the list answers.
bool cVQMTrafficSimulator::GetFerryTerminalQueryData(uint32 x, uint32 z, TransitSwitchQueryData& data)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots && IsInCity(int(x), int(z)) ? lots->GetLot(int(x), int(z), false) : nullptr;
    if (!lot)
        return false;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    for (const FerryTerminal& terminal : mFerryTerminals)
    {
        if (terminal.mLotX < cells.x1 || terminal.mLotX > cells.x2 || terminal.mLotZ < cells.z1 ||
            terminal.mLotZ > cells.z2)
            continue;
        const bool onStrike = mTransitStrikeState == 1;
        const int32 passengers = onStrike ? 0 : int32(terminal.mLastPassengers);
        // A terminal has no capacity figure here, so its passengers stand for capacity and usage
        // alike. The ratio is therefore 100 percent outside a strike, even with no passengers.
        data.mAvailableCapacity = data.mCapacity = data.mUsage = passengers;
        data.mUsageRatio = onStrike ? kVQMPercentageZero : kVQMPercentageOneHundred;
        data.mMonthlyCost = 0;
        if (cIVQMBuildingOccupant* building = lot->GetBuilding())
            data.mMonthlyCost = MonthlyTransitCost(building->AsOccupant()->AsPropertyHolder());
        return true;
    }
    return false;
}

// Scales the holder's transit item by its department's funding and cuts the fraction off: a cost
// of 75 at a funding fraction of 0.5 gives 37. A null holder is accepted and costs 0, so callers
// need not check for one.
int32 cVQMTrafficSimulator::MonthlyTransitCost(cIKZPropertyHolder* holder) const
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    cIVQMBudgetSimulator::BudgetItem item;
    if (!budget || !holder || !budget->GetBudgetItemForPurpose(holder, kBudgetPurposeTransit, item))
        return 0;
    cIVQMDepartmentBudget* department = budget->GetDepartmentBudget(item.departmentID);
    if (!department)
        return 0;
    return int32(float(item.monthlyCost) * department->GetFundingPercentage().GetFraction());
}
