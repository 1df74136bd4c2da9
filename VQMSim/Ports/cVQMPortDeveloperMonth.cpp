// The port developer's month: each port's efficiency, usage and decay, the
// one upgrade offer, and growth into the next stage once it is accepted.
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Ports/cVQMPortDeveloper.h"

#include <cmath>

// Works out one funding share for the month, then takes each powered port through efficiency,
// usage and decay, in that order because SetDecay reads the efficiency just rated. The first
// settled port near capacity triggers the month's offer. Acceptance comes back later through
// GrowPortsToNextStage, which tests IsGrowthTriggered afresh, so a port whose trips have dropped
// since is left alone. The month closes by recording the average efficiency as a whole percentage.
void cVQMPortDeveloper::doMonthlySimulation()
{
    if (mPortLots.empty())
        return;
    const int64 allocated = GetAllocatedFunding();
    const int64 required = GetRequiredBudget();
    // Ports that cost nothing are fully funded.
    const float funding = required == 0 ? 1.0f : float(allocated) / float(required);
    bool offered = false;
    for (auto& entry : mPortLots)
    {
        cPortLot& portLot = *entry;
        cIVQMLot* lot = LotOf(portLot);
        // A skipped port keeps last month's efficiency and usage. Going on would also let SetDecay
        // overwrite the unpowered condition.
        if (!lot || lot->GetCondition() == cIVQMLot::kUnpowered)
            continue;
        RateEfficiency(portLot, *lot, funding);
        ReportUsage(portLot, *lot);
        SetDecay(portLot, *lot, allocated <= 0);
        const cIVQMLot::HabitationState state = lot->GetState();
        const bool settled =
            state == cIVQMLot::kEmpty || state == cIVQMLot::kOccupied || state == cIVQMLot::kVacant;
        // One offer is enough for all ports, as GrowPortsToNextStage goes through the whole list.
        if (settled && !offered && IsGrowthTriggered(portLot))
        {
            offered = true;
            SendAdvisorUpgradeMessage(portLot);
        }
    }
    RecordHistoryData(mSettings.historyID, int32(std::nearbyint(GetAvgEfficiency() * 100.0f)));
}

// Rates the spare share of the funded capacity. With a capacity of 1000 and funding of 0.5, 400
// trips give 1 - 400 / 500 = 0.2, while 600 trips exceed the 500 and give 0.
void cVQMPortDeveloper::RateEfficiency(cPortLot& portLot, cIVQMLot&, float funding)
{
    const float trips = float(GetTripsForPort(portLot));
    const float capacity = float(portLot.GetType().GetRule(portLot.GetStage()).tripCapacity) * funding;
    // Tested first, so an idle port rates 1 even when it has no funding.
    if (trips == 0.0f)
        portLot.mEfficiency = 1.0f;
    else if (capacity <= 0.0f || capacity < trips)
        portLot.mEfficiency = 0.0f;
    else
        portLot.mEfficiency = 1.0f - trips / capacity;
}

void cVQMPortDeveloper::ReportUsage(cPortLot& portLot, cIVQMLot& lot)
{
    uint32 used = 0, capacity = 0;
    GetPortUsageValues(&lot, used, capacity);
    // A port without capacity is unused rather than a division by zero.
    const float usage = capacity == 0 ? 0.0f : float(used) / float(capacity);
    // The demand simulator gets the old and new usage as a pair, so mUsage may be replaced only
    // after this call.
    if (cIVQMDemandSimulator* demand = WL::spDemandSim)
        demand->UpdateOccupantEffects(lot.GetBuildingType(false), VQMPercentage(portLot.mUsage),
                                      VQMPercentage(usage));
    portLot.mUsage = usage;
}

void cVQMPortDeveloper::SetDecay(cPortLot& portLot, cIVQMLot& lot, bool unfunded)
{
    // A port past the waiting time returns to kNew as soon as neither cause holds. On day 90
    // itself it is still kNew, as the comparison is strict.
    const bool runDown = portLot.mEfficiency <= portLot.GetType().GetDecayThreshold() || unfunded;
    lot.SetCondition(lot.GetDaysSinceLastStateChange() > kDecayDays && runDown ? cIVQMLot::kDistressed1
                                                                               : cIVQMLot::kNew);
}

bool cVQMPortDeveloper::IsGrowthTriggered(cPortLot& portLot)
{
    const cPortTypeConfig& type = portLot.GetType();
    cIVQMLot* lot = LotOf(portLot);
    if (portLot.GetStage() + 1 >= type.GetStageCount() || !lot || lot->GetState() == cIVQMLot::kConstructing)
        return false;
    // Uses the stage's full capacity, not the funded one RateEfficiency uses: a stage of 1000
    // trips triggers at 960 whatever the funding. The last stage has returned false above.
    const float capacity = float(type.GetRule(portLot.GetStage()).tripCapacity);
    return float(GetTripsForPort(portLot)) >= kGrowthTrigger * capacity;
}

bool cVQMPortDeveloper::GrowPortsToNextStage()
{
    for (auto& entry : mPortLots)
    {
        cPortLot& portLot = *entry;
        if (!IsGrowthTriggered(portLot))
            continue;
        const uint32 next = portLot.GetStage() + 1;
        // IsGrowthTriggered has checked that a next stage exists, so this index is within the
        // type's rules.
        const cPortGrowthRule& rule = portLot.GetType().GetRule(next);
        // A city that cannot pay for the upgrade keeps the port as it is;
        // a swap that fails gives the money back.
        if (mpBudgetSimulator && !mpBudgetSimulator->WithdrawFunds(rule.upgradeCost))
            continue;
        if (!swapLot(portLot, rule.lotConfigurationID))
        {
            if (mpBudgetSimulator)
                mpBudgetSimulator->DepositFunds(rule.upgradeCost);
            continue;
        }
        // The stage moves only after a successful swap, and before OnStageChange, where the
        // seaport developer looks up the capacity by the current stage.
        portLot.SetStage(next);
        OnStageChange(portLot);
        UpdateBudget();
    }
    return true;
}
