/*
 * Holds the treasury's balance and books each month's income and expenses against it. Deposits,
 * withdrawals and the monthly booking all go through StoreBalance, which keeps mnTotalFunds and
 * mnConfirmedFunds equal. DoMonthlySimulation gathers taxes, ordinances, neighbour deals,
 * departments and bonds, changes the balance once, then updates the running totals and the
 * history, and closes the year after December. The live monthly totals are added up separately on
 * request and feed the year's estimates.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Utility/VQMEnactedOrdinanceAmounts.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int64 kMaxFunds = std::numeric_limits<int64>::max();
// The one amount whose opposite does not exist.
constexpr int64 kUnpairedAmount = std::numeric_limits<int64>::min();

// A monthly total as the history's 32-bit samples take it.
int32 MonthlyHistoryValue(int64 amount)
{
    // Keeps the unsigned 32-bit pattern in a signed sample: 3,000,000,000 is stored as
    // -1,294,967,296 and must be read back as uint32. A negative total becomes 0.
    return int32(uint32(std::clamp<int64>(amount, 0, 0xFFFFFFFF)));
}

int32 FundsHistoryValue(int64 funds)
{
    // Stored in thousands and rounded toward zero, so 999 gives 0 and -1500 gives -1. Dividing
    // before clamping keeps balances up to about two trillion within range.
    return int32(std::clamp<int64>(funds / 1000, std::numeric_limits<int32>::min(),
                                   std::numeric_limits<int32>::max()));
}
} // namespace

void cVQMBudgetSimulator::StoreBalance(int64 funds)
{
    mnTotalFunds = funds;
    mnConfirmedFunds = funds;
}

void cVQMBudgetSimulator::SetTotalFunds(int64 funds)
{
    if (funds == mnTotalFunds)
        return;
    StoreBalance(funds);
    PostFundsChanged();
}

int64 cVQMBudgetSimulator::GetTotalFunds()
{
    return mnTotalFunds;
}

bool cVQMBudgetSimulator::AddFunds(uint64 amount)
{
    if (amount == 0)
        return true;
    // Never more than the int64 range; the amount itself always fits it.
    StoreBalance(VQMAddMoney(mnTotalFunds, int64(std::min<uint64>(amount, uint64(kMaxFunds)))));
    PostFundsChanged();
    return true;
}

// Takes the whole amount or nothing: with 500 in the treasury, asking for 600 returns false and
// leaves 500. The minimum allowable funds play no part here.
bool cVQMBudgetSimulator::TakeFunds(uint64 amount)
{
    if (amount == 0)
        return true;
    // Compared, never subtracted first, so that no amount can wrap past the
    // balance; a negative balance covers nothing.
    if (mnTotalFunds < 0 || amount > uint64(mnTotalFunds))
        return false;
    // The check above has shown that the amount is no larger than a non-negative int64, so the
    // cast keeps its value.
    StoreBalance(mnTotalFunds - int64(amount));
    PostFundsChanged();
    return true;
}

// A negative deposit is a withdrawal: -200 takes 200, and fails if the balance does not cover it.
bool cVQMBudgetSimulator::DepositFunds(int64 amount)
{
    // Refused before the sign is looked at, because negating this value would overflow.
    if (amount == kUnpairedAmount)
        return false;
    return amount >= 0 ? AddFunds(uint64(amount)) : TakeFunds(uint64(-amount));
}

bool cVQMBudgetSimulator::WithdrawFunds(int64 amount)
{
    if (amount == kUnpairedAmount)
        return false;
    return amount >= 0 ? TakeFunds(uint64(amount)) : AddFunds(uint64(-amount));
}

int64 cVQMBudgetSimulator::GetMinAllowableFunds()
{
    return mnMinAllowableFunds;
}

int64 cVQMBudgetSimulator::GetYTDIncome()
{
    return mnYTDIncome;
}

int64 cVQMBudgetSimulator::GetYTDExpenses()
{
    return mnYTDExpenses;
}

int32 cVQMBudgetSimulator::CurrentMonth() const
{
    int32 month = 0, year = 0;
    CurrentDate(month, year);
    return month;
}

// A month is booked when the next one begins. In March the year so far covers January and
// February, and 13 - 3 = 10 months, March to December, are still to come.
int64 cVQMBudgetSimulator::GetEstIncome()
{
    return VQMAddMoney(mnYTDIncome, VQMMultiplyMoney(GetTotalMonthlyIncome(), 13 - CurrentMonth()));
}

int64 cVQMBudgetSimulator::GetEstExpenses()
{
    return VQMAddMoney(mnYTDExpenses, VQMMultiplyMoney(GetTotalMonthlyExpense(), 13 - CurrentMonth()));
}

int64 cVQMBudgetSimulator::OrdinanceMonthlyIncome() const
{
    return mpOrdinanceSimulator ? mpOrdinanceSimulator->GetOrdinanceMonthlyIncome() : 0;
}

int64 cVQMBudgetSimulator::OrdinanceMonthlyExpense() const
{
    return mpOrdinanceSimulator ? mpOrdinanceSimulator->GetOrdinanceMonthlyExpense() : 0;
}

int64 cVQMBudgetSimulator::NeighborDealIncome() const
{
    return WL::spNeighborsSim ? WL::spNeighborsSim->GetTotalMonthlyNeighborDealIncome() : 0;
}

int64 cVQMBudgetSimulator::NeighborDealExpense() const
{
    return WL::spNeighborsSim ? WL::spNeighborsSim->GetTotalMonthlyNeighborDealExpense() : 0;
}

// The live totals take the enacted ordinances as they stand, like the
// budget window's ordinance rows: one enacted this month counts at once.
int64 cVQMBudgetSimulator::GetTotalMonthlyExpense()
{
    int64 expense =
        VQMAddMoney(VQMEnactedOrdinanceAmounts(mpOrdinanceSimulator).expense, NeighborDealExpense());
    for (const auto& [id, department] : mDepartments)
        expense = VQMAddMoney(expense, department->GetTotalExpenses());
    return VQMAddMoney(expense, GetTotalMonthlyBondPayments());
}

// Added up from present amounts on each call. It does not read mnLastMonthIncome, so a value given
// to SetTotalMonthlyIncome does not come back from here; the expense pair works the same way.
int64 cVQMBudgetSimulator::GetTotalMonthlyIncome()
{
    int64 income = 0;
    for (int type = 0; type < kTaxTypeCount; ++type)
        income = VQMAddMoney(income, GetTaxIncome(type));
    income = VQMAddMoney(
        income, VQMAddMoney(VQMEnactedOrdinanceAmounts(mpOrdinanceSimulator).income, NeighborDealIncome()));
    for (const auto& [id, department] : mDepartments)
        income = VQMAddMoney(income, department->GetTotalIncome());
    return income;
}

int64 cVQMBudgetSimulator::GetTotalYearlyExpense()
{
    return mnYearlyExpense;
}

int64 cVQMBudgetSimulator::GetTotalYearlyIncome()
{
    return mnYearlyIncome;
}

void cVQMBudgetSimulator::SetTotalMonthlyExpense(int64 value)
{
    mnLastMonthExpense = value;
}

void cVQMBudgetSimulator::SetTotalYearlyExpense(int64 value)
{
    mnYearlyExpense = value;
}

void cVQMBudgetSimulator::SetTotalMonthlyIncome(int64 value)
{
    mnLastMonthIncome = value;
}

void cVQMBudgetSimulator::SetTotalYearlyIncome(int64 value)
{
    mnYearlyIncome = value;
}

// Returns what all departments spent this month and adds it to each one's spending for the year,
// so it must run just once a month.
int64 cVQMBudgetSimulator::BookDepartmentExpenses()
{
    int64 expense = 0;
    for (const auto& [id, department] : mDepartments)
    {
        // Brings the line items up to date before the total is read; otherwise the month would be
        // booked at old amounts.
        department->RecalculateAllLineItemCurrentExpenses();
        const int64 spent = department->GetTotalExpenses();
        department->SetTotalSpending(VQMAddMoney(department->GetTotalSpending(), spent));
        expense = VQMAddMoney(expense, spent);
    }
    return expense;
}

// Starts a new year with empty running totals. The ordinance amounts by month are left alone,
// since each slot is overwritten when its month is booked again.
void cVQMBudgetSimulator::CloseYear()
{
    mnYTDOrdinanceIncome = 0;
    mnYTDExpenses = 0;
    mnYTDIncome = 0;
    mnYTDTaxIncome = 0;
    mCarriedTotals.fill(0);
    mnYTDOrdinanceExpense = 0;
    mnYTDBondPayments = 0;
    for (const auto& [id, department] : mDepartments)
        department->SetTotalSpending(0);
}

void cVQMBudgetSimulator::DoMonthlySimulation()
{
    // The month that has just ended: January books December.
    int32 month = 1, year = 0;
    CurrentDate(month, year);
    // An index from 0 to 11: in March it is 3 - 2 = 1, February, and in January it is 11. The cap
    // at 12 keeps a larger month number inside the arrays.
    const size_t booked = month <= 1 ? 11 : size_t(std::min(month, 12) - 2);

    const int64 tax = ComputeTax();
    mnYTDTaxIncome = VQMAddMoney(mnYTDTaxIncome, tax);
    mnLastMonthTaxIncome = tax;

    // Booking uses the ordinance simulator's own monthly figure, while the live totals use
    // VQMEnactedOrdinanceAmounts, so the two can differ.
    const int64 ordinanceIncome = OrdinanceMonthlyIncome();
    mOrdinanceIncomeByMonth[booked] = ordinanceIncome;
    mnYTDOrdinanceIncome = VQMAddMoney(mnYTDOrdinanceIncome, ordinanceIncome);
    int64 income = VQMAddMoney(VQMAddMoney(tax, ordinanceIncome), NeighborDealIncome());
    for (const auto& [id, department] : mDepartments)
        income = VQMAddMoney(income, department->GetTotalIncome());

    const int64 ordinanceExpense = OrdinanceMonthlyExpense();
    mOrdinanceExpenseByMonth[booked] = ordinanceExpense;
    mnYTDOrdinanceExpense = VQMAddMoney(mnYTDOrdinanceExpense, ordinanceExpense);
    int64 expense = VQMAddMoney(ordinanceExpense, NeighborDealExpense());
    expense = VQMAddMoney(expense, BookDepartmentExpenses());
    // This call also moves the bonds on by a month: balances fall and bonds that have come due
    // leave the list.
    expense = VQMAddMoney(expense, ServiceBonds());

    // Income and expenses are applied in one step, so listeners hear of one change. TakeFunds
    // would refuse an expense the balance cannot cover; this way the balance may go below zero.
    SetTotalFunds(VQMSubtractMoney(VQMAddMoney(mnTotalFunds, income), expense));
    mnYTDExpenses = VQMAddMoney(mnYTDExpenses, expense);
    mnYTDIncome = VQMAddMoney(mnYTDIncome, income);
    mnLastMonthIncome = income;
    mnLastMonthExpense = expense;

    RecordHistory(kHistoryMonthlyIncome, MonthlyHistoryValue(income));
    RecordHistory(kHistoryMonthlyExpense, MonthlyHistoryValue(expense));
    RecordHistory(kHistoryFunds, FundsHistoryValue(mnTotalFunds));
    // SetTotalFunds returns early when the balance comes out unchanged, so the confirmed amount is
    // brought level here in that case too.
    mnConfirmedFunds = mnTotalFunds;

    LogBookedMonth(month <= 1 ? year - 1 : year, booked, income, expense);
    // Comes after the booking and the log entry, so that December still counts toward the year it
    // belongs to.
    if (booked == 11)
        CloseYear();
    // A balance exactly at the minimum also counts, and the message is repeated every month the
    // balance stays there.
    if (mnTotalFunds <= mnMinAllowableFunds)
        Post(kMsgFundsBelowMinimum, false);
}
