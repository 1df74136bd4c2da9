// Spreading a change of the department's funding over its locally funded
// objects, each up to its cap and down to nothing.
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"

#include <algorithm>
#include <cmath>

namespace
{
int64 FloorToInt64(double value)
{
    return VQMTruncateToInt64(std::floor(value));
}

int64 CeilToInt64(double value)
{
    return VQMTruncateToInt64(std::ceil(value));
}

int64 RoundToNearestHalfUp(double value)
{
    return FloorToInt64(value + 0.5);
}
} // namespace

void cVQMDepartmentBudget::DoDepartmentFundingChanged()
{
    if (mLocallyFundedObjects.empty())
        return;
    std::vector<ObjectFunding> records = CollectObjectFunding();
    int64 funded = 0, totalCost = 0;
    for (const ObjectFunding& record : records)
    {
        funded += record.nCurrent;
        totalCost += record.nCost;
    }
    const int64 target = RoundToNearestHalfUp(double(mFundingPercentage.GetFraction()) * double(totalCost));
    Distribute(records, target - funded, totalCost);
    for (const auto& [id, line] : mLineItems)
        if (line->IsLocalFundingItem())
            line->SetCurrentExpenses(0);
    ApplyObjectFunding(records);
}

std::vector<cVQMDepartmentBudget::ObjectFunding> cVQMDepartmentBudget::CollectObjectFunding()
{
    std::vector<ObjectFunding> records;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!budget)
        return records;
    const double maximum = mMaxAllowedFundingPercentage.GetFraction();
    for (const auto& [holder, purpose] : mLocallyFundedObjects)
    {
        ObjectFunding record;
        if (!budget->GetBudgetItemForPurpose(holder, purpose, record.item))
            continue;
        record.holder = holder;
        // The cost as the window's 32-bit column shows it.
        record.nCost = int32(uint32(uint64(record.item.monthlyCost)));
        record.fLocalFunding = record.item.localFunding.GetFraction();
        record.nCap = RoundToNearestHalfUp(double(record.nCost) * maximum);
        record.nCurrent = RoundToNearestHalfUp(double(record.fLocalFunding) * double(record.nCost));
        records.push_back(record);
    }
    return records;
}

void cVQMDepartmentBudget::Distribute(std::vector<ObjectFunding>& records, int64 difference, int64 totalCost)
{
    // Each pass hands out the whole difference unless a record reaches its
    // limit (or float rounding leaves a Crendal over), so two passes per
    // record are always enough; the bound only stops odd data (negative
    // costs) from going round forever.
    size_t passesLeft = 2 * records.size() + 2;
    size_t active = records.size();
    // With nothing left to share among, the difference cannot be spread.
    while (difference != 0 && active > 0 && totalCost != 0 && passesLeft-- > 0)
    {
        const float unit = float(difference) / float(totalCost);
        for (ObjectFunding& record : records)
        {
            if (record.bDone)
                continue;
            const double share = double(float(record.nCost) * unit);
            int64 step = 0;
            if (difference > 0)
            {
                step = std::min(CeilToInt64(share), difference);
                record.bDone = record.nCurrent + step > record.nCap;
                if (record.bDone)
                    step = record.nCap - record.nCurrent;
            }
            else
            {
                step = std::max(FloorToInt64(share), difference);
                record.bDone = record.nCurrent + step < 0;
                if (record.bDone)
                    step = -record.nCurrent;
            }
            if (record.bDone)
            {
                --active;
                totalCost -= record.nCost;
            }
            record.nCurrent += step;
            difference -= step;
            if (difference == 0)
                return;
        }
    }
}

void cVQMDepartmentBudget::ApplyObjectFunding(const std::vector<ObjectFunding>& records)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    for (const ObjectFunding& record : records)
    {
        // An object that costs nothing has no share to express; its own
        // funding stays as it was.
        if (record.nCost != 0)
            budget->ChangeBudgetItemLocalFunding(record.holder, record.item.index,
                                                 VQMPercentage(float(record.nCurrent) / float(record.nCost)));
        if (cVQMLineItem* line = FindLine(record.item.lineItemID))
            line->SetCurrentExpenses(
                std::max<int64>(0, VQMAddMoney(line->GetCurrentExpenses(), record.nCurrent)));
    }
}
