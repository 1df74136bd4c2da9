// The disposal side: the facility lists, the day's allowances, the disposal
// chain, the spreading of the day's use, upkeep, recycling, ageing and the
// waste-to-energy plants' power.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMNeighborDeals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Ties each list of buildings to the properties for its capacity, this month's use and last
// month's use. The daily allowances and their booking run over this table. Recycling centres are
// not in it because they work by percentage and have no used amount.
const std::array<cVQMPollutionSimulator::tFacilityKind, 3> cVQMPollutionSimulator::kCapacityKinds = {{
    {kWaterTreatmentPlants, kPropWaterTreatmentCapacity, kPropWaterTreatmentUsed,
     kPropWaterTreatmentUsedLastMonth},
    {kIncinerators, kPropIncineratorCapacity, kPropIncineratorUsed, kPropIncineratorUsedLastMonth},
    {kWasteToEnergyPlants, kPropWasteToEnergyCapacity, kPropWasteToEnergyUsed,
     kPropWasteToEnergyUsedLastMonth},
}};

namespace
{
cIKZPropertyHolder* HolderOf(cIVQMOccupant* occupant)
{
    return occupant ? occupant->AsPropertyHolder() : nullptr;
}

float FloatProperty(cIVQMOccupant* occupant, uint32 id, float fallback)
{
    float value = fallback;
    cKZPropertyHelp::GetPropertyValue(HolderOf(occupant), id, value);
    return value;
}

int AsSupplyAmount(double amount)
{
    // Clamped before the cast, since converting a double outside the range of int is undefined.
    return int(
        std::clamp(amount, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// What an outlet with room for so much takes of what is left.
float TakeWithin(float& left, int64 room)
{
    // Room can be negative when more was used than is now allowed; nothing is taken then.
    if (room <= 0)
        return 0.0f;
    // Lowers what is left in place and returns the part taken: 30 left with room for 20 takes 20
    // and leaves 10.
    const float taken = std::min(left, float(room));
    left -= taken;
    return taken;
}

// Burning plants take what is left up to the day's allowance.
float Burn(float& left, int64& allowance, int64& figure)
{
    if (allowance <= 0)
        return 0.0f;
    float taken = left;
    // With more allowance than garbage, everything burns and the allowance falls by the whole
    // units: 7.5 left against 20 leaves an allowance of 13. Otherwise the allowance is the limit:
    // 30 left against 20 burns 20, leaves 10 and sets the allowance to 0.
    if (float(allowance) > left)
        allowance -= int64(left);
    else
    {
        taken = float(allowance);
        allowance = 0;
    }
    left -= taken;
    figure = VQMAddMoney(figure, int64(taken));
    return taken;
}

// The building's lot, found at the cell of its position.
cIVQMLot* LotAtOccupant(cIVQMOccupant* occupant)
{
    // Returns null when the lot manager or the city is missing, so callers must test the result.
    cIVQMLotManager* lots = WL::spLotManager;
    const cIVQMCity* city = WL::spCity;
    if (!lots || !city)
        return nullptr;
    float position[3] = {};
    occupant->GetPosition(position);
    int x = 0, z = 0;
    city->PositionToCell(position[0], position[2], x, z);
    return lots->GetLot(x, z, false);
}
} // namespace

// Enters or removes a building by the capacity properties it carries, so one building can stand in
// several lists. The occupant must have a property holder, which is used here without a test. A
// removal that finds no entry skips the kind, and so does not subtract a plant's capacity again.
void cVQMPollutionSimulator::ChangeDisposalLists(cIVQMOccupant* occupant, bool inserted)
{
    cIKZPropertyHolder* holder = HolderOf(occupant);
    for (const tFacilityKind& kind : kCapacityKinds)
    {
        if (!AddOrRemoveOccupant(kind.list, kind.capacity, occupant, inserted))
            continue;
        if (kind.list == kWasteToEnergyPlants)
            ChangeWasteToEnergyPlant(occupant, inserted);
        if (!inserted)
            continue;
        // Each building keeps its own use, hiding its exemplar's.
        if (!holder->GetProperty(kind.used))
            cKZPropertyHelp::SetPropertyValue(holder, kind.used, int32(0));
        if (!holder->GetProperty(kind.usedLastMonth))
            cKZPropertyHelp::SetPropertyValue(holder, kind.usedLastMonth, uint32(0));
    }
    AddOrRemoveOccupant(kRecyclingCenters, kPropRecyclingCapacity, occupant, inserted);
    // Taken from the list after each change; CalculateRecyclingCenterEffect uses the count to stop
    // early when there are no centres.
    mnRecyclingCenterCount = ListSize(kRecyclingCenters);
    ChangeFacilityBudget(occupant, inserted);
}

// Returns true only when the list really changed. The list owns one reference per entry, added on
// insertion and released on removal. New buildings go to the front, so the passes over the list
// meet them first.
bool cVQMPollutionSimulator::AddOrRemoveOccupant(DisposalList list, uint32 capacity, cIVQMOccupant* occupant,
                                                 bool inserted)
{
    if (!HolderOf(occupant)->GetProperty(capacity))
        return false;
    OccupantList& occupants = mDisposalLists[list];
    if (inserted)
    {
        occupant->AddRef();
        occupants.push_front(occupant);
        return true;
    }
    const auto found = std::find(occupants.begin(), occupants.end(), occupant);
    if (found == occupants.end())
        return false;
    // Erased before the release, so the list does not hold a pointer whose reference is already
    // gone.
    occupants.erase(found);
    occupant->Release();
    return true;
}

void cVQMPollutionSimulator::ChangeWasteToEnergyPlant(cIVQMOccupant* occupant, bool inserted)
{
    cIKZPropertyHolder* holder = HolderOf(occupant);
    uint32 power = 0, capacity = 0;
    // The rated output moves to kPropFullPower and the live output starts at 0.
    // ComputeWasteToEnergyListCurrentCapacity later sets the live output from the rated one by the
    // month's use.
    if (inserted && cKZPropertyHelp::GetPropertyValue(holder, kPropPowerOutput, power))
    {
        // No power until the plant burns garbage.
        cKZPropertyHelp::SetPropertyValue(holder, kPropFullPower, power);
        cKZPropertyHelp::SetPropertyValue(holder, kPropPowerOutput, uint32(0));
    }
    cKZPropertyHelp::GetPropertyValue(holder, kPropWasteToEnergyCapacity, capacity);
    // Keeps the daily figure current between two days, using the stated capacity; the next
    // StartGarbageDay replaces it with the sum of reduced capacities. The clamp stops a removal
    // from going below 0.
    const int64 total = int64(mnDailyWasteToEnergyCapacity) + (inserted ? int64(capacity) : -int64(capacity));
    mnDailyWasteToEnergyCapacity = uint32(std::clamp<int64>(total, 0, std::numeric_limits<uint32>::max()));
}

void cVQMPollutionSimulator::ChangeFacilityBudget(cIVQMOccupant* occupant, bool inserted)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    cIKZPropertyHolder* holder = HolderOf(occupant);
    cIVQMBudgetSimulator::BudgetItem item;
    // Only the sanitation department's facility line: other departments book
    // their own buildings.
    if (!budget || !budget->GetBudgetItemForPurpose(holder, kFacilityPurpose, item) ||
        item.departmentID != kDepartmentID || item.lineItemID != kFacilityLineItem)
        return;
    if (inserted)
        budget->AddBudgetItemToBudget(holder, item.index);
    else
        budget->RemoveBudgetItemFromBudget(holder, item.index);
    // Stores the item's cost as the base that CalcOccupantMaintenanceCost scales by age.
    cKZPropertyHelp::SetPropertyValue(holder, kPropMaintenanceCost, item.monthlyCost);
}

// Adds up what the plants of each kind can do today. Capacities already include power, funding and
// age, and the unused part also leaves out what was used earlier in the month: plants of 400 with
// 150 and 400 used offer 250 together.
void cVQMPollutionSimulator::StartGarbageDay()
{
    for (const tFacilityKind& kind : kCapacityKinds)
    {
        int64 current = 0, unused = 0;
        for (cIVQMOccupant* occupant : mDisposalLists[kind.list])
        {
            uint32 capacity = 0, free = 0;
            if (GetCurrentCapacity(kind.capacity, occupant, capacity))
                current += capacity;
            if (GetUnusedCapacity(kind.capacity, kind.used, occupant, free))
                unused += free;
        }
        // One copy is drawn down during the day and the other keeps the starting value;
        // EndGarbageDay takes the difference as the day's use.
        mAllowances[kind.list] = mDayAllowances[kind.list] = unused;
        const auto daily = uint32(std::min<int64>(current, std::numeric_limits<uint32>::max()));
        if (kind.list == kIncinerators)
            mnDailyIncineratorCapacity = daily;
        else if (kind.list == kWasteToEnergyPlants)
            mnDailyWasteToEnergyCapacity = daily;
    }
    // Must follow the allowances, because imported garbage goes through EatGarbage and draws on
    // them.
    TakeDailyGarbageDeals();
}

void cVQMPollutionSimulator::TakeDailyGarbageDeals()
{
    // Neighbours' garbage comes under the deals where this city sells its
    // disposal, and the other kind lets it send its own away; a tenth of a
    // deal's monthly amount moves each day.
    const auto dailyShare = [](const cIVQMNeighborDeal& deal)
    { return int32(std::lround(double(deal.GetAmount()) * 0.1)); };
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    int64 imported = 0;
    // An import moves its full daily share as long as anything is left of the deal, whereas an
    // export below is held to what is left.
    for (cIVQMNeighborDeal* deal : VQMFindDeals(neighbors, cIVQMNeighborDeal::kSellGarbageDisposal))
    {
        if (VQMDealAmountLeft(*deal) <= 0)
            continue;
        const int32 share = dailyShare(*deal);
        deal->SetAmountUsed(int32(int64(deal->GetAmountUsed()) + share));
        mThisMonth.imported = VQMAddMoney(mThisMonth.imported, share);
        imported += share;
    }
    for (cIVQMNeighborDeal* deal : VQMFindDeals(neighbors, cIVQMNeighborDeal::kBuyGarbageDisposal))
    {
        if (VQMDealAmountLeft(*deal) <= 0)
            continue;
        // A deal for 105 moves 11 a day, since 10.5 rounds up; after nine days 99 are used and the
        // tenth moves only the remaining 6.
        const int32 share = std::min(VQMDealAmountLeft(*deal), dailyShare(*deal));
        deal->SetAmountUsed(deal->GetAmountUsed() + share);
        // The allowance adds up over the month, so room not used on one day is still there on the
        // next.
        mnExportAllowance = int32(std::clamp<int64>(int64(mnExportAllowance) + share, 0, INT32_MAX));
    }
    // What the city cannot dispose of the day waits in its supply.
    const float rest = float(imported) - EatGarbage(float(imported));
    AddToGarbageSupply(int(rest));
}

// Offers an amount to the outlets in a fixed order: export, waste-to-energy, incinerators,
// landfill transport and abduction. Each sees only what the ones before it left. If they take 30,
// 20, 25, 15 and 0 of 100, the result is 90 and the caller keeps 10. Zero, negative and NaN
// amounts take nothing.
float cVQMPollutionSimulator::EatGarbage(float amount)
{
    if (!(amount > 0.0f))
        return 0.0f;
    float left = amount;
    // Loaded figures may be anything: they stop at the ends of their range.
    const float exported = TakeWithin(left, VQMSubtractMoney(mnExportAllowance, mThisMonth.exported));
    mThisMonth.exported = VQMAddMoney(mThisMonth.exported, int64(exported));
    Burn(left, mAllowances[kWasteToEnergyPlants], mThisMonth.converted);
    Burn(left, mAllowances[kIncinerators], mThisMonth.incinerated);
    TakeByLandfillTransport(left);
    // Limited per month and not per day: the room shrinks as the month's abducted amount grows.
    mnAbductedThisMonth +=
        uint32(TakeWithin(left, int64(mTuning.kGarbageAbductionAmount) - int64(mnAbductedThisMonth)));
    return amount - left;
}

// Garbage sent to the landfills is not gone but joins the city's supply, so each call leaves less
// room for the next. With a curve value of 500, a funding factor of 0.8 and a supply of 150,
// transport has room for 250; landfills with 100 free then limit it to 100.
void cVQMPollutionSimulator::TakeByLandfillTransport(float& left)
{
    cIVQMLandfillDeveloper* landfills = WL::spLandfillDeveloper;
    if (!landfills)
        return;
    uint32 used = 0, capacity = 0;
    landfills->GetLandfillUsage(used, capacity);
    // Taken in 64 bits so that a use above the capacity gives a negative room and not a wrapped
    // one.
    const int64 free = int64(capacity) - int64(used);
    const float carried =
        mCurves[kGarbageTransportCapacityCurve].GetOutputValue(float(landfills->GetLandfillTileCount())) *
        mfFundingFactor;
    const int64 transport = VQMTruncateToInt64(std::nearbyint(double(carried))) - GetGarbageSupply();
    const float taken = TakeWithin(left, std::min(transport, free));
    AddToGarbageSupply(AsSupplyAmount(std::nearbyint(double(taken))));
}

// Settles the day: offers the excess supply to the chain once more, spreads the day's use over the
// buildings and updates their upkeep. The use is read only after that last EatGarbage, which can
// still draw on the allowances.
void cVQMPollutionSimulator::EndGarbageDay()
{
    if (const int64 excess = int64(GetGarbageSupply()) - mnGarbageCapacity; excess > 0)
    {
        // What the chain cannot take stays on the valve up to its limit.
        const float taken = EatGarbage(float(excess));
        // What stays above kMaxGarbageOnValve is dropped. With an excess of 600, 200 burned and a
        // limit of 300, over is 100, so the supply falls by 300 and 300 remain above capacity.
        const double over = std::max(0.0, double(excess) - taken - double(mTuning.kMaxGarbageOnValve));
        AddToGarbageSupply(-AsSupplyAmount(double(taken) + over));
    }
    for (const tFacilityKind& kind : kCapacityKinds)
        if (const int64 used = mDayAllowances[kind.list] - mAllowances[kind.list]; used != 0)
            SetOccupantListUsedCapacity(kind.list, kind.capacity, kind.used, mDayAllowances[kind.list], used);
    for (DisposalList list : {kWaterTreatmentPlants, kIncinerators, kRecyclingCenters})
        CalcMaintenanceCosts(list);
}

// Spreads the day's use evenly over the list and passes on what a full building cannot hold. For
// 100 over four buildings the share is 25; if the first has room for only 10, the share becomes 90
// / 3 = 30 for the other three.
void cVQMPollutionSimulator::SetOccupantListUsedCapacity(DisposalList list, uint32 capacity, uint32 used,
                                                         int64 totalUnused, int64 amount)
{
    const OccupantList& occupants = mDisposalLists[list];
    const auto count = int64(occupants.size());
    if (totalUnused == 0 || count == 0 || amount == 0)
        return;
    int64 share = std::min(amount, totalUnused) / count;
    int64 after = count;
    for (auto it = occupants.begin(); it != occupants.end() && amount > 0; ++it)
    {
        // Counts the buildings still to come, so it is lowered before it serves as the divisor for
        // a new share.
        --after;
        cIKZPropertyHolder* holder = HolderOf(*it);
        uint32 current = 0;
        int32 usedAmount = 0;
        if (!GetCurrentCapacity(capacity, *it, current) ||
            !cKZPropertyHelp::GetPropertyValue(holder, used, usedAmount))
            continue;
        // Never negative, so a building whose capacity fell below its use gets nothing and its
        // share goes to the later ones.
        const int64 room = std::max<int64>(0, int64(current) - usedAmount);
        int64 give = share;
        if (share > room)
        {
            give = room;
            if (after > 0)
                share = (amount - give) / after;
        }
        cKZPropertyHelp::SetPropertyValue(
            holder, used,
            int32(std::clamp<int64>(int64(usedAmount) + give, std::numeric_limits<int32>::min(),
                                    std::numeric_limits<int32>::max())));
        amount -= give;
    }
}

// Brings each building's budget item in line with its age. Buildings without a maintenance curve
// or a facility item, and those whose cost has not changed, are skipped.
void cVQMPollutionSimulator::CalcMaintenanceCosts(DisposalList list)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!budget)
        return;
    for (cIVQMOccupant* occupant : mDisposalLists[list])
    {
        int64 cost = 0;
        cIVQMBudgetSimulator::BudgetItem item;
        cIKZPropertyHolder* holder = HolderOf(occupant);
        if (!CalcOccupantMaintenanceCost(occupant, cost) ||
            !budget->GetBudgetItemForPurpose(holder, kFacilityPurpose, item) || item.monthlyCost == cost)
            continue;
        cIVQMLineItem* line = budget->GetLineItemFromBudgetItem(item);
        if (!line)
            continue;
        // Only the difference goes to the line, which already contains the old cost: a rise from
        // 200 to 300 adds 100.
        line->AddToFullExpenses(cost - item.monthlyCost);
        budget->ChangeBudgetItemCost(holder, item.index, cost);
    }
}

