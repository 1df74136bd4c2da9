#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDepartmentBudget.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMSim/Budget/cIVQMLineItem.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>

// A line item that keeps what the test gives it.
class cFakeLineItem : public cUncounted<cIVQMLineItem>
{
public:
    cFakeLineItem(uint32 id, LineItemType type, int64 amount, const char* name = "item")
        : mID(id), mType(type), mName(name)
    {
        (type == kLineItemTypeKeepsExpenses ? mIncome : mExpenses) = amount;
    }
    uint32 GetID() override { return mID; }
    LineItemType GetType() override { return mType; }
    void SetType(LineItemType type) override { mType = type; }
    void GetName(cJXString& name) override { name = mName; }
    void SetName(uint32, uint32) override {}
    int64 GetSecondaryInfoField() override { return mSecondary; }
    void SetSecondaryInfoField(int64 value) override { mSecondary = value; }
    int64 GetFullExpenses() override { return mExpenses; }
    int64 GetCurrentExpenses() override { return mExpenses; }
    void SetFullExpenses(int64 expenses) override { mExpenses = expenses; }
    void AddToFullExpenses(int64 delta) override { mExpenses += delta; }
    int64 GetIncome() override { return mIncome; }
    void SetIncome(int64 income) override { mIncome = income; }
    void AddToIncome(int64 delta) override { mIncome += delta; }
    uint32 GetDisplayFlags() override { return mFlags; }
    void SetDisplayFlag(uint32 bits, bool on) override { mFlags = on ? mFlags | bits : mFlags & ~bits; }
    bool IsLocalFundingItem() override { return false; }

    uint32 mID;
    LineItemType mType;
    cJXString mName;
    int64 mIncome = 0;
    int64 mExpenses = 0;
    int64 mSecondary = 0;
    uint32 mFlags = 1;
};

// A department with line items, funding and the buildings it funds one by
// one under one purpose.
class cFakeDepartment : public cUncounted<cNullVQMDepartmentBudget>
{
public:
    cFakeDepartment(uint32 id, const char* name) : mID(id), mName(name) {}
    uint32 GetDepartmentID() override { return mID; }
    void GetDepartmentName(cIHBString& name) override { name = mName; }
    bool GetIsFixedFunding() override { return mbFixed; }
    const VQMPercentage& GetFundingPercentage() override { return mFunding; }
    void SetFundingPercentage(const VQMPercentage& funding, uint32) override
    {
        mFunding = funding;
        ++mFundingChanges;
    }
    const VQMPercentage& GetMaxAllowedFundingPercentage() override { return mMaximum; }
    int64 GetIdealMonthlyFunding() override { return mIdeal; }
    int64 GetTotalExpenses() override { return mExpenses; }
    int64 GetTotalIncome() override { return mIncome; }
    void GetAllLineItems(std::vector<cIVQMLineItem*>& lineItems) override
    {
        lineItems.clear();
        for (auto& item : mItems)
            lineItems.push_back(item.get());
    }
    void GetLocallyFundedItemsByPurpose(uint32 purpose,
                                        std::list<cJXAutoRefCount<cIKZPropertyHolder>>& holders) override
    {
        if (purpose == mPurpose)
            for (cIKZPropertyHolder* holder : mBuildings)
                holders.emplace_back(holder);
    }
    bool HasLocallyFundedItemsByPurpose(uint32 purpose) override
    {
        return purpose == mPurpose && !mBuildings.empty();
    }
    cFakeLineItem& Add(uint32 id, cIVQMLineItem::LineItemType type, int64 amount)
    {
        return *mItems.emplace_back(std::make_unique<cFakeLineItem>(id, type, amount));
    }

