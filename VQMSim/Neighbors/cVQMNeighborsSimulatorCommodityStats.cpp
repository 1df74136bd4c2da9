// The commodity statistics the deals are priced from, written into the
// current city's regional summary and its history.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

namespace
{
using Deal = cIVQMNeighborDeal;
// These number the commodities in the regional summary's figures and are separate from the deal
// types, which also tell buying from selling.
constexpr uint32 kStatsPower = 1;
constexpr uint32 kStatsWater = 2;
constexpr uint32 kStatsGarbage = 3;
constexpr uint32 kPowerDepartment = 0x8910BC8A;
constexpr uint32 kWaterDepartment = 0xAA4014B4;
constexpr uint32 kGarbageDepartment = 0x6A42A8F5;
// The power department's line item whose cost goes to garbage disposal.
constexpr uint32 kGarbageLineItem = 0x1F470000;
// A unit's cost without a department to pay for it.
constexpr float kUnitCostWithoutDepartment = 0.00001f;

// History values.
constexpr uint32 kHistoryPowerImported = 0xAA11F837;
constexpr uint32 kHistoryPowerExported = 0xAA11F83A;
constexpr uint32 kHistoryWaterImported = 0x0A14EBB5;
constexpr uint32 kHistoryWaterExported = 0xCA14EBC6;
constexpr uint32 kHistoryGarbageExported = 0xEA11017B;
constexpr uint32 kHistoryGarbageImported = 0xEA11017E;
constexpr uint32 kHistoryGarbageProduced = 0xEB54F32E;
constexpr uint32 kHistoryGarbageCapacity = 0x4B54F333;

// A missing budget simulator and a missing department both end as null, which UnitCost and the
// garbage branch turn into the fixed small cost.
cIVQMDepartmentBudget* StatsDepartment(cIVQMBudgetSimulator* budget, uint32 id)
{
    return budget ? budget->GetDepartmentBudget(id) : nullptr;
}

void RecordStat(cIVQMHistoryWarehouse* history, uint32 id, double value)
{
    // The history takes whole numbers, so the fraction is cut off: 12.9 is recorded as 12.
    if (history)
        history->RecordHistoryData(id, int32(value));
}

// The figures of one commodity; exports and imports stay as the deals set
// them.
void SetCommodityStats(cIVQMRegionalCity& city, uint32 commodity, double produced, double demanded,
                       double unitCost)
{
    city.SetProduced(commodity, produced);
    city.SetDemanded(commodity, demanded);
    city.SetExported(commodity, city.GetExported(commodity));
    city.SetImported(commodity, city.GetImported(commodity));
    city.SetCostPerUnit(commodity, unitCost);
}
} // namespace

uint32 cVQMNeighborsSimulator::LandfillLeft() const
{
    cIVQMLandfillDeveloper* landfill = mpCity ? mpCity->GetLandfillDeveloper() : nullptr;
    // Without a city or a landfill developer both stay 0, and the result is 0.
    uint32 used = 0, capacity = 0;
    if (landfill)
        landfill->GetLandfillUsage(used, capacity);
    return capacity - used;
}

float cVQMNeighborsSimulator::LandfillHorizonMonths() const
{
    // The tuning gives the term in years; the default of 5 makes 60 months.
    return TuningFloat(kPropLongestTerm, kDefaultLongestTerm) * 12.0f;
}