// Averages the centres' capacities by the people they serve, best centres first, until the
// population is covered. With 10000 people and centres serving 8000 at 40 percent and 6000 at 20
// percent, it is (3200 + 1200) / 14000, about 31 percent.
void cVQMPollutionSimulator::CalculateRecyclingCenterEffect()
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    const double population = residents ? double(residents->GetPopulation()) : 0.0;
    // Reset first, so a city without centres or residents ends with no effect and not with last
    // cycle's.
    mRecyclingEffect = VQMPercentage();
    if (mnRecyclingCenterCount == 0)
        return;
    // The loop below stops once enough people are served, so the order decides which centres
    // count.
    SortRecyclingCenters();
    if (population <= 0.0)
        return;
    double served = 0.0, weighted = 0.0;
    for (cIVQMOccupant* centre : mDisposalLists[kRecyclingCenters])
    {
        float byCentre = 0.0f;
        cKZPropertyHelp::GetPropertyValue(HolderOf(centre), kPropPopulationServed, byCentre);
        served += byCentre;
        if (VQMPercentage capacity; GetRecyclingCenterCurrentCapacity(centre, capacity))
            weighted += double(byCentre) * capacity.GetFraction();
        if (served >= population)
            break;
    }
    // Dividing by the larger number covers both cases: unserved residents count as not recycling,
    // and serving more than the population does not raise the average. A single centre for 5000 of
    // 10000 people at 40 percent gives 20 percent.
    if (served > 0.0)
        mRecyclingEffect = VQMPercentage(float(weighted / std::max(population, served)));
}

