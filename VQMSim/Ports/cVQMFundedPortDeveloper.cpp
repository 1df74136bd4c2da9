// The department, the funding and the record head that the airport and
// seaport developers share.
#include "VQMSim/Ports/cVQMFundedPortDeveloper.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"

#include <algorithm>

cVQMFundedPortDeveloper::cVQMFundedPortDeveloper(const Settings& settings, uint32 departmentName,
                                                 std::initializer_list<uint32> ownMessages)
    : cVQMPortDeveloper(settings), mDepartmentName(departmentName), mOwnMessages(ownMessages)
{
}

bool cVQMFundedPortDeveloper::Init()
{
    // A second Init must not subscribe the own messages again.
    if (IsInitialized())
        return true;
    cVQMPortDeveloper::Init();
    // The base Init comes first because it takes the budget simulator reference that the
    // department is looked up with.
    TakeDepartment();
    SubscribeOwn(true);
    return true;
}

bool cVQMFundedPortDeveloper::Shutdown()
{
    if (!IsInitialized())
        return true;
    // Unsubscribing needs the message server, which the base Shutdown lets go of.
    SubscribeOwn(false);
    const bool shut = cVQMPortDeveloper::Shutdown();
    mpDepartment = nullptr;
    return shut;
}

void cVQMFundedPortDeveloper::TakeDepartment()
{
    // Without a budget simulator there is no department, and GetFundingRatio then answers 1.
    cIVQMBudgetSimulator* budget = GetBudgetSimulator();
    if (!budget)
        return;
    const uint32 id = GetSettings().departmentID;
    // A department loaded with the city is kept as it was saved.
    mpDepartment = budget->GetDepartmentBudget(id);
    if (mpDepartment)
        return;
    mpDepartment = budget->CreateDepartmentBudget(id, kBudgetGroup);
    if (!mpDepartment)
        return;
    // Name, funding limit and line item are set up only for a department created here.
    mpDepartment->SetDepartmentName(kNameGroup, mDepartmentName);
    mpDepartment->SetMaxAllowedFundingPercentage(VQMPercentage(kMaxAllowedFunding));
    if (cIVQMLineItem* line = mpDepartment->CreateLineItem(kLineItem, false))
        line->SetDisplayFlag(kLineItemDisplayFlag, false);
}

void cVQMFundedPortDeveloper::SubscribeOwn(bool subscribe)
{
    if (cIHBMessageServer2* server = GetMessageServer())
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), mOwnMessages, subscribe);
}

bool cVQMFundedPortDeveloper::DoMessage(cIHBMessage2* message)
{
    // Own messages end here and never reach the base class; a type listed as the kind's own would
    // hide the base's handling of it.
    if (std::find(mOwnMessages.begin(), mOwnMessages.end(), message->GetType()) != mOwnMessages.end())
    {
        DoOwnMessage(message);
        return true;
    }
    return cVQMPortDeveloper::DoMessage(message);
}

cIVQMLineItem* cVQMFundedPortDeveloper::GetLineItem() const
{
    return mpDepartment ? mpDepartment->GetLineItem(kLineItem) : nullptr;
}

void cVQMFundedPortDeveloper::UpdateBudget()
{
    // The full expenses are the unscaled sum over the ports' stages. Scaled costs here would feed
    // the funding ratio back into its own divisor.
    if (cIVQMLineItem* line = GetLineItem())
        line->SetFullExpenses(GetRequiredBudget());
}

int64 cVQMFundedPortDeveloper::GetAllocatedFunding()
{
    cIVQMLineItem* line = GetLineItem();
    return line ? line->GetCurrentExpenses() : 0;
}

float cVQMFundedPortDeveloper::GetFundingRatio() const
{
    cIVQMLineItem* line = GetLineItem();
    // Catches a zero divisor too, as when the city has no ports and the required budget is 0.
    if (!line || line->GetFullExpenses() < 1)
        return 1.0f;
    // Current expenses of 600 against full expenses of 800 give 0.75; funding above the full
    // amount gives more than 1.
    return float(line->GetCurrentExpenses()) / float(line->GetFullExpenses());
}

uint32 cVQMFundedPortDeveloper::FundedCapacity(uint32 capacity) const
{
    // The cast drops the fraction: 250 trips at 0.75 make 187.5, thus 187.
    return uint32(float(capacity) * GetFundingRatio());
}

bool cVQMFundedPortDeveloper::GetFundedUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity)
{
    const bool found = GetPortUsageValues(lot, used, capacity);
    if (found)
        capacity = FundedCapacity(capacity);
    // GetPortUsageValues limits the trips to the unfunded capacity, so they are limited again
    // after scaling: 180 trips of 200 at half funding become 100 of 100. For a lot that is no port
    // both are already 0.
    used = std::min(used, capacity);
    return found;
}

int64 cVQMFundedPortDeveloper::GetFundedMaintenanceCost(cIVQMLot* lot)
{
    const cPortLot* portLot = GetPortLot(lot);
    if (!portLot)
        return 0;
    const int64 cost = portLot->GetType().GetRule(portLot->GetStage()).monthlyCost;
    // Cut to a whole amount: 1001 at 0.5 costs 500.
    return int64(float(cost) * GetFundingRatio());
}

uint32 cVQMFundedPortDeveloper::GetTotalTrips()
{
    uint32 trips = 0;
    for (const auto& portLot : GetPortLots())
        trips += GetTripsForPort(*portLot);
    return trips;
}

bool cVQMFundedPortDeveloper::Write(cIHBOStream& stream) const
{
    // The version goes ahead of the base record, and Read must take them in the same order.
    return stream.SetUint16(kRecordVersion) && cVQMPortDeveloper::Write(stream);
}

bool cVQMFundedPortDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The chain stops at the first failure, so a record of another version is refused before the
    // base reads any port.
    return stream.GetUint16(version) && version == kRecordVersion && cVQMPortDeveloper::Read(stream);
}