    uint32 mID;
    cJXString mName;
    bool mbFixed = false;
    VQMPercentage mFunding{1.0f};
    VQMPercentage mMaximum{1.5f};
    int64 mIdeal = 100;
    int64 mExpenses = 0;
    int64 mIncome = 0;
    int mFundingChanges = 0;
    std::vector<std::unique_ptr<cFakeLineItem>> mItems;
    uint32 mPurpose = 0;
    std::vector<cIKZPropertyHolder*> mBuildings;
};

// The treasury: funds, monthly and yearly totals, tax rates and incomes,
// groups of departments.
class cFakeBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return mFunds; }
    int64 GetTotalMonthlyIncome() override { return mIncome; }
    int64 GetTotalMonthlyExpense() override { return mExpense; }
    int64 GetYTDIncome() override { return mYTDIncome; }
    int64 GetYTDExpenses() override { return mYTDExpenses; }
    int64 GetEstIncome() override { return mYTDIncome + mIncome * mMonthsLeft; }
    int64 GetEstExpenses() override { return mYTDExpenses + mExpense * mMonthsLeft; }
    int64 GetTaxIncome(int type) override { return type >= 0 && type < 12 ? mTaxIncome[size_t(type)] : 0; }
    float GetTaxRate(int type) override { return type >= 0 && type < 12 ? mTaxRates[size_t(type)] : 0.0f; }
    void SetTaxRate(int type, float percent) override
    {
        if (type >= 0 && type < 12)
            mTaxRates[size_t(type)] = percent;
    }
    int64 GetWeightedAssessedTaxValue(int type) override
    {
        return type >= 0 && type < 12 ? mAssessed[size_t(type)] : 0;
    }
    void SetTotalMonthlyIncome(int64) override { ++mTotalsStored; }
    void SetTotalYearlyIncome(int64) override { ++mTotalsStored; }
    void SetTotalMonthlyExpense(int64) override { ++mTotalsStored; }
    void SetTotalYearlyExpense(int64) override { ++mTotalsStored; }
    void GetAllGroups(std::vector<BudgetGroupInfo>& groups) override { groups = mGroups; }
    void GetDepartmentBudgetsInGroup(uint32 group, std::vector<cIVQMDepartmentBudget*>& departments) override
    {
        departments.clear();
        for (cFakeDepartment* department : mInGroup[group])
            departments.push_back(department);
    }
    cIVQMDepartmentBudget* GetDepartmentBudget(uint32 id) override
    {
        for (auto& [group, departments] : mInGroup)
            for (cFakeDepartment* department : departments)
                if (department->mID == id)
                    return department;
        return nullptr;
    }
    bool GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem&) override
    {
        return mItemsForPurpose.count({holder, purpose}) != 0;
    }
    // Bonds: a loan of the whole term costs 120 % of its amount; a bond
    // above the single-bond limit is refused.
    int64 GetBondIncrement() override { return mBondIncrement; }
    bool IssueBond(int64 amount) override
    {
        mIssued.push_back(amount);
        if (!mAcceptBonds || amount > mBondLimit)
            return false;
        mBorrowed += amount;
        mLoans.push_back(LoanInfo{0, 10, amount, amount, GetMonthlyPaymentForLoan(amount)});
        return true;
    }
    int64 GetTotalBorrowed() override { return mBorrowed; }
    int64 GetCurrentBorrowingLimit() override { return mBorrowingLimit; }
    int64 GetCurrentBondLimit() override { return mBondLimit; }
    int64 GetCurrentMaxOutstandingBondsLimit() override { return mMaxBonds; }
    void GetAllLoans(std::vector<LoanInfo>& loans) override { loans = mLoans; }
    uint32 GetLoanTimeInMonths() override { return mLoanMonths; }
    int64 GetMonthlyPaymentForLoan(int64 principal) override
    {
        return mLoanMonths ? principal * 12 / 10 / mLoanMonths : 0;
    }
    int64 GetFullCostOfLoan(int64 principal) override { return principal * 12 / 10; }

    cFakeDepartment& AddDepartment(uint32 group, uint32 id, const char* name = "department")
    {
        if (std::none_of(mGroups.begin(), mGroups.end(),
                         [group](const BudgetGroupInfo& info) { return info.groupID == group; }))
            mGroups.push_back(BudgetGroupInfo{group, cJXString("group"), 0, 0});
        cFakeDepartment& department = *mDepartments.emplace_back(std::make_unique<cFakeDepartment>(id, name));
        mInGroup[group].push_back(&department);
        return department;
    }

    int64 mFunds = 0;
    int64 mIncome = 0;
    int64 mExpense = 0;
    // The months booked this year, and how many are still to come.
    int64 mYTDIncome = 0;
    int64 mYTDExpenses = 0;
    int64 mMonthsLeft = 12;
    std::array<int64, 12> mTaxIncome{};
    std::array<float, 12> mTaxRates{};
    std::array<int64, 12> mAssessed{};
    int mTotalsStored = 0;
    std::vector<BudgetGroupInfo> mGroups;
    std::deque<std::unique_ptr<cFakeDepartment>> mDepartments;
    std::map<uint32, std::vector<cFakeDepartment*>> mInGroup;
    std::set<std::pair<cIKZPropertyHolder*, uint32>> mItemsForPurpose;
    int64 mBondIncrement = 500;
    int64 mBorrowed = 0;
    int64 mBorrowingLimit = 10000;
    int64 mBondLimit = 5000;
    int64 mMaxBonds = 10;
    uint32 mLoanMonths = 120;
    bool mAcceptBonds = true;
    std::vector<LoanInfo> mLoans;
    std::vector<int64> mIssued;
};

