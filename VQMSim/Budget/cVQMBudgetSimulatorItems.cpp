/*
 * Reads and changes the budget items a building carries in its properties, and applies their costs
 * to department line items. An item is spread over parallel arrays for department, line, purpose,
 * cost and local funding, and one index picks the same item in each. GetBudgetItemInfo gathers
 * these into BudgetItem records, and the Change methods write an altered array back to the holder.
 * Those methods do not touch the line's expenses, so an item already counted should be removed
 * from the budget before its line or cost changes and added again afterwards.
 */
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"

namespace
{
constexpr float kDefaultLocalFundingPercent = 100.0f;

// The other arrays may be shorter than the department array, so a missing entry gives the fallback
// instead of reading past the end.
template <class T> T EntryOr(const std::vector<T>& values, size_t index, T fallback)
{
    return index < values.size() ? values[index] : fallback;
}

void SetArray(cIHBVariant& to, const std::vector<uint32>& values)
{
    to.RefUint32(values.data(), uint32(values.size()));
}
void SetArray(cIHBVariant& to, const std::vector<int64>& values)
{
    to.RefSint64(values.data(), uint32(values.size()));
}
void SetArray(cIHBVariant& to, const std::vector<float>& values)
{
    to.RefFloat32(values.data(), uint32(values.size()));
}

// Stores the array in a new property of the holder itself, so that its own
// value hides the one its exemplar gives every building of the kind.
template <class T> void AddOwnArray(cIKZPropertyHolder* holder, uint32 id, const std::vector<T>& values)
{
    // The local reference holds the new property while it is filled and handed to the holder, and
    // is released on return.
    cJXAutoRefCount<cIKZProperty> property(new cKZProperty(id));
    SetArray(*property->GetPropertyValue(), values);
    holder->AddProperty(property, false);
}

// Replaces one entry of a holder's budget-item array; an index outside the
// array changes nothing.
template <class T> void ChangeArrayEntry(cIKZPropertyHolder* holder, uint32 id, int index, T value)
{
    std::vector<T> values;
    if (!holder || index < 0 || !cKZPropertyHelp::GetPropertyValue(holder, id, values) ||
        size_t(index) >= values.size())
        return;
    // The array is rewritten as a whole because the holder stores it as one value. The other
    // entries keep what was read, even if that came from the exemplar.
    values[size_t(index)] = value;
    AddOwnArray(holder, id, values);
}
// Adds an existing item's cost, or takes it away, from the full expenses of
// its line, when its department and line exist.
void AddItemCostToLine(cIVQMBudgetSimulator& budget, cIKZPropertyHolder* holder, int index, bool remove)
{
    std::vector<cIVQMBudgetSimulator::BudgetItem> items;
    if (index < 0 || !budget.GetBudgetItemInfo(holder, items) || size_t(index) >= items.size())
        return;
    cIVQMBudgetSimulator::BudgetItem& item = items[size_t(index)];
    // Removal adds the opposite amount: a cost of 1200 goes in as -1200. The line is looked up by
    // the IDs the item carries now.
    if (cIVQMLineItem* line = budget.GetLineItemFromBudgetItem(item))
        line->AddToFullExpenses(remove ? VQMSubtractMoney(0, item.monthlyCost) : item.monthlyCost);
}
} // namespace

// The department array alone decides how many items there are. Returns false and leaves the output
// as it was when there is no holder or that array is missing or empty.
bool cVQMBudgetSimulator::GetBudgetItemInfo(cIKZPropertyHolder* holder, std::vector<BudgetItem>& items)
{
    std::vector<uint32> departments;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropItemDepartment, departments) ||
        departments.empty())
        return false;
    std::vector<uint32> lines, purposes;
    std::vector<int64> costs;
    std::vector<float> fundings;
    cKZPropertyHelp::GetPropertyValue(holder, kPropItemLine, lines);
    cKZPropertyHelp::GetPropertyValue(holder, kPropItemPurpose, purposes);
    cKZPropertyHelp::GetPropertyValue(holder, kPropItemCost, costs);
    cKZPropertyHelp::GetPropertyValue(holder, kPropItemLocalFunding, fundings);
    items.resize(departments.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        BudgetItem& item = items[i];
        item.departmentID = departments[i];
        item.lineItemID = EntryOr<uint32>(lines, i, 0);
        item.purpose = EntryOr<uint32>(purposes, i, 0);
        item.monthlyCost = EntryOr<int64>(costs, i, 0);
        item.index = int32(i);
        item.localFunding = VQMPercentage::FromPercent(EntryOr(fundings, i, kDefaultLocalFundingPercent));
    }
    return true;
}

