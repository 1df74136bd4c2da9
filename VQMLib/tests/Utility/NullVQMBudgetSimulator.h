/*
 * Serves a budget frozen at zero: setters are dropped, getters return 0, and requests to move
 * money or issue bonds are refused. Nothing written through one call can be read back through
 * another. The list getters for groups, departments and loans empty the caller's vector, whereas
 * the budget item queries return false and leave their output alone. A derived class that needs
 * memory must add its own fields and override both the setter and the getter.
 */
#pragma once
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

// A budget that keeps nothing, for stand-ins that answer the budget's
// interface but watch only a few of its calls.
class cNullVQMBudgetSimulator : public cIVQMBudgetSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The amount is discarded: after SetTotalFunds(500), GetTotalFunds still returns 0.
    void SetTotalFunds(int64) override {}
    int64 GetTotalFunds() override { return 0; }
    // Deposits are refused just as withdrawals are, so code under test that checks the result
    // takes its failure path in both directions.
    bool DepositFunds(int64) override { return false; }
    bool WithdrawFunds(int64) override { return false; }
    int64 GetMinAllowableFunds() override { return 0; }
    int64 GetYTDIncome() override { return 0; }
    int64 GetYTDExpenses() override { return 0; }
    int64 GetEstIncome() override { return 0; }
    int64 GetEstExpenses() override { return 0; }
    int64 GetTotalMonthlyExpense() override { return 0; }
    int64 GetTotalYearlyExpense() override { return 0; }
    int64 GetTotalMonthlyIncome() override { return 0; }
    int64 GetTotalYearlyIncome() override { return 0; }
    int64 GetTaxIncome() override { return 0; }
    // Overriding only one GetTaxIncome in a derived class hides the other from calls made through
    // that derived type. Calls through the interface still reach both.
    int64 GetTaxIncome(int) override { return 0; }
    void SetTotalMonthlyExpense(int64) override {}
    void SetTotalYearlyExpense(int64) override {}
    void SetTotalMonthlyIncome(int64) override {}
    void SetTotalYearlyIncome(int64) override {}
    void ShowBudgetWindow() override {}
    // Creation yields null, as do the lookups below, so code run against this budget has to cope
    // with having no department.
    cIVQMDepartmentBudget* CreateDepartmentBudget(uint32, uint32) override { return nullptr; }
    bool RemoveDepartmentBudget(uint32) override { return false; }
    cIVQMDepartmentBudget* GetDepartmentBudget(uint32) override { return nullptr; }
    cIVQMDepartmentBudget* GetDepartmentBudget(const cIHBString&) override { return nullptr; }
    // Clearing matters when a caller reuses its vector: three groups left from an earlier query
    // become none, not three stale ones.
    void GetAllGroups(std::vector<BudgetGroupInfo>& groups) override { groups.clear(); }
    void SetGroupName(uint32, cJXString&) override {}
    void GetDepartmentBudgetsInGroup(uint32, std::vector<cIVQMDepartmentBudget*>& departments) override
    {
        departments.clear();
    }
    void NeededFundingChanged(cIVQMDepartmentBudget*) override {}
    void FundingPercentageChanged(cIVQMDepartmentBudget*) override {}
    int64 GetFunding(cIVQMDepartmentBudget*) override { return 0; }
    int64 GetFunding(uint32) override { return 0; }
    float GetTaxRate(int) override { return 0.0f; }
    void SetTaxRate(int, float) override {}
    int64 GetWeightedAssessedTaxValue(int) override { return 0; }
    int64 GetBondIncrement() override { return 0; }
    bool IssueBond(int64) override { return false; }
    int64 GetTotalBorrowed() override { return 0; }
    int64 GetCurrentBorrowingLimit() override { return 0; }
    int64 GetCurrentBondLimit() override { return 0; }
    int64 GetCurrentMaxOutstandingBondsLimit() override { return 0; }
    int64 GetTotalMonthlyBondPayments() override { return 0; }
    void GetAllLoans(std::vector<LoanInfo>& loans) override { loans.clear(); }
    uint32 GetLoanTimeInMonths() override { return 0; }
    int64 GetMonthlyPaymentForLoan(int64) override { return 0; }
    int64 GetFullCostOfLoan(int64) override { return 0; }
    // The vector is not cleared on this path, so its old entries survive and only the false result
    // says there is nothing to read.
    bool GetBudgetItemInfo(cIKZPropertyHolder*, std::vector<BudgetItem>&) override { return false; }
    bool GetBudgetItemForPurpose(cIKZPropertyHolder*, uint32, BudgetItem&) override { return false; }
    void ChangeBudgetItemLine(cIKZPropertyHolder*, int, uint32) override {}
    void ChangeBudgetItemCost(cIKZPropertyHolder*, int, int64) override {}
    void ChangeBudgetItemLocalFunding(cIKZPropertyHolder*, int, const VQMPercentage&) override {}
    void AddBudgetItemToBudget(cIKZPropertyHolder*, int) override {}
    void RemoveBudgetItemFromBudget(cIKZPropertyHolder*, int) override {}
    cIVQMLineItem* GetLineItemFromBudgetItem(BudgetItem&) override { return nullptr; }
    void CopyBudgetItemProperties(cIKZPropertyHolder*, cIKZPropertyHolder*) override {}
};
