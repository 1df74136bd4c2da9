#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMPercentage.h"

#include <list>
#include <vector>

class cIHBString;
class cIKZPropertyHolder;
class cIVQMLineItem;

// One spending department of the city budget: a funding percentage, its line
// items, and the locally funded objects whose own funding it keeps consistent
// with the department-wide one.
class cIVQMDepartmentBudget : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x223E2B67;

    virtual uint32 GetDepartmentID() = 0;
    virtual void GetDepartmentName(cIHBString& name) = 0;
    virtual void SetDepartmentName(uint32 group, uint32 instance) = 0;
    virtual uint32 GetBudgetGroup() = 0;
    virtual void SetBudgetGroup(uint32 group) = 0;

    virtual bool GetIsFixedFunding() = 0;
    virtual void SetFixedFunding(bool fixed) = 0;
    virtual const VQMPercentage& GetFundingPercentage() = 0;
    // Clamped to [0, maximum]; redistributes over the locally funded objects.
    virtual void SetFundingPercentage(const VQMPercentage& funding, uint32 reason) = 0;
    virtual const VQMPercentage& GetMaxAllowedFundingPercentage() = 0;
    virtual void SetMaxAllowedFundingPercentage(const VQMPercentage& maximum) = 0;

    // Sums over the line items of full expenses, current expenses and income.
    virtual int64 GetIdealMonthlyFunding() = 0;
    virtual int64 GetTotalExpenses() = 0;
    virtual int64 GetTotalIncome() = 0;

    // The new line is owned by the department; no reference is added for the caller.
    virtual cIVQMLineItem* CreateLineItem(uint32 id, bool localFunding) = 0;
    virtual cIVQMLineItem* CreateLineItemForBuildingType(uint32 buildingType, bool localFunding) = 0;
    virtual void RemoveLineItem(uint32 id) = 0;
    // No reference added; null when absent.
    virtual cIVQMLineItem* GetLineItem(uint32 id) = 0;
    // Clears the vector, then appends every line in ascending ID with a reference added.
    virtual void GetAllLineItems(std::vector<cIVQMLineItem*>& lineItems) = 0;

    virtual void AddLocallyFundedObject(cIKZPropertyHolder* holder, uint32 purpose) = 0;
    virtual void RemoveLocallyFundedObject(cIKZPropertyHolder* holder, uint32 purpose) = 0;
    virtual void SetLocalFundingPercent(cIKZPropertyHolder* holder, const VQMPercentage& funding,
                                        uint32 purpose) = 0;
    virtual void SetLocalFullFunding(cIKZPropertyHolder* holder, int64 cost, uint32 purpose) = 0;
    virtual VQMPercentage GetLocalFundingPercent(cIKZPropertyHolder* holder, uint32 purpose) = 0;
    virtual int64 GetLocalFullFunding(cIKZPropertyHolder* holder, uint32 purpose) = 0;
    virtual bool IsLocallyFundedObjectInDepartment(cIKZPropertyHolder* holder, uint32 purpose) = 0;

    // Brings the local-funding lines up to date before the monthly booking.
    virtual void RecalculateAllLineItemCurrentExpenses() = 0;

    // The expenses booked this year.
    virtual int64 GetTotalSpending() = 0;
    virtual void SetTotalSpending(int64 spending) = 0;

    // Appends (does not clear) every holder funded for this purpose.
    virtual void GetLocallyFundedItemsByPurpose(uint32 purpose,
                                                std::list<cJXAutoRefCount<cIKZPropertyHolder>>& holders) = 0;
    virtual bool HasLocallyFundedItemsByPurpose(uint32 purpose) = 0;
};
