/*
 * Models a department with no funding, no line items and no locally funded objects. Setters drop
 * their values, so getters keep giving the same reply. Both percentage getters that return
 * references share one private member, while the local funding percentage is returned by value and
 * needs none.
 */
#pragma once
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"

// A department that keeps nothing, for stand-ins that answer the
// department's interface but watch only a few of its calls. QueryInterface
// and the reference count are left to the test's class.
class cNullVQMDepartmentBudget : public cIVQMDepartmentBudget
{
public:
    uint32 GetDepartmentID() override { return 0; }
    void GetDepartmentName(cIHBString&) override {}
    void SetDepartmentName(uint32, uint32) override {}
    uint32 GetBudgetGroup() override { return 0; }
    void SetBudgetGroup(uint32) override {}
    bool GetIsFixedFunding() override { return false; }
    void SetFixedFunding(bool) override {}
    // Returns a member and not a temporary, because a reference to a temporary would dangle as
    // soon as the call returned.
    const VQMPercentage& GetFundingPercentage() override { return mNoFunding; }
    void SetFundingPercentage(const VQMPercentage&, uint32) override {}
    // The very object that GetFundingPercentage returns, so the current and the maximum percentage
    // always compare as the same value in this class.
    const VQMPercentage& GetMaxAllowedFundingPercentage() override { return mNoFunding; }
    void SetMaxAllowedFundingPercentage(const VQMPercentage&) override {}
    int64 GetIdealMonthlyFunding() override { return 0; }
    int64 GetTotalExpenses() override { return 0; }
    int64 GetTotalIncome() override { return 0; }
    // Null even when creation is asked for, so code under test must check the result before using
    // the line item.
    cIVQMLineItem* CreateLineItem(uint32, bool) override { return nullptr; }
    cIVQMLineItem* CreateLineItemForBuildingType(uint32, bool) override { return nullptr; }
    void RemoveLineItem(uint32) override {}
    cIVQMLineItem* GetLineItem(uint32) override { return nullptr; }
    void GetAllLineItems(std::vector<cIVQMLineItem*>& lineItems) override { lineItems.clear(); }
    void AddLocallyFundedObject(cIKZPropertyHolder*, uint32) override {}
    void RemoveLocallyFundedObject(cIKZPropertyHolder*, uint32) override {}
    void SetLocalFundingPercent(cIKZPropertyHolder*, const VQMPercentage&, uint32) override {}
    void SetLocalFullFunding(cIKZPropertyHolder*, int64, uint32) override {}
    VQMPercentage GetLocalFundingPercent(cIKZPropertyHolder*, uint32) override { return {}; }
    int64 GetLocalFullFunding(cIKZPropertyHolder*, uint32) override { return 0; }
    bool IsLocallyFundedObjectInDepartment(cIKZPropertyHolder*, uint32) override { return false; }
    void RecalculateAllLineItemCurrentExpenses() override {}
    int64 GetTotalSpending() override { return 0; }
    void SetTotalSpending(int64) override {}
    // The list is left as passed, unlike the vector in GetAllLineItems, which is cleared.
    // References already held in it are not released.
    void GetLocallyFundedItemsByPurpose(uint32, std::list<cJXAutoRefCount<cIKZPropertyHolder>>&) override {}
    bool HasLocallyFundedItemsByPurpose(uint32) override { return false; }

private:
    // Default constructed and never changed here. It lives as long as the department, which bounds
    // how long a returned reference may be kept.
    VQMPercentage mNoFunding;
};