void cVQMNeighborsSimulator::UpdateCommodityStats(cIVQMCity* city)
{
    const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity();
    // Only the city this simulator was set up with may be written, since the deals and the
    // landfill figures used below belong to it.
    if (!city || city != mpCity || !current)
        return;
    cIVQMBudgetSimulator* budget = city->GetBudgetSimulator();
    // Without a budget simulator, the summary keeps the funds and income it already had.
    if (budget)
    {
        current->SetBudget(budget->GetTotalFunds());
        current->SetIncome(budget->GetTotalMonthlyIncome());
    }
    // Only the buying deals count as costs of supply; deals of other types match no branch and add
    // nothing.
    double powerCosts = 0.0, waterCosts = 0.0, garbageCosts = 0.0;
    for (cIVQMNeighborDeal* deal : mDeals)
    {
        const double cost = float(deal->GetCost());
        if (deal->GetType() == Deal::kBuyPower)
            powerCosts += cost;
        else if (deal->GetType() == Deal::kBuyWater)
            waterCosts += cost;
        else if (deal->GetType() == Deal::kBuyGarbageDisposal)
            garbageCosts += cost;
    }
    // This has to come before the figures below, because the imports read back from the summary go
    // into the unit costs and the history.
    UpdateDealsInRegionalCities(true, true);
    cIVQMHistoryWarehouse* history = city->GetHistoryWarehouse();

    cIVQMPowerSimulator* power = city->GetPowerSimulator();
    // Without the power simulator, production and requirement are written as 0 instead of leaving
    // the earlier figures in place.
    const double powerProduced = power ? power->GetMonthlyProduction() : 0;
    // Imports belong in the supply because the costs of the deals that bring them are in the sum
    // being divided.
    SetCommodityStats(*current, kStatsPower, powerProduced, power ? power->GetMonthlyRequirement() : 0,
                      UnitCost(StatsDepartment(budget, kPowerDepartment), powerCosts,
                               current->GetImported(kStatsPower) + powerProduced));
    RecordStat(history, kHistoryPowerImported, current->GetImported(kStatsPower));
    RecordStat(history, kHistoryPowerExported, current->GetExported(kStatsPower));
    cIVQMDepartmentBudget* powerDepartment = StatsDepartment(budget, kPowerDepartment);
    cIVQMLineItem* garbageLine = powerDepartment ? powerDepartment->GetLineItem(kGarbageLineItem) : nullptr;
    // This is read here with the power department but used further down, as part of the cost of
    // garbage disposal. It is 0 when the department or the line item is missing.
    const double garbageLineExpenses = garbageLine ? double(garbageLine->GetFullExpenses()) : 0.0;

    cIVQMPlumbingSimulator* plumbing = city->GetPlumbingSimulator();
    const double waterProduced = plumbing ? plumbing->GetWaterProductionCapacity() : 0;
    SetCommodityStats(*current, kStatsWater, waterProduced, plumbing ? plumbing->GetWaterDemand() : 0,
                      UnitCost(StatsDepartment(budget, kWaterDepartment), waterCosts,
                               current->GetImported(kStatsWater) + waterProduced));
    RecordStat(history, kHistoryWaterImported, current->GetImported(kStatsWater));
    RecordStat(history, kHistoryWaterExported, current->GetExported(kStatsWater));

    cIVQMPollutionSimulator* pollution = city->GetPollutionSimulator();
    // The landfill space left is a stock, while the other figures are monthly, so it is spread
    // over the horizon: 6000 left over 60 months counts as 100 a month.
    const float months = LandfillHorizonMonths();
    // Without a horizon the landfill adds nothing rather than dividing by 0.
    float garbageProduced = months != 0.0f ? float(LandfillLeft()) / months : 0.0f;
    // For garbage, "produced" means the disposal the city can provide in a month, so every way of
    // getting rid of it adds to the landfill's share.
    if (pollution)
        garbageProduced += float(pollution->GetMonthlyIncineratorCapacity()) +
                           float(pollution->GetMonthlyWasteToEnergyCapacity()) +
                           float(pollution->GetGarbageRecycledPrevMonth()) +
                           float(pollution->GetGarbageAbductedPrevMonth());
    // The garbage the city made last month is its demand for disposal.
    const double garbageDemanded = pollution ? double(pollution->GetGarbageProducedPrevMonth()) : 0.0;
    // This value stands when there is no garbage department; the branch below replaces it
    // otherwise.
    double garbageUnitCost = kUnitCostWithoutDepartment;
    if (cIVQMDepartmentBudget* department = StatsDepartment(budget, kGarbageDepartment))
    {
        // mDealCurve is a member, so the garbage curve stays loaded after this call. If the tuning
        // lacks the property, the curve keeps the data it already held.
        if (cIKZProperty* curve =
                mpTuning ? mpTuning->AsIKZPropertyHolder()->GetProperty(kPropGarbageCurve) : nullptr)
            mDealCurve.SetResponseCurveData(curve);
        // The plain cost per unit goes through the curve instead of being stored directly, unlike
        // power and water. With expenses of 20, 30 and 150, imports of 40 and own disposal of 59,
        // the input is 200 / 100 = 2. The added 1 keeps the divisor above 0 when there is no
        // supply.
        garbageUnitCost =
            DealCurve(float((garbageLineExpenses + garbageCosts + double(department->GetTotalExpenses())) /
                            (current->GetImported(kStatsGarbage) + garbageProduced + 1.0)));
    }
    SetCommodityStats(*current, kStatsGarbage, garbageProduced, garbageDemanded, garbageUnitCost);
    RecordStat(history, kHistoryGarbageExported, current->GetExported(kStatsGarbage));
    RecordStat(history, kHistoryGarbageImported, current->GetImported(kStatsGarbage));
    // The two names cross over here: the history's garbage produced is the summary's demand, and
    // its capacity is the summary's production.
    RecordStat(history, kHistoryGarbageProduced, garbageDemanded);
    RecordStat(history, kHistoryGarbageCapacity, garbageProduced);
}

double cVQMNeighborsSimulator::UnitCost(cIVQMDepartmentBudget* department, double dealCosts, double supply)
{
    if (!department)
        return kUnitCostWithoutDepartment;
    // Adding 1 to the supply avoids dividing by 0 and hardly matters for large supplies. Deal
    // costs of 500 and expenses of 1500 over a supply of 999 give 2000 / 1000 = 2; with no supply,
    // the whole cost becomes the unit cost.
    return (dealCosts + double(department->GetTotalExpenses())) / (supply + 1.0);
}
