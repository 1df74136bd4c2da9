/*
 * Checks one department budget on its own, against a budget that counts its notices and keeps the
 * items given to it. Plain lines take their current expenses from their full expenses and the
 * department's funding. A local line takes them from its funded objects, whose cost and own
 * funding lie in budget items held by mBudget. Control runs both ways: SetFundingPercentage()
 * spreads a new funding over the objects, while SetLocalFundingPercent() and the recalculation
 * work the department's funding out from them.
 */
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMSim/tests/Budget/DepartmentFixture.h"

#include <cmath>
#include <limits>

namespace
{
using Department = DepartmentTest;

TEST_F(Department, FundingIsClampedToItsRangeAndPostedWithTheReason)
{
    const struct
    {
        float asked, stored;
    } cases[] = {{1.2f, 1.0f}, {-0.1f, 0.0f}, {std::nanf(""), 0.0f}, {0.6f, 0.6f}};
    for (const auto& test : cases)
    {
        // Moves the funding away from the asked value first, since an unchanged funding posts
        // nothing; the message of this step is then dropped.
        mDepartment->SetFundingPercentage(VQMPercentage(0.3f), 0);
        mServer.mPosted.clear();
        mDepartment->SetFundingPercentage(VQMPercentage(test.asked), 7);
        EXPECT_EQ(Funding(), test.stored) << test.asked;
        const auto posted = mServer.Posted(cVQMDepartmentBudget::kMsgFundingChanged);
        ASSERT_EQ(posted.size(), 1u) << test.asked;
        EXPECT_EQ(posted[0]->GetData2(), kDepartmentID);
        EXPECT_EQ(posted[0]->GetData3(), 7u);
        EXPECT_EQ(posted[0]->GetIHBUnknown(), static_cast<cIVQMDepartmentBudget*>(mDepartment));
    }
    // Two changes in each of four cases, the step to 0.3 included.
    EXPECT_EQ(mBudget.mFundingNotices, 8);
}

TEST_F(Department, AnUnchangedOrFixedFundingChangesNothingAndPostsNothing)
{
    mDepartment->SetFundingPercentage(VQMPercentage(0.6f), 0);
    mServer.mPosted.clear();
    // Neither the same value again nor, once the funding is fixed, a new one has an effect.
    mDepartment->SetFundingPercentage(VQMPercentage(0.6f), 0);
    mDepartment->SetFixedFunding(true);
    mDepartment->SetFundingPercentage(VQMPercentage(0.2f), 0);
    EXPECT_EQ(Funding(), 0.6f);
    EXPECT_TRUE(mServer.mPosted.empty());
}

TEST_F(Department, LinesFollowTheFundingUnlessTheyAreLocalOrKeepTheirExpenses)
{
    cIVQMLineItem* follows = mDepartment->CreateLineItem(1, false);
    cIVQMLineItem* keeps = mDepartment->CreateLineItem(2, false);
    keeps->SetType(cIVQMLineItem::kLineItemTypeKeepsExpenses);
    cIVQMLineItem* local = mDepartment->CreateLineItem(3, true);
    for (cIVQMLineItem* line : {follows, keeps, local})
        line->SetFullExpenses(1000);
    mDepartment->SetFundingPercentage(VQMPercentage(0.75f), 0);
    EXPECT_EQ(follows->GetCurrentExpenses(), 750);
    EXPECT_EQ(keeps->GetCurrentExpenses(), 1000);
    // A local line gets its current expenses from its funded objects. It has none, so it stays at
    // 0 despite its full 1000.
    EXPECT_EQ(local->GetCurrentExpenses(), 0);
    // Full expenses become 2000, and 2000 x 0.75 = 1500. The ideal funding is then 2000 + 1000 +
    // 1000 = 4000 and the total 1500 + 1000 + 0 = 2500.
    follows->AddToFullExpenses(1000);
    EXPECT_EQ(follows->GetCurrentExpenses(), 1500);
    EXPECT_EQ(mDepartment->GetIdealMonthlyFunding(), 4000);
    EXPECT_EQ(mDepartment->GetTotalExpenses(), 2500);
}

TEST_F(Department, IncomeIsNeverSetBelowZeroAndEveryAmountChangeIsPosted)
{
    cIVQMLineItem* line = mDepartment->CreateLineItem(1, false);
    line->SetIncome(-5);
    EXPECT_EQ(line->GetIncome(), 0);
    line->SetIncome(40);
    line->AddToIncome(-50);
    EXPECT_EQ(line->GetIncome(), -10) << "adding is not clamped";
    EXPECT_EQ(mDepartment->GetTotalIncome(), -10);
    const auto posted = mServer.Posted(cVQMDepartmentBudget::kMsgAmountsChanged);
    // One message each for -5, 40 and -50: the first is posted although its amount is clamped to
    // 0.
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0]->GetData2(), kDepartmentID);
    EXPECT_EQ(posted[0]->GetData3(), 0u);
    EXPECT_EQ(mBudget.mNeededFundingNotices, 3);
}

