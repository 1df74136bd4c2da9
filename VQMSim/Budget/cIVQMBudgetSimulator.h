#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMPercentage.h"

#include <vector>

class cIHBString;
class cIKZPropertyHolder;
class cIVQMDepartmentBudget;
class cIVQMLineItem;

// The city's treasury: the funds, which every spending component draws on,
// the departments and their budget groups, taxes, bonds, and the budget
// items that buildings carry in their properties. Money is in whole
// Crendals. Main thread only.
class cIVQMBudgetSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6772BD23;

    struct BudgetGroupInfo
    {
        uint32 groupID = 0;
        cJXString name;
        int64 totalExpenses = 0;
        int64 totalIncome = 0;
    };

    // One outstanding bond, its remaining time against today's date.
    struct LoanInfo
    {
        int32 monthsRemaining = 0; // modulo 12
        int32 yearsRemaining = 0;
        int64 principal = 0;
        int64 balance = 0;
        int64 monthlyPayment = 0;
    };

    // One entry of a property holder's budget-item arrays.
    struct BudgetItem
    {
        uint32 departmentID = 0;
        uint32 lineItemID = 0;
        uint32 purpose = 0;
        int64 monthlyCost = 0;
        int32 index = 0;
        VQMPercentage localFunding = kVQMPercentageOneHundred;
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Sets the balance without any check.
    virtual void SetTotalFunds(int64 funds) = 0;
    virtual int64 GetTotalFunds() = 0;
    // A negative amount is the other operation with its opposite; a
    // withdrawal larger than the balance is refused and changes nothing.
    virtual bool DepositFunds(int64 amount) = 0;
    virtual bool WithdrawFunds(int64 amount) = 0;
    virtual int64 GetMinAllowableFunds() = 0;

    // Year-to-date totals of the booked months, and those plus the live
    // monthly totals for the rest of the year.
    virtual int64 GetYTDIncome() = 0;
    virtual int64 GetYTDExpenses() = 0;
    virtual int64 GetEstIncome() = 0;
    virtual int64 GetEstExpenses() = 0;
    // Live sums over the ordinances, neighbour deals, departments and bonds.
    virtual int64 GetTotalMonthlyExpense() = 0;
    virtual int64 GetTotalYearlyExpense() = 0;
    virtual int64 GetTotalMonthlyIncome() = 0;
    virtual int64 GetTotalYearlyIncome() = 0;
    // Last month's tax, and the live estimate of one tax type.
    virtual int64 GetTaxIncome() = 0;
    virtual int64 GetTaxIncome(int taxType) = 0;
    virtual void SetTotalMonthlyExpense(int64 value) = 0;
    virtual void SetTotalYearlyExpense(int64 value) = 0;
    virtual void SetTotalMonthlyIncome(int64 value) = 0;
    virtual void SetTotalYearlyIncome(int64 value) = 0;
    virtual void ShowBudgetWindow() = 0;

    // The department already there is returned unchanged. No reference is
    // added by the department getters.
    virtual cIVQMDepartmentBudget* CreateDepartmentBudget(uint32 departmentID, uint32 groupID) = 0;
    virtual bool RemoveDepartmentBudget(uint32 departmentID) = 0;
    virtual cIVQMDepartmentBudget* GetDepartmentBudget(uint32 departmentID) = 0;
    // The first department, in ascending ID, whose name begins with the
    // query, without regard to case.
    virtual cIVQMDepartmentBudget* GetDepartmentBudget(const cIHBString& name) = 0;
    virtual void GetAllGroups(std::vector<BudgetGroupInfo>& groups) = 0;
    virtual void SetGroupName(uint32 groupID, cJXString& name) = 0;
    // Each department with a reference added.
    virtual void GetDepartmentBudgetsInGroup(uint32 groupID,
                                             std::vector<cIVQMDepartmentBudget*>& departments) = 0;
    // A department's notices that its amounts or its funding changed.
    virtual void NeededFundingChanged(cIVQMDepartmentBudget* department) = 0;
    virtual void FundingPercentageChanged(cIVQMDepartmentBudget* department) = 0;
    virtual int64 GetFunding(cIVQMDepartmentBudget* department) = 0;
    virtual int64 GetFunding(uint32 departmentID) = 0;

    // Tax types 0 to 11; rates in percent.
    virtual float GetTaxRate(int taxType) = 0;
    virtual void SetTaxRate(int taxType, float percent) = 0;
    virtual int64 GetWeightedAssessedTaxValue(int taxType) = 0;

    // Amounts are rounded down to whole increments of at least one; a
    // negative amount is refused.
    virtual int64 GetBondIncrement() = 0;
    virtual bool IssueBond(int64 amount) = 0;
    virtual int64 GetTotalBorrowed() = 0;
    virtual int64 GetCurrentBorrowingLimit() = 0;
    virtual int64 GetCurrentBondLimit() = 0;
    virtual int64 GetCurrentMaxOutstandingBondsLimit() = 0;
    virtual int64 GetTotalMonthlyBondPayments() = 0;
    virtual void GetAllLoans(std::vector<LoanInfo>& loans) = 0;
    virtual uint32 GetLoanTimeInMonths() = 0;
    virtual int64 GetMonthlyPaymentForLoan(int64 principal) = 0;
    virtual int64 GetFullCostOfLoan(int64 principal) = 0;

    // Budget items: five parallel array properties of a holder.
    virtual bool GetBudgetItemInfo(cIKZPropertyHolder* holder, std::vector<BudgetItem>& items) = 0;
    virtual bool GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem& item) = 0;
    virtual void ChangeBudgetItemLine(cIKZPropertyHolder* holder, int index, uint32 lineItemID) = 0;
    virtual void ChangeBudgetItemCost(cIKZPropertyHolder* holder, int index, int64 cost) = 0;
    virtual void ChangeBudgetItemLocalFunding(cIKZPropertyHolder* holder, int index,
                                              const VQMPercentage& funding) = 0;
    virtual void AddBudgetItemToBudget(cIKZPropertyHolder* holder, int index) = 0;
    virtual void RemoveBudgetItemFromBudget(cIKZPropertyHolder* holder, int index) = 0;
    // No reference added; null when the department does not exist.
    virtual cIVQMLineItem* GetLineItemFromBudgetItem(BudgetItem& item) = 0;
    virtual void CopyBudgetItemProperties(cIKZPropertyHolder* from, cIKZPropertyHolder* to) = 0;
};