void cVQMPollutionSimulator::SortRecyclingCenters()
{
    // Each centre goes before the first placed one that is not more capable,
    // so equals swap places at every sort.
    std::vector<std::pair<float, cIVQMOccupant*>> placed;
    for (cIVQMOccupant* centre : mDisposalLists[kRecyclingCenters])
    {
        VQMPercentage capacity;
        GetRecyclingCenterCurrentCapacity(centre, capacity);
        const float own = capacity.GetFraction();
        // Finds the place that keeps the capacities in falling order.
        const auto before = std::find_if(placed.begin(), placed.end(),
                                         [own](const auto& other) { return !(other.first > own); });
        placed.insert(before, {own, centre});
    }
    OccupantList& centres = mDisposalLists[kRecyclingCenters];
    // Writes the same pointers back into the same number of places, so no reference has to be
    // added or released.
    std::transform(placed.begin(), placed.end(), centres.begin(),
                   [](const auto& entry) { return entry.second; });
}

// Resets the use of the neighbour deals for the new month and charges for disposal. Bought
// disposal is charged by the agreed amount, not by what was exported: deals for 500 plus 500
// burned, converted or landfilled are 1000 units, which at 0.05 each cost 50.
void cVQMPollutionSimulator::BookGarbageCost()
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    for (cIVQMNeighborDeal* deal : VQMFindDeals(neighbors, cIVQMNeighborDeal::kSellGarbageDisposal))
        deal->SetAmountUsed(0);
    double units = 0.0;
    for (cIVQMNeighborDeal* deal : VQMFindDeals(neighbors, cIVQMNeighborDeal::kBuyGarbageDisposal))
    {
        deal->SetAmountUsed(0);
        units += double(deal->GetAmount());
    }
    units += double(mThisMonth.incinerated) + double(mThisMonth.converted) + double(mThisMonth.landfilled);
    mnMonthlyGarbageCost = VQMTruncateToInt64(units * double(mTuning.mGarbageCostPerUnit));
    if (cIVQMLineItem* line = mpDepartment ? mpDepartment->GetLineItem(kGarbageCostLineItem) : nullptr)
        line->SetFullExpenses(mnMonthlyGarbageCost);
}