TEST_F(Department, AmountsStopAtTheEndsOfTheRange)
{
    constexpr int64 kLargest = std::numeric_limits<int64>::max();
    cIVQMLineItem* first = mDepartment->CreateLineItem(1, false);
    cIVQMLineItem* second = mDepartment->CreateLineItem(2, false);
    for (cIVQMLineItem* line : {first, second})
    {
        // Each line alone is at the limit, so the department's sums would overflow if they were
        // not stopped there.
        line->SetFullExpenses(kLargest);
        line->SetIncome(kLargest);
    }
    first->AddToFullExpenses(1);
    first->AddToIncome(1);
    EXPECT_EQ(first->GetFullExpenses(), kLargest);
    EXPECT_EQ(first->GetIncome(), kLargest);
    EXPECT_EQ(mDepartment->GetIdealMonthlyFunding(), kLargest);
    EXPECT_EQ(mDepartment->GetTotalExpenses(), kLargest);
    EXPECT_EQ(mDepartment->GetTotalIncome(), kLargest);
}

TEST_F(Department, LinesAreKeptByIDAndAReplacedOrRemovedLineLeavesTheDepartment)
{
    // Created out of order, so the list below shows that lines come back sorted by ID.
    for (uint32 id : {3u, 1u, 2u})
        mDepartment->CreateLineItem(id, false);
    cIVQMLineItem* replaced = mDepartment->GetLineItem(2);
    // Keeps the line alive past its replacement, so it can still be used after the department has
    // let it go.
    replaced->AddRef();
    cIVQMLineItem* replacement = mDepartment->CreateLineItem(2, true);
    EXPECT_NE(replacement, replaced);
    // A local line starts with 5, flags 1 and 4. Clearing 4 leaves 1, and setting 2 gives 3.
    EXPECT_EQ(replacement->GetDisplayFlags(), 5u);
    replacement->SetDisplayFlag(4, false);
    replacement->SetDisplayFlag(2, true);
    EXPECT_EQ(replacement->GetDisplayFlags(), 3u);

    std::vector<cIVQMLineItem*> lines;
    mDepartment->GetAllLineItems(lines);
    ASSERT_EQ(lines.size(), 3u);
    for (uint32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(lines[i]->GetID(), i + 1);
        EXPECT_EQ(lines[i]->Release(), 1u) << "one reference for the caller";
    }

    mServer.mPosted.clear();
    replaced->SetFullExpenses(100);
    EXPECT_TRUE(mServer.mPosted.empty()) << "a line let go no longer speaks for the department";
    EXPECT_EQ(replaced->Release(), 0u);
    mDepartment->RemoveLineItem(9);
    mDepartment->RemoveLineItem(1);
    EXPECT_EQ(mDepartment->GetLineItem(1), nullptr);
}

