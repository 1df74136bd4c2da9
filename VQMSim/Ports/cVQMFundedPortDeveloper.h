#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMSim/Ports/cVQMPortDeveloper.h"

#include <initializer_list>
#include <vector>

class cIVQMDepartmentBudget;
class cIVQMLineItem;

// A port developer whose ports are paid from one line of their own budget
// department: what the airports and seaports share. The line's funding
// scales the ports' capacities and costs.
class cVQMFundedPortDeveloper : public cVQMPortDeveloper
{
public:
    static constexpr uint32 kBudgetGroup = 0xAA369059;
    static constexpr uint32 kNameGroup = 0x6A3FF01C;
    static constexpr uint32 kLineItem = 1;
    static constexpr uint32 kLineItemDisplayFlag = 1;
    // The department may be funded up to 120 %.
    static constexpr float kMaxAllowedFunding = 1.2f;
    static constexpr uint16 kRecordVersion = 2;

    cVQMFundedPortDeveloper(const Settings& settings, uint32 departmentName,
                            std::initializer_list<uint32> ownMessages);

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    // The kind's version, then the port developer's record.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // Current over full expenses of the line; 1 without the line or while
    // it is owed less than 1.
    float GetFundingRatio() const;
    // The port's usage with its capacity scaled by the funding.
    bool GetFundedUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity);
    // The monthly cost of the port's stage scaled by the funding; 0 for a
    // lot that is no port.
    int64 GetFundedMaintenanceCost(cIVQMLot* lot);
    uint32 GetTotalTrips();
    cIVQMPortDeveloper* AsIVQMPortDeveloper() { return this; }

protected:
    void UpdateBudget() override;
    // Without the line nothing is allocated.
    int64 GetAllocatedFunding() override;
    // A message of the kind's own, subscribed at Init.
    virtual void DoOwnMessage(cIHBMessage2* message) = 0;
    uint32 FundedCapacity(uint32 capacity) const;
    cIVQMLineItem* GetLineItem() const;

private:
    void TakeDepartment();
    void SubscribeOwn(bool subscribe);

    uint32 mDepartmentName;
    std::vector<uint32> mOwnMessages;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartment;
};
