// The locally funded objects of a department and the passes that keep their
// own funding consistent with the department's.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"

#include <algorithm>
#include <cmath>

namespace
{
// Whole Crendals, and hundredths of a Crendal, rounded half up.
int64 RoundHalfUp(double value)
{
    // Halves move towards positive infinity for either sign: 2.5 becomes 3, and -2.5 becomes -2.
    return VQMTruncateToInt64(std::floor(value + 0.5));
}

// Works in hundredths so that the fractional part of a share survives until the final division by
// 100: 0.75 of 333 is 24975, that is 249.75 Crendals.
int64 HundredthsOf(float fraction, int64 amount)
{
    return RoundHalfUp(double(fraction) * 100.0 * double(amount));
}

// The department funding that keeps its funded amount, in hundredths, after
// that amount moves by a delta and the full cost becomes newIdeal.
float FundingAfter(float funding, int64 ideal, int64 fundedDelta, int64 newIdeal)
{
    // Hundredths divided by the whole cost give a percentage, which 0.01 turns into a fraction.
    // With funding 0.5, a full cost of 1000 and a delta of 10000, (50000 + 10000) / 1000 is 60, so
    // the result is 0.6. newIdeal must not be zero; both callers handle that case before calling.
    return float(double(VQMAddMoney(HundredthsOf(funding, ideal), fundedDelta)) / double(newIdeal) * 0.01);
}

// Adds a funded share in hundredths the way the budget window sums it: in
// float, truncated after each addition.
int64 AddFundedShare(int64 sum, float fraction, int64 cost)
{
    // A float holds every whole number only up to 16,777,216, so sums beyond about 167,772
    // Crendals can be off by a few hundredths or more.
    return VQMTruncateToInt64(float(sum) + fraction * 100.0f * float(cost));
}

// Only holders that answer to the occupant interface are announced; for others, or without a
// message server, nothing is posted.
void PostOccupantFundingChanged(cIKZPropertyHolder* holder)
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || !holder->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()))
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(cVQMDepartmentBudget::kMsgOccupantFundingChanged);
    message->SetVoid1(static_cast<cIVQMOccupant*>(occupant));
    message->SetIHBUnknown(occupant);
    server->MessagePost(message, false);
}
} // namespace

// A true result also proves that the budget simulator exists. SetLocalFundingPercent and
// SetLocalFullFunding rely on this when they use WL::spBudgetSim without testing it again.
bool cVQMDepartmentBudget::FindFundedItem(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem& item)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    return budget && mLocallyFundedObjects.contains({holder, purpose}) &&
           budget->GetBudgetItemForPurpose(holder, purpose, item);
}

void cVQMDepartmentBudget::AddLocallyFundedObject(cIKZPropertyHolder* holder, uint32 purpose)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    BudgetItem item;
    // An object without a budget item for the purpose has nothing to fund,
    // and one already funded must not have its cost counted twice.
    if (!holder || !budget || mLocallyFundedObjects.contains({holder, purpose}) ||
        !budget->GetBudgetItemForPurpose(holder, purpose, item))
        return;
    // The set stores bare pointers, so this reference belongs to the set entry.
    // RemoveLocallyFundedObject gives it back.
    holder->AddRef();
    mLocallyFundedObjects.insert({holder, purpose});
    const float funding = mFundingPercentage.GetFraction();
    if (cVQMLineItem* line = FindLine(item.lineItemID))
    {
        // On a local funding line this raises the full expenses only and leaves the current
        // expenses alone, which is why the funded share is added separately below.
        line->AddToFullExpenses(item.monthlyCost);
        // The share is truncated here, not rounded: a cost of 250 at 0.75 adds 187.
        const int64 share = VQMTruncateToInt64(double(item.monthlyCost) * double(funding));
        line->SetCurrentExpenses(std::max<int64>(0, VQMAddMoney(line->GetCurrentExpenses(), share)));
    }
    // The object starts at the department's own percentage, so its arrival calls for no change to
    // that percentage.
    budget->ChangeBudgetItemLocalFunding(holder, item.index, mFundingPercentage);
    budget->FundingPercentageChanged(this);
}