TEST_F(Department, AFundedObjectJoinsItsLineAtTheDepartmentsFunding)
{
    mDepartment->CreateLineItem(kLocalLine, true);
    mDepartment->SetFundingPercentage(VQMPercentage(0.5f), 0);
    auto holder = FundedHolder(300);
    mDepartment->AddLocallyFundedObject(holder, kPurpose);
    // The second call must not count the cost again or take another reference: the two references
    // are the test's own and the department's.
    mDepartment->AddLocallyFundedObject(holder, kPurpose);
    EXPECT_EQ(DepartmentRefCount<cIKZPropertyHolder>(holder), 2u);
    EXPECT_TRUE(mDepartment->IsLocallyFundedObjectInDepartment(holder, kPurpose));
    // An object is kept together with its purpose; under another purpose it is not found.
    EXPECT_FALSE(mDepartment->IsLocallyFundedObjectInDepartment(holder, kPurpose + 1));
    EXPECT_EQ(mDepartment->GetLineItem(kLocalLine)->GetFullExpenses(), 300) << "counted once";
    EXPECT_EQ(mDepartment->GetLineItem(kLocalLine)->GetCurrentExpenses(), 150);
    EXPECT_EQ(mDepartment->GetLocalFundingPercent(holder, kPurpose).GetFraction(), 0.5f);
    EXPECT_EQ(mDepartment->GetLocalFullFunding(holder, kPurpose), 300);
    EXPECT_EQ(mDepartment->GetLocalFullFunding(holder, kPurpose + 1), 0);

    std::list<cJXAutoRefCount<cIKZPropertyHolder>> holders;
    mDepartment->GetLocallyFundedItemsByPurpose(kPurpose, holders);
    // The call adds to the list and does not empty it, so the holder from the first call is still
    // there.
    mDepartment->GetLocallyFundedItemsByPurpose(kPurpose + 1, holders);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders.front().operator->(), holder.operator->());
    EXPECT_TRUE(mDepartment->HasLocallyFundedItemsByPurpose(kPurpose));
    EXPECT_FALSE(mDepartment->HasLocallyFundedItemsByPurpose(kPurpose + 1));

    auto bare = FundedHolder(0);
    // Takes away the item that would give the object its line and cost, so the department does not
    // take it in.
    mBudget.mItems.clear();
    mDepartment->AddLocallyFundedObject(bare, kPurpose);
    EXPECT_FALSE(mDepartment->IsLocallyFundedObjectInDepartment(bare, kPurpose)) << "no budget item";
}

TEST_F(Department, LoweringTheFundingCutsEachObjectByItsShareOfTheCost)
{
    mDepartment->CreateLineItem(kLocalLine, true);
    auto small = FundedHolder(100);
    auto large = FundedHolder(300);
    mDepartment->AddLocallyFundedObject(small, kPurpose);
    mDepartment->AddLocallyFundedObject(large, kPurpose);
    // The full cost is 400 and the target 200, so 200 have to go: 50 from the small object and 150
    // from the large one, which leaves both at half.
    mDepartment->SetFundingPercentage(VQMPercentage(0.5f), 0);
    EXPECT_EQ(LocalFunding(small), 0.5f);
    EXPECT_EQ(LocalFunding(large), 0.5f);
    EXPECT_EQ(mDepartment->GetLineItem(kLocalLine)->GetCurrentExpenses(), 200);
}

TEST_F(Department, RaisingTheFundingFillsTheObjectsBelowTheirCapInASecondPass)
{
    mDepartment->CreateLineItem(kLocalLine, true);
    auto lower = FundedHolder(100);
    auto full = FundedHolder(100);
    mDepartment->AddLocallyFundedObject(lower, kPurpose);
    mDepartment->AddLocallyFundedObject(full, kPurpose);
    // The objects now cost 90 + 100 out of 200, which is 0.95.
    mDepartment->SetLocalFundingPercent(lower, VQMPercentage(0.9f), kPurpose);
    EXPECT_FLOAT_EQ(Funding(), 0.95f) << "the department follows its object";
    EXPECT_EQ(LocalFunding(full), 1.0f) << "without redistributing";

    // 10 more are needed to reach 200. The full object can take no share of them, so a second pass
    // gives what is left to the other one.
    mDepartment->SetFundingPercentage(VQMPercentage(1.0f), 0);
    EXPECT_EQ(LocalFunding(lower), 1.0f);
    EXPECT_EQ(LocalFunding(full), 1.0f);
    EXPECT_EQ(mDepartment->GetLineItem(kLocalLine)->GetCurrentExpenses(), 200);
}