// The first item with the purpose wins, in array order. When none matches, the output item is left
// untouched.
bool cVQMBudgetSimulator::GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose,
                                                  BudgetItem& item)
{
    std::vector<BudgetItem> items;
    if (!GetBudgetItemInfo(holder, items))
        return false;
    for (const BudgetItem& candidate : items)
        if (candidate.purpose == purpose)
        {
            item = candidate;
            return true;
        }
    return false;
}

void cVQMBudgetSimulator::ChangeBudgetItemLine(cIKZPropertyHolder* holder, int index, uint32 lineItemID)
{
    ChangeArrayEntry(holder, kPropItemLine, index, lineItemID);
}

void cVQMBudgetSimulator::ChangeBudgetItemCost(cIKZPropertyHolder* holder, int index, int64 cost)
{
    ChangeArrayEntry(holder, kPropItemCost, index, cost);
}

// Unlike the line and cost changes, this works on a holder that has no funding array yet, because
// a missing entry is normal there. The department array tells whether the item exists.
void cVQMBudgetSimulator::ChangeBudgetItemLocalFunding(cIKZPropertyHolder* holder, int index,
                                                       const VQMPercentage& funding)
{
    // Only items that exist: the funding array grows with them, not past them.
    std::vector<uint32> departments;
    if (!holder || index < 0 ||
        !cKZPropertyHelp::GetPropertyValue(holder, kPropItemDepartment, departments) ||
        size_t(index) >= departments.size())
        return;
    std::vector<float> fundings;
    cKZPropertyHelp::GetPropertyValue(holder, kPropItemLocalFunding, fundings);
    if (size_t(index) >= fundings.size())
        fundings.resize(size_t(index) + 1, 0.0f);
    // The property holds percent, so a fraction of 0.5 is stored as 50. GetBudgetItemInfo turns it
    // back with FromPercent.
    fundings[size_t(index)] = funding.GetFraction() * 100.0f;
    AddOwnArray(holder, kPropItemLocalFunding, fundings);
}

// Null when the city has no such department; otherwise whatever the department answers for the
// line ID. Callers must check the result.
cIVQMLineItem* cVQMBudgetSimulator::GetLineItemFromBudgetItem(BudgetItem& item)
{
    cIVQMDepartmentBudget* department = GetDepartmentBudget(item.departmentID);
    return department ? department->GetLineItem(item.lineItemID) : nullptr;
}

void cVQMBudgetSimulator::AddBudgetItemToBudget(cIKZPropertyHolder* holder, int index)
{
    AddItemCostToLine(*this, holder, index, false);
}

void cVQMBudgetSimulator::RemoveBudgetItemFromBudget(cIKZPropertyHolder* holder, int index)
{
    AddItemCostToLine(*this, holder, index, true);
}

// Copies the properties only; the lines' expenses stay as they were until AddBudgetItemToBudget is
// called for the target's items.
void cVQMBudgetSimulator::CopyBudgetItemProperties(cIKZPropertyHolder* from, cIKZPropertyHolder* to)
{
    if (!from || !to)
        return;
    // A property the source lacks is skipped, so the target keeps any value it already has for it.
    for (uint32 id :
         {kPropItemDepartment, kPropItemLine, kPropItemPurpose, kPropItemCost, kPropItemLocalFunding})
        if (cIKZProperty* property = from->GetProperty(id))
            to->CopyAddProperty(property, false);
}
