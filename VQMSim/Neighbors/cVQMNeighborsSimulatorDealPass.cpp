// The monthly deal pass: activation, suspension and recovery, renewal and
// the deals' endings; and the deal list rebuilt from the neighbours.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <utility>

namespace
{
using Deal = cIVQMNeighborDeal;
constexpr uint32 kGarbageDisposal = 3;
// Keeps the landfill horizon's reciprocal finite.
constexpr float kHorizonOffset = 0.000107f;

// Takes the getter as a member pointer, so one helper can read the start, expiration, suspension
// or current date as a plain day number to calculate with.
uint32 DealDay(void (cIVQMNeighborDeal::*get)(cIHBDate&) const, const cIVQMNeighborDeal& deal)
{
    cHBDate date;
    (deal.*get)(date);
    return date.DayNumber();
}
} // namespace

uint32 cVQMNeighborsSimulator::Today() const
{
    // Without a city or a clock the day is 0, so callers get a number in any case.
    cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr;
    return clock ? clock->GetSimDateNumber() : 0;
}

// The deal may be null, as it is for kDealPassDeferred, so a receiver must look at the code in
// data 1 before using the object.
void cVQMNeighborsSimulator::PostDealStatus(uint32 code, cIVQMNeighborDeal* deal) const
{
    cIHBMessageServer2* server = mpMessageServer ? mpMessageServer.operator->() : WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgCommoditySupplyChanged);
    message->SetData1(code);
    message->SetIHBUnknown(deal);
    server->MessagePost(message, false);
}

double cVQMNeighborsSimulator::LandfillThreshold() const
{
    const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity();
    double threshold =
        current ? current->GetProduced(kGarbageDisposal) + current->GetImported(kGarbageDisposal) : 0.0;
    const float months = LandfillHorizonMonths();
    // Without a horizon the landfill adds nothing rather than dividing by 0.
    if (months != 0.0f)
        threshold += double(1.0f - 1.0f / (months + kHorizonOffset)) * double(LandfillLeft());
    return threshold;
}

void cVQMNeighborsSimulator::SimulateDeals()
{
    if (!mbDealsEnabled)
        return;
    // A call that arrives while a pass is running must not start a second one, since both would
    // work on mRemovedDeals and the change flags. It posts the status and returns.
    if (mbDealPassRunning)
    {
        PostDealStatus(kDealPassDeferred, nullptr);
        return;
    }
    mbDealPassRunning = true;
    // The pass judges deals by the cities' commodity figures, so these are refreshed first, even
    // when the deal interface is disabled and no pass follows.
    UpdateCommodityStats(mpCity);
    if (!mbDealInterfaceDisabled)
        RunDealPass();
    // Publishes what the pass changed, along with any change still flagged from before. The flags
    // are passed by value, so clearing the members inside does not disturb the call.
    UpdateDealsInRegionalCities(mbLocalDealsChanged, mbImportExportChanged);
    mbDealPassRunning = false;
}

void cVQMNeighborsSimulator::RunDealPass()
{
    const double threshold = LandfillThreshold();
    const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity();
    double exported = current ? current->GetExported(kGarbageDisposal) : 0.0;
    const uint32 today = Today();
    mRemovedDeals.clear();
    // Status messages may reach the list while the pass walks it.
    const tDealList deals = mDeals;
    for (cIVQMNeighborDeal* deal : deals)
    {
        if (deal->CheckFlagsOr(Deal::kNotLive))
            continue;
        deal->UpdateState();
        // Flags garbage sales until the exports fit the threshold. With a threshold of 100 and 150
        // exported, sales of 30, 40 and 50 in list order bring the figure to 120 and then 80, so
        // the third is left alone. The flag is set before PassDeal, which can then act on it in
        // this same pass.
        if (threshold < exported && deal->GetType() == Deal::kSellGarbageDisposal)
        {
            deal->SetFlags(Deal::kOverCapacity, true);
            exported -= deal->GetAmount();
        }
        // A code other than 0 means the deal is finished. It is only noted here, and leaves mDeals
        // after the walk.
        if (const uint32 code = PassDeal(*deal, today))
        {
            mRemovedDeals.emplace_back(deal);
            PostDealStatus(code, deal);
            deal->SetAmount(0);
        }
    }
    if (!mRemovedDeals.empty())
    {
        mbLocalDealsChanged = true;
        std::erase_if(
            mDeals, [this](const cJXAutoRefCount<cIVQMNeighborDeal>& deal)
            { return std::find(mRemovedDeals.begin(), mRemovedDeals.end(), deal) != mRemovedDeals.end(); });
        mRemovedDeals.clear();
    }
    // Deals may have started or ended during the pass, so the figures taken at its start are
    // refreshed.
    UpdateCommodityStats(mpCity);
}