void cVQMDepartmentBudget::RemoveLocallyFundedObject(cIKZPropertyHolder* holder, uint32 purpose)
{
    const auto found = mLocallyFundedObjects.find({holder, purpose});
    if (found == mLocallyFundedObjects.end())
        return;
    // Bringing the cost to zero takes the object's amounts off its line and out of the
    // department's percentage. It must come before the erase, because FindFundedItem refuses a
    // pair that is no longer in the set and the amounts would stay behind.
    SetLocalFullFunding(holder, 0, purpose);
    mLocallyFundedObjects.erase(found);
    holder->Release();
    // With no objects and no cost left there is no share to preserve, so the department returns to
    // full funding.
    if (mLocallyFundedObjects.empty() && GetIdealMonthlyFunding() == 0)
        SetFundingPercentage(kVQMPercentageOneHundred, 0);
}

void cVQMDepartmentBudget::SetLocalFundingPercent(cIKZPropertyHolder* holder, const VQMPercentage& funding,
                                                  uint32 purpose)
{
    const float fraction = funding.GetFraction();
    BudgetItem item;
    // Written as a negated range test so that a NaN fraction, which fails every comparison, is
    // refused together with values below zero or above the maximum.
    if (!(fraction >= 0.0f && fraction <= mMaxAllowedFundingPercentage.GetFraction()) ||
        !FindFundedItem(holder, purpose, item))
        return;
    const float departmentFunding = mFundingPercentage.GetFraction();
    float newFunding = departmentFunding;
    // The item was fetched before the change, so it still carries the old fraction. For a cost of
    // 400 going from 0.5 to 0.75 the delta is 30000 - 20000 = 10000 hundredths, or 100 Crendals.
    const int64 delta = VQMSubtractMoney(HundredthsOf(fraction, item.monthlyCost),
                                         HundredthsOf(item.localFunding.GetFraction(), item.monthlyCost));
    if (delta != 0)
    {
        const int64 ideal = GetIdealMonthlyFunding();
        // The full cost is unchanged, so only the funded amount moves. With no full cost there is
        // nothing to average over, and the department takes the object's fraction directly.
        newFunding = ideal == 0 ? fraction : FundingAfter(departmentFunding, ideal, delta, ideal);
        PostOccupantFundingChanged(holder);
    }
    // The simulator must hold the new fraction first, since the recalculation below reads the
    // fractions back from it.
    WL::spBudgetSim->ChangeBudgetItemLocalFunding(holder, item.index, funding);
    RecalculateLineItemCurrentExpenses(item.lineItemID);
    if (newFunding != departmentFunding)
        SetFundingPercentage(VQMPercentage(newFunding), 0, false);
}

void cVQMDepartmentBudget::SetLocalFullFunding(cIKZPropertyHolder* holder, int64 cost, uint32 purpose)
{
    BudgetItem item;
    if (!FindFundedItem(holder, purpose, item))
        return;
    // The total and the percentage are taken before any cost changes, because the new percentage
    // is worked out from the old total plus the delta.
    const int64 ideal = GetIdealMonthlyFunding();
    const float departmentFunding = mFundingPercentage.GetFraction();
    WL::spBudgetSim->ChangeBudgetItemCost(holder, item.index, cost);
    const int64 delta = VQMSubtractMoney(cost, item.monthlyCost);
    // The object keeps its own fraction, so only that part of the cost change is funded. If a cost
    // goes from 200 to 300 at 0.75, the delta is 100 and this is 7500. A department at 0.5 of 1000
    // then moves to (50000 + 7500) / 1100, about 52.3 percent.
    const int64 localDelta = HundredthsOf(item.localFunding.GetFraction(), delta);
    const int64 newIdeal = VQMAddMoney(ideal, delta);
    const float newFunding =
        newIdeal == 0 ? 1.0f : FundingAfter(departmentFunding, ideal, localDelta, newIdeal);
    if (cVQMLineItem* line = FindLine(item.lineItemID))
    {
        line->AddToFullExpenses(delta);
        // The division drops the odd hundredths towards zero, so 7550 adds 75 and -7550 takes off
        // 75. The result is held at zero or above.
        line->SetCurrentExpenses(
            std::max<int64>(0, VQMAddMoney(line->GetCurrentExpenses(), localDelta / 100)));
    }
    SendBudgetChangeMessage(kMsgAmountsChanged, 0);
    SetFundingPercentage(VQMPercentage(newFunding), 0, false);
}

VQMPercentage cVQMDepartmentBudget::GetLocalFundingPercent(cIKZPropertyHolder* holder, uint32 purpose)
{
    // An object not funded here also yields zero, so a caller that must tell the two apart needs
    // IsLocallyFundedObjectInDepartment.
    BudgetItem item;
    return FindFundedItem(holder, purpose, item) ? item.localFunding : kVQMPercentageZero;
}