class cBudgetPanelCity : public cFakeCity
{
public:
    cIVQMBudgetSimulator* GetBudgetSimulator() const override { return mpBudget; }
    cIVQMHistoryWarehouse* GetHistoryWarehouse() const override { return mpHistory; }
    cIVQMBudgetSimulator* mpBudget = nullptr;
    cIVQMHistoryWarehouse* mpHistory = nullptr;
};

// A funded building: its properties and its occupant, owned by the test.
class cFakeBuilding : public cKZPropertyHolder, public cFakeOccupant
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMOccupant::kIID)
        {
            *out = static_cast<cIVQMOccupant*>(this);
            return true;
        }
        return cKZPropertyHolder::QueryInterface(iid, out);
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIKZPropertyHolder* Holder() { return this; }
};

// Fire stations with a cost, a funding fraction and an efficiency each.
class cFakeFireSim : public cUncounted<cNullVQMFireProtectionSimulator>
{
public:
    struct Station
    {
        int32 cost = 100;
        float funding = 1.0f;
        float efficiency = 1.0f;
    };
    bool GetStationFunding(cIVQMOccupant* station, int32* cost, VQMPercentage* funding) override
    {
        const Station& values = mStations[station];
        *cost = values.cost;
        *funding = VQMPercentage(values.funding);
        return true;
    }
    bool SetStationFunding(cIVQMOccupant* station, const VQMPercentage& funding) override
    {
        mStations[station].funding = funding.GetFraction();
        return true;
    }
    float GetStationEfficiency(cIVQMOccupant* station) override { return mStations[station].efficiency; }
    std::map<cIVQMOccupant*, Station> mStations;
};

// Schools with their staff and vehicle funding.
class cFakeResidentialSim : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    bool GetSchoolQueryData(cIVQMOccupant* building, tQueryData& data) override
    {
        data = mSchools[building];
        return true;
    }
    void SetOccupantFundingPercentages(cIVQMOccupant* building, const VQMPercentage& staff,
                                       const VQMPercentage& vehicle, bool) override
    {
        mSchools[building].staffLocalFunding = staff.GetFraction();
        mSchools[building].vehicleLocalFunding = vehicle.GetFraction();
        ++mWrites;
    }
    std::map<cIVQMOccupant*, tQueryData> mSchools;
    int mWrites = 0;
};