// Returns 0 to keep the deal or the status code of its removal. Ending flags are looked at first,
// so a deal in trouble is neither activated nor renewed. A proposal that fails to activate stays
// on the list and is tried again in the next pass.
uint32 cVQMNeighborsSimulator::PassDeal(cIVQMNeighborDeal& deal, uint32 today)
{
    if (deal.CheckFlagsOr(Deal::kEndingFlags))
        return PassEndingDeal(deal, today);
    if (deal.CheckFlagsOr(Deal::kProposed))
    {
        if (deal.Activate())
        {
            deal.SetCurrentDate(cHBDate(today));
            PostDealStatus(kDealActivated, &deal);
            mbImportExportChanged = true;
        }
    }
    else if (deal.CheckFlagsOr(Deal::kActive))
        PassActiveDeal(deal, today);
    else
        deal.Cancel();
    return 0;
}

// Trouble gets one chance: outside recovery it suspends the deal, during recovery it removes it. A
// cancelled deal goes at once.
uint32 cVQMNeighborsSimulator::PassEndingDeal(cIVQMNeighborDeal& deal, uint32 today)
{
    if (deal.CheckFlagsOr(Deal::kCancelled))
        return kDealCancelledRemoved;
    if (!deal.CheckFlagsOr(Deal::kRecovering))
    {
        // Clearing the problem flags lets the deal reach PassActiveDeal next time unless the
        // trouble is set again. Trouble that comes back during the suspension lands here once more
        // and restarts the period from today.
        deal.SetFlags(Deal::kSuspended, true);
        deal.SetFlags(Deal::kProblemFlags, false);
        deal.SetSuspensionDate(cHBDate(today));
        return 0;
    }
    if (deal.CheckFlagsOr(Deal::kNoConnection))
        return kDealNoConnectionRemoved;
    return deal.CheckFlagsOr(Deal::kPayerCannotPay) ? kDealUnpaidRemoved : kDealOverCapacityRemoved;
}

// Each pass takes at most one of these steps, so a suspended deal needs a later pass to finish its
// recovery, and an expired one is renewed a pass after it was announced.
void cVQMNeighborsSimulator::PassActiveDeal(cIVQMNeighborDeal& deal, uint32 today)
{
    deal.SetCurrentDate(cHBDate(today));
    const uint32 suspended = DealDay(&cIVQMNeighborDeal::GetSuspensionDate, deal);
    const float suspensionDays = TuningFloat(kPropSuspensionDays, 0.0f);
    if (deal.CheckFlagsOr(Deal::kSuspended))
    {
        // Both periods count from the suspension day. Suspended on day 1000 with 30 suspension and
        // 60 recovery days, the deal starts recovering from day 1030 and is clear from day 1090.
        // The sums use int64 so that they cannot wrap as uint32 could.
        if (int64(today) >= int64(suspended) + int64(suspensionDays))
        {
            deal.SetFlags(Deal::kSuspended, false);
            deal.SetFlags(Deal::kRecovering, true);
        }
    }
    else if (deal.CheckFlagsOr(Deal::kRecovering))
    {
        const float recoveryDays = TuningFloat(kPropRecoveryDays, 0.0f);
        if (int64(today) >= int64(suspended) + int64(suspensionDays + recoveryDays))
            deal.SetFlags(Deal::kRecovering, false);
    }
    else if (deal.CheckFlagsOr(Deal::kRenewalDue))
    {
        deal.SetFlags(Deal::kRenewalDue, false);
        RenewDeal(deal, today);
    }
    else if (today >= DealDay(&cIVQMNeighborDeal::GetExpirationDate, deal))
    {
        deal.SetFlags(Deal::kRenewalDue, true);
        PostDealStatus(kDealExpired, &deal);
    }
}

