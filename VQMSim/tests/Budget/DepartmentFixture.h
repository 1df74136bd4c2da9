/*
 * Gives department tests a budget held in memory and a fixture that runs one live department
 * against it. The fixture publishes its message server and budget through the WL globals, and the
 * department is created, used and shut down while both are in place. Tests put items into the
 * budget under a holder, let the department work on them, then read the changed costs, funding and
 * notice counts back from the same budget.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// A budget that keeps each holder's budget items in memory and counts the
// department's notices.
class cItemKeepingBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    using Item = cIVQMBudgetSimulator::BudgetItem;

    bool GetBudgetItemInfo(cIKZPropertyHolder* holder, std::vector<Item>& items) override
    {
        // Looks up with find, so asking about an unknown holder adds no entry. A holder without
        // items answers false and leaves the caller's vector untouched.
        const auto found = mItems.find(holder);
        if (found == mItems.end() || found->second.empty())
            return false;
        items = found->second;
        return true;
    }
    bool GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose, Item& item) override
    {
        // The first item with the purpose wins. Indexing the map gives an unknown holder an empty
        // list, so the loop ends at once and the answer is false.
        for (const Item& candidate : mItems[holder])
            if (candidate.purpose == purpose)
            {
                item = candidate;
                return true;
            }
        return false;
    }
    void ChangeBudgetItemCost(cIKZPropertyHolder* holder, int index, int64 cost) override
    {
        // An index outside the holder's list is ignored, because At answers null for it.
        if (Item* item = At(holder, index))
            item->monthlyCost = cost;
    }
    void ChangeBudgetItemLocalFunding(cIKZPropertyHolder* holder, int index,
                                      const VQMPercentage& funding) override
    {
        if (Item* item = At(holder, index))
            item->localFunding = funding;
    }
    void NeededFundingChanged(cIVQMDepartmentBudget*) override { ++mNeededFundingNotices; }
    void FundingPercentageChanged(cIVQMDepartmentBudget*) override { ++mFundingNotices; }

    // Gives the holder one more item; answers its index.
    int AddItem(cIKZPropertyHolder* holder, uint32 department, uint32 line, uint32 purpose, int64 cost,
                float localFunding = 1.0f)
    {
        std::vector<Item>& items = mItems[holder];
        // The size is taken before the push, so the stored index equals the item's position: a
        // holder's first item carries 0, and 0 is returned.
        items.push_back({department, line, purpose, cost, int32(items.size()), VQMPercentage(localFunding)});
        return int(items.size()) - 1;
    }
    Item* At(cIKZPropertyHolder* holder, int index)
    {
        // The pointer is good only until the holder's next AddItem, which may move the vector's
        // storage.
        std::vector<Item>& items = mItems[holder];
        return index >= 0 && size_t(index) < items.size() ? &items[size_t(index)] : nullptr;
    }

    // Keyed by address with no reference taken, so the test itself must keep its holders alive.
    std::map<cIKZPropertyHolder*, std::vector<Item>> mItems;
    int mNeededFundingNotices = 0;
    int mFundingNotices = 0;
};

// The count an object's references stand at.
template <class T> uint32 DepartmentRefCount(T* object)
{
    // Release answers the count left after undoing the AddRef, which is the count before the call.
    // The caller must already hold a reference.
    object->AddRef();
    return object->Release();
}

// A department as the budget makes it, posting to a fake message server 2
// and asking a budget that keeps items in memory.
class DepartmentTest : public ::testing::Test
{
protected:
    static constexpr uint32 kDepartmentID = 0xA2963983;
    static constexpr uint32 kLocalLine = 0x1001;
    static constexpr uint32 kPurpose = 3;

    void SetUp() override
    {
        WL::spMS2 = &mServer;
        WL::spBudgetSim = &mBudget;
        mDepartment = new cVQMDepartmentBudget();
        // The fixture's own reference, given back in TearDown after Shutdown and before the
        // globals are cleared.
        mDepartment->AddRef();
        mDepartment->Init();
        mDepartment->SetDepartmentID(kDepartmentID);
    }
    void TearDown() override
    {
        mDepartment->Shutdown();
        static_cast<cIVQMDepartmentBudget*>(mDepartment)->Release();
        WL::spBudgetSim = nullptr;
        WL::spMS2 = nullptr;
    }

    // A holder with one budget item of this department's local line.
    cJXAutoRefCount<cIKZPropertyHolder> FundedHolder(int64 cost, uint32 line = kLocalLine)
    {
        cJXAutoRefCount<cIKZPropertyHolder> holder(new cKZPropertyHolder());
        mBudget.AddItem(holder, kDepartmentID, line, kPurpose, cost);
        return holder;
    }
    float LocalFunding(cIKZPropertyHolder* holder)
    {
        // The holder must already have an item at index 0, as one from FundedHolder does.
        return mBudget.At(holder, 0)->localFunding.GetFraction();
    }
    float Funding() { return mDepartment->GetFundingPercentage().GetFraction(); }

    cFakeMessageServer2 mServer;
    cItemKeepingBudget mBudget;
    cVQMDepartmentBudget* mDepartment = nullptr;
};
