/*
 * Keeps a department's line items and funding level and reports changes to the budget simulator
 * and the message server. A new funding fraction is clamped, applied to the lines that follow the
 * department, spread over locally funded objects and then announced. The line map holds one
 * reference per line; removal always takes the line out of the map before ReleaseLine, which
 * relies on that to decide whether to cut the link back.
 */
#include "VQMSim/Budget/cVQMDepartmentBudget.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Budget/cVQMLineItem.h"

#include <algorithm>

cVQMDepartmentBudget::~cVQMDepartmentBudget()
{
    // After Shutdown both containers are already empty, so releasing again here does nothing.
    ReleaseLineItems(mLineItems);
    ReleaseFundedObjects(mLocallyFundedObjects);
}

bool cVQMDepartmentBudget::Init()
{
    mbInitialized = true;
    return true;
}

bool cVQMDepartmentBudget::Shutdown()
{
    if (mbInitialized)
    {
        mbInitialized = false;
        ReleaseLineItems(mLineItems);
        ReleaseFundedObjects(mLocallyFundedObjects);
    }
    return true;
}

void cVQMDepartmentBudget::ReleaseLineItems(LineItems& lines)
{
    // Taken out first, so that nothing a line does on its way out finds it.
    LineItems released;
    released.swap(lines);
    for (const auto& [id, line] : released)
        ReleaseLine(line);
}

void cVQMDepartmentBudget::ReleaseLine(cVQMLineItem* line)
{
    // The department dropping a line of its own also drops the line's link
    // back, unless the line is still listed (a record read again in place).
    if (line->IsAttached() && line->GetDepartment() == this && FindLine(line->GetID()) != line)
        line->Detach();
    line->Release();
}

void cVQMDepartmentBudget::ReleaseFundedObjects(FundedObjects& objects)
{
    FundedObjects released;
    released.swap(objects);
    for (const FundedObject& object : released)
        object.first->Release();
}

void cVQMDepartmentBudget::GetDepartmentName(cIHBString& name)
{
    name.Copy(mName);
}

void cVQMDepartmentBudget::SetDepartmentName(uint32 group, uint32 instance)
{
    mnNameGroup = group;
    mnNameInstance = instance;
    mName = cWLString(group, instance, false);
}

// Moves the ceiling only; the current funding stays as it is until SetFundingPercentage is next
// called.
void cVQMDepartmentBudget::SetMaxAllowedFundingPercentage(const VQMPercentage& maximum)
{
    mMaxAllowedFundingPercentage = maximum;
}

void cVQMDepartmentBudget::SetFundingPercentage(const VQMPercentage& funding, uint32 reason)
{
    SetFundingPercentage(funding, reason, true);
}

void cVQMDepartmentBudget::SetFundingPercentage(const VQMPercentage& funding, uint32 reason,
                                                bool redistribute)
{
    float fraction = funding.GetFraction();
    // A value that is not a number counts as below the range.
    if (!(fraction >= 0.0f))
        fraction = 0.0f;
    if (fraction > mMaxAllowedFundingPercentage.GetFraction())
        fraction = mMaxAllowedFundingPercentage.GetFraction();
    // Compared after clamping, so asking for 120% at a ceiling and current level of 100% changes
    // nothing and sends no message.
    if (mbFixedFunding || fraction == mFundingPercentage.GetFraction())
        return;
    mFundingPercentage.SetFraction(fraction);
    // Locally funded lines and those that keep their expenses are left out. For the rest, adding
    // 0.5 before truncating rounds to nearest: full expenses of 15 at 0.5 give 7.5, then 8.
    for (const auto& [id, line] : mLineItems)
        if (!line->IsLocalFundingItem() && line->GetType() != cIVQMLineItem::kLineItemTypeKeepsExpenses)
            line->SetCurrentExpenses(
                std::max<int64>(0, VQMTruncateToInt64(float(line->GetFullExpenses()) * fraction + 0.5f)));
    if (redistribute)
        DoDepartmentFundingChanged();
    // Sent last, so listeners see the updated lines. It goes out even when redistribute is false.
    SendBudgetChangeMessage(kMsgFundingChanged, reason);
}