void cVQMNeighborsSimulator::RenewDeal(cIVQMNeighborDeal& deal, uint32 today)
{
    const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity();
    // The buyer pays: this city for a buying deal, otherwise the neighbour. If that city cannot be
    // found, the deal is treated as unpaid.
    cIVQMRegionalCity* payer =
        Deal::IsBuyingType(deal.GetType()) ? current.operator->() : deal.GetCityOnOtherSideOfConnection();
    // Must come before the budget test, which reads the cost. A cost equal to the budget can still
    // be paid.
    deal.UpdateCost();
    if (!payer || deal.GetCost() > payer->GetBudget())
    {
        deal.SetFlags(Deal::kPayerCannotPay, true);
        return;
    }
    // The length has to be taken before the dates move. A deal from day 1000 to 4650 has a term of
    // 3650; renewed on day 4660, it runs to 8310.
    const uint32 term = DealDay(&cIVQMNeighborDeal::GetExpirationDate, deal) -
                        DealDay(&cIVQMNeighborDeal::GetStartDate, deal);
    deal.SetCurrentDate(cHBDate(today));
    deal.SetStartDate(cHBDate(today));
    deal.SetExpirationDate(cHBDate(today + term));
    PostDealStatus(kDealRenewed, &deal);
}

void cVQMNeighborsSimulator::RebuildDeals()
{
    const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity();
    if (current)
        current->UpdateLocalDeals();
    mDeals.clear();
    const uint32 today = Today();
    tCityList cities;
    GetAdjacentCities(cities, false);
    for (cIVQMRegionalCity* city : cities)
    {
        if (city == current)
            continue;
        city->UpdateLocalDeals();
        tDealList theirs;
        city->GetLocalDeals(theirs);
        for (cIVQMNeighborDeal* deal : theirs)
        {
            cIVQMNeighborDeal* made = nullptr;
            deal->Clone(&made, false);
            cJXAutoRefCount<cIVQMNeighborDeal> clone(made);
            // The clone arrives with a reference of its own, which is given back here now that the
            // smart pointer holds one.
            made->Release();
            if (!clone->GetCityOnOtherSideOfConnection())
                continue;
            cIVQMNeighborDeal* mine = clone;
            mine->SetFlags(Deal::kNotLive, false);
            // Moves the deal into this city's calendar while keeping the days between its dates.
            // With today at 100 and the deal's current day at 150, a start on day 140 becomes 90;
            // the unsigned shift wraps, but the addition wraps it back. It must be taken before
            // the current date is overwritten.
            const uint32 shift = today - DealDay(&cIVQMNeighborDeal::GetCurrentDate, *mine);
            mine->SetCurrentDate(cHBDate(today));
            for (auto [get, set] :
                 {std::pair{&cIVQMNeighborDeal::GetStartDate, &cIVQMNeighborDeal::SetStartDate},
                  std::pair{&cIVQMNeighborDeal::GetExpirationDate, &cIVQMNeighborDeal::SetExpirationDate},
                  std::pair{&cIVQMNeighborDeal::GetSuspensionDate, &cIVQMNeighborDeal::SetSuspensionDate}})
                (mine->*set)(cHBDate(DealDay(get, *mine) + shift));
            mDeals.push_back(clone);
        }
    }
    UpdateDealsInRegionalCities(true, true);
}