TEST_F(Department, AnObjectsOwnFundingOutsideTheRangeIsRefused)
{
    mDepartment->CreateLineItem(kLocalLine, true);
    auto holder = FundedHolder(100);
    mDepartment->AddLocallyFundedObject(holder, kPurpose);
    // The department's own funding is clamped, an object's is not. The -0.1 and the NaN tell the
    // two apart, as clamping them would leave 0.
    for (float refused : {1.2f, -0.1f, std::nanf("")})
        mDepartment->SetLocalFundingPercent(holder, VQMPercentage(refused), kPurpose);
    EXPECT_EQ(LocalFunding(holder), 1.0f);
    EXPECT_EQ(Funding(), 1.0f);
}

TEST_F(Department, RemovingTheLastFundedObjectRestoresFullFunding)
{
    mDepartment->CreateLineItem(kLocalLine, true);
    auto holder = FundedHolder(100);
    mDepartment->AddLocallyFundedObject(holder, kPurpose);
    mDepartment->SetFundingPercentage(VQMPercentage(0.5f), 0);
    mDepartment->RemoveLocallyFundedObject(holder, kPurpose);
    // The second removal finds nothing and must not release the holder again.
    mDepartment->RemoveLocallyFundedObject(holder, kPurpose);
    EXPECT_EQ(Funding(), 1.0f);
    EXPECT_EQ(mDepartment->GetIdealMonthlyFunding(), 0);
    EXPECT_EQ(mBudget.At(holder, 0)->monthlyCost, 0);
    EXPECT_EQ(DepartmentRefCount<cIKZPropertyHolder>(holder), 1u);
}

TEST_F(Department, ObjectsOfNoCostOrOfAMissingLineAreSkippedByEveryPass)
{
    mDepartment->CreateLineItem(kLocalLine, true);
    auto free1 = FundedHolder(0);
    auto free2 = FundedHolder(0);
    auto lineless = FundedHolder(100, 0x9999);
    for (auto* holder : {free1.operator->(), free2.operator->(), lineless.operator->()})
        mDepartment->AddLocallyFundedObject(holder, kPurpose);
    mDepartment->SetFundingPercentage(VQMPercentage(0.5f), 0);
    EXPECT_EQ(LocalFunding(free1), 1.0f) << "nothing to share, so no share is set";
    EXPECT_EQ(LocalFunding(lineless), 0.5f);
    // The object names a line that the department does not have, so these calls must pass without
    // touching the line that exists.
    mDepartment->SetLocalFullFunding(lineless, 300, kPurpose);
    mDepartment->RecalculateAllLineItemCurrentExpenses();
    mDepartment->RemoveLocallyFundedObject(lineless, kPurpose);
    EXPECT_EQ(mDepartment->GetLineItem(kLocalLine)->GetCurrentExpenses(), 0);
}

TEST_F(Department, ADistributionThatRunsOutOfCostsToShareAmongEndsThere)
{
    // Both caps round down to 0 while the target rounds up to 1, so after
    // one pass only the object of no cost is left and 1 Crendal is unshared.
    mDepartment->CreateLineItem(kLocalLine, true);
    // A cap of 0.4 on a cost of 1 is 0.4, rounded to 0; the target is 0.4 x 2 = 0.8, rounded to 1.
    mDepartment->SetMaxAllowedFundingPercentage(VQMPercentage(0.4f));
    auto first = FundedHolder(1);
    auto second = FundedHolder(1);
    auto free = FundedHolder(0);
    for (auto* holder : {first.operator->(), second.operator->(), free.operator->()})
    {
        mDepartment->AddLocallyFundedObject(holder, kPurpose);
        // Set in the item directly, so the objects start at 0 and the call below has to raise
        // them.
        mBudget.At(holder, 0)->localFunding = kVQMPercentageZero;
    }
    mDepartment->SetFundingPercentage(VQMPercentage(0.4f), 0);
    EXPECT_EQ(Funding(), 0.4f);
    EXPECT_EQ(LocalFunding(first), 0.0f);
    EXPECT_EQ(LocalFunding(second), 0.0f);
}