int64 cVQMDepartmentBudget::GetIdealMonthlyFunding()
{
    int64 total = 0;
    for (const auto& [id, line] : mLineItems)
        total = VQMAddMoney(total, line->GetFullExpenses());
    return total;
}

int64 cVQMDepartmentBudget::GetTotalExpenses()
{
    int64 total = 0;
    for (const auto& [id, line] : mLineItems)
        total = VQMAddMoney(total, line->GetCurrentExpenses());
    return total;
}

int64 cVQMDepartmentBudget::GetTotalIncome()
{
    int64 total = 0;
    for (const auto& [id, line] : mLineItems)
        total = VQMAddMoney(total, line->GetIncome());
    return total;
}

// Replaces a line that already has this ID. The returned pointer carries no reference of its own
// and holds only while the line stays listed, unless the caller adds one.
cIVQMLineItem* cVQMDepartmentBudget::CreateLineItem(uint32 id, bool localFunding)
{
    auto* line = new cVQMLineItem();
    line->AddRef();
    line->Attach(this, id, localFunding);
    // Needed before emplace, which leaves an existing key untouched: the new line would otherwise
    // stay out of the map and its reference would never be released.
    RemoveLineItem(id);
    mLineItems.emplace(id, line);
    return line;
}

cIVQMLineItem* cVQMDepartmentBudget::CreateLineItemForBuildingType(uint32 buildingType, bool localFunding)
{
    // The building type doubles as the line ID, so GetLineItem finds the line by it and a second
    // call for the same type replaces the first.
    cIVQMLineItem* line = CreateLineItem(buildingType, localFunding);
    line->SetName(0, buildingType);
    return line;
}

void cVQMDepartmentBudget::RemoveLineItem(uint32 id)
{
    const auto found = mLineItems.find(id);
    if (found == mLineItems.end())
        return;
    cVQMLineItem* line = found->second;
    // Erased before the release so that FindLine in ReleaseLine misses it and the line is
    // detached.
    mLineItems.erase(found);
    ReleaseLine(line);
}

cIVQMLineItem* cVQMDepartmentBudget::GetLineItem(uint32 id)
{
    return FindLine(id);
}

cVQMLineItem* cVQMDepartmentBudget::FindLine(uint32 id) const
{
    const auto found = mLineItems.find(id);
    return found == mLineItems.end() ? nullptr : found->second;
}

// Lines come in ascending ID order, each with a reference the caller must release. Clearing the
// vector releases nothing, so references from an earlier call have to be given back first.
void cVQMDepartmentBudget::GetAllLineItems(std::vector<cIVQMLineItem*>& lineItems)
{
    lineItems.clear();
    for (const auto& [id, line] : mLineItems)
    {
        line->AddRef();
        lineItems.push_back(line);
    }
}

void cVQMDepartmentBudget::SendBudgetChangeMessage(uint32 type, uint32 data)
{
    if (cIVQMBudgetSimulator* budget = WL::spBudgetSim)
    {
        // The budget is called directly, before the message is posted, so its figures can be
        // brought up to date first. Other message types are just posted, and a missing budget does
        // not stop the post.
        if (type == kMsgAmountsChanged)
            budget->NeededFundingChanged(this);
        else if (type == kMsgFundingChanged)
            budget->FundingPercentageChanged(this);
    }
    PostDepartmentMessage(type, data);
}

void cVQMDepartmentBudget::PostDepartmentMessage(uint32 type, uint32 data)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // Converted to the interface before it is passed as an untyped pointer, since the address may
    // differ from this; receivers have to cast it back to the same interface.
    cIVQMDepartmentBudget* self = this;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetVoid1(self);
    message->SetIHBUnknown(self);
    message->SetData2(mnDepartmentID);
    message->SetData3(data);
    server->MessagePost(message, false);
}
