// The police simulator's crimes and arrests, its jails and the criminals
// in custody.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPoliceCellSize = 16.0f;

int32 RoundedCount(float value)
{
    // The fraction is already gone when Truncate converts. In the usual rounding mode halves go to
    // the even number: 2.5 gives 2 and 3.5 gives 4.
    return VQMSimNumbers::Truncate<int32>(std::nearbyint(value));
}
} // namespace

void cVQMPoliceSimulator::CountCrime(cIHBUnknown* attached)
{
    const cJXAutoRefCount<cIVQMLot> lot = VQMSimNumbers::Face<cIVQMLot>(attached);
    if (!lot)
        return;
    int x = 0, z = 0;
    lot->GetLocation(x, z);
    const int32 coverage = mpCoverageGrid ? mpCoverageGrid->GetCellValue(x, z) : 0;
    // Distance is measured from the middle of the cell: cell 3 lies at 56.
    const float centreX = (float(x) + 0.5f) * kPoliceCellSize;
    const float centreZ = (float(z) + 0.5f) * kPoliceCellSize;
    // The nearest station is charged with the crime whether or not its coverage reaches the lot;
    // the filter lets each one pass, even one on strike.
    cIVQMOccupant* station =
        VQMDispatchUnits::NearestStation(mStations, centreX, centreZ, [](cIVQMOccupant*) { return true; });
    // Coverage equal to the threshold is not enough for an arrest.
    const bool arrest = coverage > mTuning.mnArrestThreshold;
    if (arrest)
        mnArrestsThisMonth = VQMSimNumbers::WrapAdd(mnArrestsThisMonth, 1);
    else
        mnUnsolvedCrimes = VQMSimNumbers::WrapAdd(mnUnsolvedCrimes, 1);
    mnCrimesThisMonth = VQMSimNumbers::WrapAdd(mnCrimesThisMonth, 1);
    if (station)
        AddToStatistics(station, arrest);
}

bool cVQMPoliceSimulator::IsJail(cIVQMOccupant* occupant) const
{
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    // Having the property is what counts, so a jail with a capacity of 0 is still a jail.
    return holder && holder->GetProperty(kPropJailCapacity) != nullptr;
}

int32 cVQMPoliceSimulator::GetJailCapacity(cIVQMOccupant* jail)
{
    uint32 capacity = 0;
    cIKZPropertyHolder* holder = jail ? jail->AsPropertyHolder() : nullptr;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropJailCapacity, capacity))
        return 0;
    // Room shrinks with efficiency: a capacity of 200 at an efficiency of 0.5 makes 100.
    return RoundedCount(float(capacity) * JailEfficiency(jail));
}

// The criminals in custody spread evenly over the jails, each filled to the
// same share of what it holds.
void cVQMPoliceSimulator::RecalculateCriminalStatistics()
{
    // Summed in 64 bits and clamped, so that many large jails cannot wrap the total.
    int64 capacity = 0;
    for (cIVQMOccupant* jail : mJails)
        capacity += GetJailCapacity(jail);
    mnJailCapacity = int32(std::clamp<int64>(capacity, INT32_MIN, INT32_MAX));
    float fill = 0.0f;
    // Jails for 100 and 50 with 75 criminals are filled to 0.5 and get 50 and 25; with 200
    // criminals the share stops at 1. The capacity test also prevents a division by zero.
    if (!mJails.empty() && mnJailCapacity > 0)
        fill = mnJailCapacity < mnCriminalCount ? 1.0f : float(mnCriminalCount) / float(mnJailCapacity);
    mnJailPopulation = 0;
    for (cIVQMOccupant* jail : mJails)
    {
        // Rounded for each jail, so the sum can miss the criminal count: 7 criminals in three
        // jails of 5 give 2 each, 6 in all.
        const int32 population = RoundedCount(float(GetJailCapacity(jail)) * fill);
        cKZPropertyHelp::SetPropertyValue(jail->AsPropertyHolder(), kPropJailPopulation, uint32(population));
        mnJailPopulation = VQMSimNumbers::WrapAdd(mnJailPopulation, population);
    }
}

void cVQMPoliceSimulator::ProcessMonthlyCrimeStats()
{
    if (mnArrestsThisMonth > 0)
    {
        // WrapAdd can turn an overflow negative, which the floor at 0 catches.
        mnCriminalCount = std::max(VQMSimNumbers::WrapAdd(mnCriminalCount, mnArrestsThisMonth), 0);
        RecalculateCriminalStatistics();
    }
    // Saved before the running counters are cleared, since GetArrestCount and the history below
    // report the closed month.
    mnLastMonthArrests = mnArrestsThisMonth;
    mnLastMonthCrimes = mnCrimesThisMonth;
    mnArrestsThisMonth = 0;
    mnCrimesThisMonth = 0;
    for (cIVQMOccupant* station : mStations)
        CloseStatisticsMonth(station);
    RecordHistory(kHistoryCrimes, mnLastMonthCrimes);
    RecordHistory(kHistoryArrests, mnLastMonthArrests);
}

