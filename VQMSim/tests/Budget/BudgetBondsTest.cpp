/*
 * Checks how the budget issues bonds, limits them and pays them back, starting from the fixture's
 * 50000 in funds. IssueBond settles the amount and adds it to the funds; each booked month then
 * takes the loan's payment out again until the balance is gone. Tests call Start first, and those
 * that depend on dates set the clock before issuing, since the term runs from that month.
 */
#include "VQMSim/tests/Budget/BudgetFixture.h"

TEST_F(BudgetTest, BondsRoundToTheIncrementWithinTheLimits)
{
    Start();
    EXPECT_EQ(mBudget->GetMonthlyPaymentForLoan(10000), 123);
    EXPECT_EQ(mBudget->GetFullCostOfLoan(10000), 123 * 120);
    EXPECT_FALSE(mBudget->IssueBond(0));
    // Amounts are rounded down to whole thousands, but a positive one gives at least 1000: 1
    // becomes 1000 and 2500 becomes 2000. The upper limit applies after rounding, so 10001 passes
    // as 10000 while 11000 is refused.
    EXPECT_TRUE(mBudget->IssueBond(1));
    EXPECT_TRUE(mBudget->IssueBond(2500));
    EXPECT_TRUE(mBudget->IssueBond(10001));
    EXPECT_FALSE(mBudget->IssueBond(11000));
    EXPECT_EQ(mBudget->GetTotalBorrowed(), 1000 + 2000 + 10000);
    EXPECT_EQ(mBudget->GetTotalFunds(), 50000 + 13000);

    std::vector<cIVQMBudgetSimulator::LoanInfo> loans;
    mBudget->GetAllLoans(loans);
    ASSERT_EQ(loans.size(), 3u);
    EXPECT_EQ(loans[2].principal, 10000);
    EXPECT_EQ(loans[2].monthlyPayment, 123);
    EXPECT_EQ(loans[2].yearsRemaining, 10);
    EXPECT_EQ(loans[2].monthsRemaining, 0);
    EXPECT_EQ(mBudget->GetTotalMonthlyBondPayments(),
              mBudget->GetMonthlyPaymentForLoan(1000) + mBudget->GetMonthlyPaymentForLoan(2000) + 123);

    // These bring the total to 33000, well below the limit of 50000, so the refusal that follows
    // comes from the number of bonds.
    EXPECT_TRUE(mBudget->IssueBond(10000));
    EXPECT_TRUE(mBudget->IssueBond(10000));
    // Five are outstanding.
    EXPECT_FALSE(mBudget->IssueBond(1000));
}

// An amount past 32 bits is the amount asked for, not what is left of it
// when cut; so is a cost.
TEST_F(BudgetTest, BondAmountsAndCostsKeepTheirWholeWidth)
{
    Start();
    // Cut to 32 bits, the first amount would be 1000 and would be issued.
    for (const int64 amount : {(int64(1) << 32) + 1000, int64(-1000), int64(-1) << 63})
        EXPECT_FALSE(mBudget->IssueBond(amount)) << amount;
    EXPECT_EQ(mBudget->GetTotalBorrowed(), 0);
    const int64 large = 30000000000;
    EXPECT_EQ(mBudget->GetFullCostOfLoan(large), mBudget->GetMonthlyPaymentForLoan(large) * 120);
    EXPECT_GT(mBudget->GetFullCostOfLoan(large), large);
}

TEST_F(BudgetTest, BorrowingStopsAtTheLimitOfAllBonds)
{
    Start();
    for (int bond = 0; bond < 4; ++bond)
        ASSERT_TRUE(mBudget->IssueBond(10000));
    ASSERT_TRUE(mBudget->IssueBond(5000));
    EXPECT_EQ(mBudget->GetTotalBorrowed(), 45000);
    EXPECT_EQ(mBudget->GetCurrentBorrowingLimit(), 50000);
    EXPECT_FALSE(mBudget->IssueBond(10000));
    EXPECT_EQ(mBudget->GetTotalBorrowed(), 45000);
}

TEST_F(BudgetTest, AnIssuedBondAnnouncesItselfBeforeTheFunds)
{
    Start();
    ASSERT_TRUE(mBudget->IssueBond(5000));
    // The types are compared in posting order, so a swapped or additional message fails as well.
    EXPECT_EQ(PostedTypes(), (std::vector<uint32>{cVQMBudgetSimulator::kMsgBondIssued,
                                                  cVQMBudgetSimulator::kMsgFundsChanged}));
}

TEST_F(BudgetTest, ABondIsRepaidMonthlyAndItsLastPaymentSettlesIt)
{
    Start();
    mClock.mMonth = 3;
    mClock.mYear = 2004;
    ASSERT_TRUE(mBudget->IssueBond(10000));
    int64 funds = mBudget->GetTotalFunds();
    int month = 3, year = 2004;
    std::vector<cIVQMBudgetSimulator::LoanInfo> loans;
    // Every month from April 2004 up to February 2014 pays the annuity, but
    // for the last before the due date.
    for (int step = 0; step < 119; ++step)
    {
        month = month == 12 ? 1 : month + 1;
        year += month == 1;
        // Read before booking, because the payment shown now is the one the coming month takes.
        mBudget->GetAllLoans(loans);
        ASSERT_EQ(loans.size(), 1u) << month << "/" << year;
        const int64 payment = loans[0].monthlyPayment;
        EXPECT_EQ(payment, 123) << month << "/" << year;
        BookMonthBeginning(month, year);
        funds -= payment;
        EXPECT_EQ(mBudget->GetTotalFunds(), funds);
    }
    ASSERT_EQ(month, 2);
    ASSERT_EQ(year, 2014);
    mBudget->GetAllLoans(loans);
    ASSERT_EQ(loans.size(), 1u);
    EXPECT_EQ(loans[0].monthsRemaining, 1);
    EXPECT_EQ(loans[0].yearsRemaining, 0);
    // The monthly payment is a whole number, so what rounding leaves over gathers in the balance.
    // The 120th payment is therefore the balance itself and not another 123.
    EXPECT_EQ(loans[0].monthlyPayment, loans[0].balance);
    EXPECT_GT(loans[0].balance, 0);
    // Kept now, because the loan is gone from the list once the month is booked.
    const int64 last = loans[0].balance;

    mServer.mPosted.clear();
    BookMonthBeginning(3, 2014);
    EXPECT_EQ(mBudget->GetTotalFunds(), funds - last);
    mBudget->GetAllLoans(loans);
    EXPECT_TRUE(loans.empty());
    EXPECT_EQ(mBudget->GetTotalBorrowed(), 0);
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgBondPaidOff), 1u);
    EXPECT_TRUE(mBudget->IssueBond(10000));
}