// Ageing comes first because it reads the month's use, which the resets set to 0. For the same
// reason the plants' power is worked out before their use is reset.
void cVQMPollutionSimulator::AgeFacilities()
{
    AgeOccupantList(kWaterTreatmentPlants, kPropWaterTreatmentUsed, kPropWaterTreatmentCapacity);
    AgeOccupantList(kIncinerators, kPropIncineratorUsed, kPropIncineratorCapacity);
    // A used property of 0 means there is none, so centres age at the curve's value for no load.
    AgeOccupantList(kRecyclingCenters, 0, kPropRecyclingCapacity);
    ResetOccupantListCapacityUsedProperty(kWaterTreatmentPlants, kPropWaterTreatmentUsed,
                                          kPropWaterTreatmentUsedLastMonth);
    ResetOccupantListCapacityUsedProperty(kIncinerators, kPropIncineratorUsed, kPropIncineratorUsedLastMonth);
    ComputeWasteToEnergyListCurrentCapacity();
    ResetOccupantListCapacityUsedProperty(kWasteToEnergyPlants, kPropWasteToEnergyUsed,
                                          kPropWasteToEnergyUsedLastMonth);
}

void cVQMPollutionSimulator::AgeOccupantList(DisposalList list, uint32 used, uint32 capacity)
{
    // Worked out once, since funding is the same for the whole list. This curve takes the funding
    // as a fraction, unlike the percent curve in ComputeFundingFactor.
    const float byFunding = mCurves[kAgeingByFundingCurve].GetOutputValue(DepartmentFunding());
    for (cIVQMOccupant* occupant : mDisposalLists[list])
        AgeOccupant(occupant, used, capacity, byFunding);
}