// Custody above the tolerated limit counts as at large. With a capacity of 100, an overcrowding
// factor of 1.5, 180 criminals and 12 unsolved crimes, the answer is 42, and 150 stay in custody.
int32 cVQMPoliceSimulator::ResetUnjailedCriminals()
{
    const int32 limit = VQMSimNumbers::Truncate<int32>(float(mnJailCapacity) * mTuning.mfJailOvercrowding);
    int32 atLarge = mnUnsolvedCrimes;
    if (mnCriminalCount >= limit)
    {
        atLarge =
            VQMSimNumbers::WrapAdd(VQMSimNumbers::WrapSubtract(mnCriminalCount, limit), mnUnsolvedCrimes);
        mnCriminalCount = limit;
    }
    mnUnsolvedCrimes = 0;
    return atLarge;
}

void cVQMPoliceSimulator::ReleaseCriminals(int32 count)
{
    if (count == 0)
        return;
    mnCriminalCount = std::max(VQMSimNumbers::WrapSubtract(mnCriminalCount, count), 0);
    RecalculateCriminalStatistics();
}

void cVQMPoliceSimulator::Rehabilitate()
{
    // Small numbers can round to nobody: 10 criminals at a rate of 0.04 give 0, and
    // ReleaseCriminals then skips the recount.
    ReleaseCriminals(RoundedCount(float(mnCriminalCount) * mTuning.mfRehabilitationRate));
}

// Full when custody exceeds capacity; with neither capacity nor custody
// there is nothing to break out of.
float cVQMPoliceSimulator::GetJailedPercentage()
{
    if (mnCriminalCount > mnJailCapacity)
        return 1.0f;
    if (mnJailCapacity <= 0)
        return 0.0f;
    return float(mnCriminalCount) / float(mnJailCapacity);
}

int64 cVQMPoliceSimulator::GetJailCurrentUpkeepCost(cIVQMOccupant* jail)
{
    int64 cost = 0;
    VQMPercentage funding;
    cIVQMDepartmentBudget* department = nullptr;
    if (!FindItem(jail, kJailPurpose, cost, funding, &department))
        return 0;
    // Truncated, not rounded: a cost of 101 at a funding of 0.5 comes to 50.
    return int64(std::trunc(double(cost) * double(funding.GetFraction())));
}

void cVQMPoliceSimulator::InsertJail(cIVQMOccupant* jail)
{
    if (std::ranges::find(mJails, jail) != mJails.end())
        return;
    // One reference for each list the jail goes on; RemoveJail gives them back one by one.
    jail->AddRef();
    mJails.push_back(jail);
    int64 cost = 0;
    VQMPercentage funding;
    cIVQMDepartmentBudget* department = nullptr;
    // A jail without a budget item or department still takes part in custody, but is not announced
    // as locally funded.
    if (FindItem(jail, kJailPurpose, cost, funding, &department) && department &&
        std::ranges::find(mFundedJails, jail) == mFundedJails.end())
    {
        jail->AddRef();
        mFundedJails.push_back(jail);
        department->AddLocallyFundedObject(jail->AsPropertyHolder(), kJailPurpose);
    }
    RecalculateCriminalStatistics();
}

void cVQMPoliceSimulator::RemoveJail(cIVQMOccupant* jail)
{
    if (const auto funded = std::ranges::find(mFundedJails, jail); funded != mFundedJails.end())
    {
        mFundedJails.erase(funded);
        jail->Release();
    }
    const auto listed = std::ranges::find(mJails, jail);
    if (listed == mJails.end())
        return;
    // Erased before the recount, so that the criminals are spread over the jails that remain. The
    // list's reference is given back only at the end, as the jail is still used for the budget
    // lookup.
    mJails.erase(listed);
    int64 cost = 0;
    VQMPercentage funding;
    cIVQMDepartmentBudget* department = nullptr;
    if (FindItem(jail, kJailPurpose, cost, funding, &department) && department)
        department->RemoveLocallyFundedObject(jail->AsPropertyHolder(), kJailPurpose);
    RecalculateCriminalStatistics();
    jail->Release();
}

uint32 cVQMPoliceSimulator::GetJails(ilist<cIVQMOccupant*>& jails)
{
    jails.clear();
    return CopyOccupantList(jails, mJails);
}

int32 cVQMPoliceSimulator::GetJailCapacity()
{
    return mnJailCapacity;
}

int32 cVQMPoliceSimulator::GetJailPopulation()
{
    return mnJailPopulation;
}

int32 cVQMPoliceSimulator::GetCriminalCount()
{
    return mnCriminalCount;
}

int32 cVQMPoliceSimulator::GetArrestCount()
{
    return mnLastMonthArrests;
}

uint32 cVQMPoliceSimulator::GetJailCount()
{
    return uint32(mJails.size());
}