int64 cVQMDepartmentBudget::GetLocalFullFunding(cIKZPropertyHolder* holder, uint32 purpose)
{
    BudgetItem item;
    return FindFundedItem(holder, purpose, item) ? item.monthlyCost : 0;
}

bool cVQMDepartmentBudget::IsLocallyFundedObjectInDepartment(cIKZPropertyHolder* holder, uint32 purpose)
{
    return mLocallyFundedObjects.contains({holder, purpose});
}

void cVQMDepartmentBudget::GetLocallyFundedItemsByPurpose(
    uint32 purpose, std::list<cJXAutoRefCount<cIKZPropertyHolder>>& holders)
{
    // Holders are appended to whatever the list already contains. Pairs are unique in the set, so
    // one call adds a holder at most once.
    for (const auto& [holder, objectPurpose] : mLocallyFundedObjects)
        if (objectPurpose == purpose)
            holders.emplace_back(holder);
}

bool cVQMDepartmentBudget::HasLocallyFundedItemsByPurpose(uint32 purpose)
{
    return std::any_of(mLocallyFundedObjects.begin(), mLocallyFundedObjects.end(),
                       [purpose](const FundedObject& object) { return object.second == purpose; });
}

// The caller chooses the lines by seeding the map with their IDs; costs on lines absent from it
// are ignored. The sums are in hundredths, and the result is the number of items added.
int64 cVQMDepartmentBudget::SumLocalFunding(std::map<uint32, int64>& sums)
{
    int64 counted = 0;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!budget)
        return counted;
    std::vector<BudgetItem> items;
    for (const auto& [holder, purpose] : mLocallyFundedObjects)
    {
        if (!budget->GetBudgetItemInfo(holder, items))
            continue;
        // A holder can carry items of other departments, so each is matched by department as well
        // as by line.
        for (const BudgetItem& item : items)
            if (item.departmentID == mnDepartmentID)
                if (const auto sum = sums.find(item.lineItemID); sum != sums.end())
                {
                    sum->second =
                        AddFundedShare(sum->second, item.localFunding.GetFraction(), item.monthlyCost);
                    ++counted;
                }
    }
    return counted;
}

void cVQMDepartmentBudget::RecalculateLineItemCurrentExpenses(uint32 lineID)
{
    cVQMLineItem* line = FindLine(lineID);
    if (!line || !line->IsLocalFundingItem() || line->GetType() != cIVQMLineItem::kLineItemTypeFollowsFunding)
        return;
    // Seeding this one ID limits the pass to a single line.
    std::map<uint32, int64> sums{{lineID, 0}};
    SumLocalFunding(sums);
    line->SetCurrentExpenses(std::max<int64>(0, sums[lineID] / 100));
}

// Rebuilds the current expenses of the local funding lines from their objects, then moves the
// department's percentage if the total no longer agrees with it.
void cVQMDepartmentBudget::RecalculateAllLineItemCurrentExpenses()
{
    std::map<uint32, int64> sums;
    // Counts the amounts that may each carry a rounding error: every line without local funding,
    // and later every funded item summed. It sets the tolerance for the comparison at the end.
    int64 lineCount = 0;
    for (const auto& [id, line] : mLineItems)
    {
        if (!line->IsLocalFundingItem())
            ++lineCount;
        else if (line->GetType() == cIVQMLineItem::kLineItemTypeFollowsFunding)
            sums[id] = 0;
    }
    lineCount += SumLocalFunding(sums);
    // The IDs were taken from mLineItems above, so the lookup finds an existing line and never
    // inserts an empty one.
    for (const auto& [id, sum] : sums)
        mLineItems[id]->SetCurrentExpenses(std::max<int64>(0, sum / 100));

    const int64 current = GetTotalExpenses();
    const int64 full = GetIdealMonthlyFunding();
    if (full <= 0)
        return;
    const float funding = mFundingPercentage.GetFraction();
    const float actual = float(current) * 100.0f / float(full);
    const float wanted = funding * 100.0f;
    // Both limits must be passed, in percentage points and in Crendals. At funding 0.5, 11 of 20
    // is five points off but only one Crendal, so it is left alone. With ten counted amounts, 5200
    // of 10000 is 200 Crendals off against a limit of 12, and the percentage becomes 52.
    if (std::fabs(actual - wanted) > 0.5f &&
        std::fabs(double(current) - double(funding) * double(full)) > double(lineCount + 2))
    {
        const float percent =
            std::min(std::max(actual, 0.0f), mMaxAllowedFundingPercentage.GetFraction() * 100.0f);
        SetFundingPercentage(VQMPercentage(percent * 0.01f), 0, true);
    }
}