void cVQMPollutionSimulator::AgeOccupant(cIVQMOccupant* occupant, uint32 used, uint32 capacity,
                                         float byFunding)
{
    cIKZPropertyHolder* holder = HolderOf(occupant);
    int32 usedAmount = 0;
    uint32 current = 0;
    float load = 0.0f;
    // The load is the month's use over the current capacity, such as 300 / 400 = 0.75. It stays 0
    // without a use or without capacity, as in an unpowered building, which also avoids dividing
    // by zero.
    if (used != 0 && cKZPropertyHelp::GetPropertyValue(holder, used, usedAmount) && usedAmount > 0 &&
        GetCurrentCapacity(capacity, occupant, current) && current > 0)
        load = float(usedAmount) / float(current);
    // Adds the building's own rate, scaled by funding and load: age 100 with a rate of 2 and curve
    // values of 1.5 and 1.2 becomes 103.6.
    const float age =
        FloatProperty(occupant, kPropAge, 0.0f) + FloatProperty(occupant, kPropAgeingRate, 0.0f) * byFunding *
                                                      mCurves[kAgeingByLoadCurve].GetOutputValue(load);
    cKZPropertyHelp::SetPropertyValue(holder, kPropAge, age);
    cIVQMLot::BuildingCondition condition = cIVQMLot::kNew;
    // Failure is tested before the warning age, since a building past both would otherwise only be
    // marked distressed.
    if (age >= FloatProperty(occupant, kPropFailureAge, kDefaultFacilityAge))
        condition = cIVQMLot::kAbandoned;
    else if (age >= FloatProperty(occupant, kPropWarningAge, kDefaultFacilityAge))
        condition = cIVQMLot::kDistressed1;
    // The lot is looked up only for a building past one of its age limits.
    cIVQMLot* lot = condition != cIVQMLot::kNew ? LotAtOccupant(occupant) : nullptr;
    // Ageing only ever worsens a lot's condition.
    if (lot && lot->GetCondition() < condition)
        lot->SetCondition(condition);
}

