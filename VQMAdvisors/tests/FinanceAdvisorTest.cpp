/*
 * Checks when the finance advisor publishes its figures: at city start and at the monthly Simulate
 * call, but not when a building change or a delivered self-update comes in between.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorFinance.h"
#include "VQMAdvisors/tests/DepartmentWorld.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"

namespace
{
class cCityBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return mFunds; }
    // Gives each tax type a rate of its own, so a published 0.5 or 11.5 shows that type 0 or type
    // 11 was asked for.
    float GetTaxRate(int taxType) override { return float(taxType) + 0.5f; }

    int64 mFunds = 20000;
};
} // namespace

class FinanceAdvisorTest : public DepartmentWorld
{
protected:
    void TearDown() override
    {
        DepartmentWorld::TearDown();
        WL::spBudgetSim = nullptr;
    }

    cCityBudget mBudget;
};

TEST_F(FinanceAdvisorTest, TheFiguresGoOutOnTheScheduleAndNotOnABuildingsChange)
{
    WL::spBudgetSim = &mBudget;
    cVQMAdvisorFinance* advisor = Start<cVQMAdvisorFinance>();
    ASSERT_NE(advisor, nullptr);
    DeliverTo(advisor, cVQMAdvisorBase::kMsgPostCityInit);
    EXPECT_EQ(Game("g_funds"), "20000");
    EXPECT_EQ(Game("g_tax_rate_r_low"), "0.5");
    EXPECT_EQ(Game("g_tax_rate_i_hightech"), "11.5");
    for (const char* name : {"g_income_monthly", "g_expense_monthly", "g_tax_income", "g_borrowed",
                             "g_borrowing_limit", "g_bond_payments_monthly", "g_nd_income", "g_nd_expense"})
        EXPECT_EQ(Game(name), "0") << name;
    // The funds change before the building goes, so a refresh at the wrong moment would publish
    // 100 where 20000 is still expected.
    mBudget.mFunds = 100;
    cAdvisedBuilding house;
    DeliverTo(advisor, cVQMAdvisorBase::kMsgOccupantRemoved, static_cast<cIVQMOccupant*>(&house));
    DeliverSelfUpdates(advisor);
    EXPECT_EQ(Game("g_funds"), "20000");
    advisor->Simulate(1);
    EXPECT_EQ(Game("g_funds"), "100") << "the month's update";
}
