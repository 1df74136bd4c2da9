/*
 * Checks how the budget simulator reads budget items out of a property holder's parallel arrays,
 * changes them there and books them on department lines. The fixture starts the budget, fills a
 * fake exemplar with two items and makes it the default exemplar of mBuilding, so a read through
 * mBuilding falls back to the exemplar until a change writes a property to the holder itself. The
 * tests then call mBudget with a holder and an item index or purpose, and mostly read the result
 * back through Items().
 */
#include "VQMLib/Properties/cKZExemplarPropertyHolder.h"
#include "VQMSim/tests/Budget/BudgetFixture.h"

namespace
{
using BudgetItems = std::vector<cIVQMBudgetSimulator::BudgetItem>;

// An exemplar giving two budget items, the second of them without a line,
// cost or funding of its own.
void GiveBudgetItems(cIKZPropertyHolder* holder)
{
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemDepartment,
                                      std::vector<uint32>{0xA2963983, 0x28F55A9F});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemLine, std::vector<uint32>{7});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemPurpose,
                                      std::vector<uint32>{2, 5});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemCost, std::vector<int64>{300});
    // Funding is stored in percent: 50 here is read back as the fraction 0.5.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemLocalFunding,
                                      std::vector<float>{50.0f});
}
} // namespace

class BudgetItemsTest : public BudgetTest
{
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        Start();
        // The properties are a member of the fixture's exemplar, not an object of their own on the
        // heap, so this extra reference keeps the count above zero when others release theirs.
        mExemplar.mProperties.AddRef();
        GiveBudgetItems(&mExemplar.mProperties);
        mBuilding->SetDefaultExemplar(&mExemplar);
    }
    BudgetItems Items(cIKZPropertyHolder* holder)
    {
        BudgetItems items;
        EXPECT_TRUE(mBudget->GetBudgetItemInfo(holder, items));
        return items;
    }

    cFakeExemplar mExemplar;
    cJXAutoRefCount<cKZExemplarPropertyHolder> mBuilding{new cKZExemplarPropertyHolder()};
};

TEST_F(BudgetItemsTest, ItemsReadTheirArraysWithDefaultsForShortOnes)
{
    const BudgetItems items = Items(mBuilding);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].departmentID, kPolice);
    EXPECT_EQ(items[0].lineItemID, 7u);
    EXPECT_EQ(items[0].monthlyCost, 300);
    EXPECT_FLOAT_EQ(items[0].localFunding.GetFraction(), 0.5f);
    EXPECT_EQ(items[1].index, 1);
    EXPECT_EQ(items[1].lineItemID, 0u);
    EXPECT_EQ(items[1].monthlyCost, 0);
    // A missing funding reads as full, unlike a missing line or cost, which read as 0.
    EXPECT_FLOAT_EQ(items[1].localFunding.GetFraction(), 1.0f);

    cIVQMBudgetSimulator::BudgetItem item;
    // The purposes are {2, 5}, so 5 picks the second item, whose department is kFire.
    ASSERT_TRUE(mBudget->GetBudgetItemForPurpose(mBuilding, 5, item));
    EXPECT_EQ(item.departmentID, kFire);
    EXPECT_FALSE(mBudget->GetBudgetItemForPurpose(mBuilding, 9, item));
    cJXAutoRefCount<cKZPropertyHolder> none(new cKZPropertyHolder());
    BudgetItems empty;
    EXPECT_FALSE(mBudget->GetBudgetItemInfo(none, empty));
}

TEST_F(BudgetItemsTest, ChangesGoToTheHolderItselfAndLeaveTheExemplarAlone)
{
    mBudget->ChangeBudgetItemCost(mBuilding, 0, 450);
    // The cost array has one entry, so a cost for item 1 is dropped and still reads as 0 below. A
    // funding for item 1 is kept: its array grows to two, with item 0 still at 0.5. Index 5 is
    // past both items and must not make it grow further.
    mBudget->ChangeBudgetItemCost(mBuilding, 1, 999);
    mBudget->ChangeBudgetItemLine(mBuilding, 0, 8);
    mBudget->ChangeBudgetItemLocalFunding(mBuilding, 1, VQMPercentage(0.25f));
    mBudget->ChangeBudgetItemLocalFunding(mBuilding, 5, VQMPercentage(0.25f));
    const BudgetItems items = Items(mBuilding);
    EXPECT_EQ(items[0].monthlyCost, 450);
    EXPECT_EQ(items[1].monthlyCost, 0);
    EXPECT_EQ(items[0].lineItemID, 8u);
    EXPECT_FLOAT_EQ(items[0].localFunding.GetFraction(), 0.5f);
    EXPECT_FLOAT_EQ(items[1].localFunding.GetFraction(), 0.25f);
    const BudgetItems shared = Items(&mExemplar.mProperties);
    EXPECT_EQ(shared[0].monthlyCost, 300);
    EXPECT_EQ(shared[0].lineItemID, 7u);
    std::vector<float> fundings;
    cKZPropertyHelp::GetPropertyValue(mBuilding, cVQMBudgetSimulator::kPropItemLocalFunding, fundings);
    EXPECT_EQ(fundings.size(), 2u);

    // The copy has no exemplar to fall back on, so what it reads must have been written to it by
    // the call.
    cJXAutoRefCount<cKZPropertyHolder> copy(new cKZPropertyHolder());
    mBudget->CopyBudgetItemProperties(mBuilding, copy);
    const BudgetItems copied = Items(copy);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].monthlyCost, 450);
    EXPECT_FLOAT_EQ(copied[1].localFunding.GetFraction(), 0.25f);
}

TEST_F(BudgetItemsTest, ItemsAddTheirCostToLinesThatExist)
{
    cIVQMLineItem* line = Department(kPolice)->CreateLineItem(7, false);
    mBudget->AddBudgetItemToBudget(mBuilding, 0);
    EXPECT_EQ(line->GetFullExpenses(), 300);
    // No fire department, no line 0, no third item: nothing to add to.
    mBudget->AddBudgetItemToBudget(mBuilding, 1);
    mBudget->AddBudgetItemToBudget(mBuilding, 2);
    mBudget->AddBudgetItemToBudget(mBuilding, -1);
    Department(kFire);
    mBudget->AddBudgetItemToBudget(mBuilding, 1);
    // The line returns to 0 only if the calls in between added nothing to it: 300 for item 0 less
    // the same 300.
    mBudget->RemoveBudgetItemFromBudget(mBuilding, 0);
    EXPECT_EQ(line->GetFullExpenses(), 0);
    cIVQMBudgetSimulator::BudgetItem item = Items(mBuilding)[0];
    EXPECT_EQ(mBudget->GetLineItemFromBudgetItem(item), line);
    item.departmentID = 0x1234;
    EXPECT_EQ(mBudget->GetLineItemFromBudgetItem(item), nullptr);
}