// Moves the month's use to last month's property and sets it to 0, so the next StartGarbageDay
// finds the full current capacity unused.
void cVQMPollutionSimulator::ResetOccupantListCapacityUsedProperty(DisposalList list, uint32 used,
                                                                   uint32 usedLastMonth)
{
    for (cIVQMOccupant* occupant : mDisposalLists[list])
    {
        cIKZPropertyHolder* holder = HolderOf(occupant);
        int32 usedAmount = 0;
        if (!cKZPropertyHelp::GetPropertyValue(holder, used, usedAmount))
            continue;
        cKZPropertyHelp::SetPropertyValue(holder, usedLastMonth, uint32(usedAmount));
        cKZPropertyHelp::SetPropertyValue(holder, used, int32(0));
    }
}

// Sets each plant's output in proportion to the garbage it burned in the month: a rated 200 with
// 300 of a stated 400 used gives 150, and a stated capacity of 0 gives no power. It needs the
// rated output that ChangeWasteToEnergyPlant saved; plants without it are skipped.
void cVQMPollutionSimulator::ComputeWasteToEnergyListCurrentCapacity()
{
    for (cIVQMOccupant* plant : mDisposalLists[kWasteToEnergyPlants])
    {
        cIKZPropertyHolder* holder = HolderOf(plant);
        uint32 fullPower = 0, capacity = 0, used = 0;
        if (!cKZPropertyHelp::GetPropertyValue(holder, kPropFullPower, fullPower) ||
            !cKZPropertyHelp::GetPropertyValue(holder, kPropWasteToEnergyCapacity, capacity) ||
            !cKZPropertyHelp::GetPropertyValue(holder, kPropWasteToEnergyUsed, used))
            continue;
        // In 64 bits: a month's use times a plant's full power passes 32.
        const uint64 power = capacity == 0 ? 0 : uint64(used) * fullPower / capacity;
        // A use above the stated capacity can lift the result past the rated power, so it is
        // stopped at the largest uint32.
        cKZPropertyHelp::SetPropertyValue(
            holder, kPropPowerOutput, uint32(std::min<uint64>(power, std::numeric_limits<uint32>::max())));
    }
}