TEST_F(Department, TheMonthlyRecalculationFollowsTheObjectsOwnFunding)
{
    mDepartment->CreateLineItem(kLocalLine, true);
    auto first = FundedHolder(100);
    auto second = FundedHolder(100);
    mDepartment->AddLocallyFundedObject(first, kPurpose);
    mDepartment->AddLocallyFundedObject(second, kPurpose);
    // Changes the items without telling the department, which learns of it in the recalculation:
    // 50 + 50 = 100 of 200, so its funding becomes 0.5.
    for (auto* holder : {first.operator->(), second.operator->()})
        mBudget.At(holder, 0)->localFunding = VQMPercentage(0.5f);
    mDepartment->RecalculateAllLineItemCurrentExpenses();
    EXPECT_EQ(mDepartment->GetLineItem(kLocalLine)->GetCurrentExpenses(), 100);
    EXPECT_FLOAT_EQ(Funding(), 0.5f);
    EXPECT_EQ(LocalFunding(first), 0.5f);
}

TEST_F(Department, AnOccupantWhoseFundingIsSetHearsOfIt)
{
    mDepartment->CreateLineItem(kLocalLine, true);
    // The department gets the occupant as a property holder, while the message carries its
    // occupant interface, so the pointer to compare with is queried below.
    cJXAutoRefCount<cIKZPropertyHolder> occupant(new cVQMOccupant());
    mBudget.AddItem(occupant, kDepartmentID, kLocalLine, kPurpose, 100);
    mDepartment->AddLocallyFundedObject(occupant, kPurpose);
    mDepartment->SetLocalFundingPercent(occupant, VQMPercentage(0.5f), kPurpose);
    const auto posted = mServer.Posted(cVQMDepartmentBudget::kMsgOccupantFundingChanged);
    ASSERT_EQ(posted.size(), 1u);
    cJXAutoRefCount<cIVQMOccupant> expected;
    occupant->QueryInterface(cIVQMOccupant::kIID, expected.AsPPVoidParam());
    EXPECT_EQ(posted[0]->GetIHBUnknown(), static_cast<cIVQMOccupant*>(expected));
    EXPECT_EQ(Funding(), 0.5f);
    EXPECT_EQ(mDepartment->GetLineItem(kLocalLine)->GetCurrentExpenses(), 50);
}

TEST(DepartmentLifetime, ADepartmentReleasedWithoutShutdownLetsGoOfItsLinesAndObjects)
{
    cItemKeepingBudget budget;
    WL::spBudgetSim = &budget;
    cJXAutoRefCount<cIKZPropertyHolder> holder(new cKZPropertyHolder());
    budget.AddItem(holder, 1, 1, 0, 100);
    // Declared outside the block so that the line outlives its department.
    cJXAutoRefCount<cIVQMLineItem> kept;
    {
        auto* department = new cVQMDepartmentBudget();
        // The count starts at 0, so this makes it 1 and the release below destroys the department.
        department->AddRef();
        department->SetDepartmentID(1);
        department->CreateLineItem(2, false);
        kept = department->CreateLineItem(1, true);
        department->AddLocallyFundedObject(holder, 0);
        EXPECT_EQ(static_cast<cIVQMDepartmentBudget*>(department)->Release(), 0u);
    }
    // The test's own reference is left, so the department has given back the one it took for the
    // object.
    EXPECT_EQ(DepartmentRefCount<cIKZPropertyHolder>(holder), 1u);
    kept->SetFullExpenses(5) /* must not reach the department that is gone */;
    EXPECT_EQ(kept->GetFullExpenses(), 5);
    // The budget lives on the stack, so the global pointer to it must not outlast the test.
    WL::spBudgetSim = nullptr;
}
} // namespace
