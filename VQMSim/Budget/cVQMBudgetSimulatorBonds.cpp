/*
 * Issues bonds within the borrowing limits, reports what is owed on them and works out each
 * month's payments. IssueBond appends to mBonds and pays the principal into the treasury;
 * ServiceBonds later walks the same list, reduces the balances and drops the bonds that have come
 * due. mnBondCount and mnTotalBorrowed run alongside the list, so code that adds or removes a bond
 * must change them too. The date behind due dates and remaining time comes from CurrentDate.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>

// Leaves both arguments untouched when there is no simulator, so callers must set usable defaults
// first.
void cVQMBudgetSimulator::CurrentDate(int32& month, int32& year) const
{
    cIVQMSimulator* simulator = mpCity ? mpCity->GetSimulator() : WL::spSimulator;
    if (!simulator)
        return;
    int dateMonth = month, dateYear = year;
    simulator->GetSimDate(&dateYear, &dateMonth, nullptr, nullptr, nullptr);
    month = dateMonth;
    year = dateYear;
}

void cVQMBudgetSimulator::RemainingTime(const Bond& bond, int32 month, int32 year, int32& months,
                                        int32& years)
{
    // The remainder of a negative number is negative in C++, hence the added 12. Due in month 2 of
    // year 5, seen from month 11 of year 4: -9 becomes 3 months, and the year difference of 1
    // drops to 0.
    months = ((bond.dueMonth - month) % 12 + 12) % 12;
    years = bond.dueYear - year - (bond.dueMonth < month ? 1 : 0);
}

int64 cVQMBudgetSimulator::GetBondIncrement()
{
    return mnBondIncrement;
}

int64 cVQMBudgetSimulator::GetTotalBorrowed()
{
    return mnTotalBorrowed;
}

int64 cVQMBudgetSimulator::GetCurrentBorrowingLimit()
{
    return VQMMultiplyMoney(mnMaxOutstandingBonds, mnBondLimit);
}

int64 cVQMBudgetSimulator::GetCurrentBondLimit()
{
    return mnBondLimit;
}

int64 cVQMBudgetSimulator::GetCurrentMaxOutstandingBondsLimit()
{
    return mnMaxOutstandingBonds;
}

uint32 cVQMBudgetSimulator::GetLoanTimeInMonths()
{
    return mnLoanTimeInMonths;
}

int64 cVQMBudgetSimulator::GetTotalMonthlyBondPayments()
{
    int64 total = 0;
    for (const Bond& bond : mBonds)
        total = VQMAddMoney(total, bond.monthlyPayment);
    return total;
}

int64 cVQMBudgetSimulator::GetMonthlyPaymentForLoan(int64 principal)
{
    // An annuity; tuning without interest or without a term has a plainer one.
    if (mnLoanTimeInMonths == 0)
        return principal;
    const double rate = double(mfBondInterestRate) / 12.0;
    // A zero rate would make the annuity below divide zero by zero.
    if (rate == 0.0)
        return principal / int64(mnLoanTimeInMonths);
    // At a yearly rate of 0.12 over 12 months, a principal of 1000 gives 10 / 0.11255, about 88.8,
    // which is cut to 88.
    return VQMTruncateToInt64(double(principal) * rate /
                              (1.0 - std::pow(1.0 + rate, -double(mnLoanTimeInMonths))));
}

int64 cVQMBudgetSimulator::GetFullCostOfLoan(int64 principal)
{
    return VQMMultiplyMoney(GetMonthlyPaymentForLoan(principal), int64(mnLoanTimeInMonths));
}

bool cVQMBudgetSimulator::IssueBond(int64 amount)
{
    if (amount <= 0 || mnBondCount >= mnMaxOutstandingBonds)
        return false;
    // Keeps the division below from dividing by zero when the increment is not set.
    const int64 increment = std::max<int64>(mnBondIncrement, 1);
    // Rounds down to whole increments: with an increment of 500, 1250 becomes 1000. An amount of
    // 300 becomes 0 and is lifted to one increment, so the limits are checked against the rounded
    // principal, not the amount asked for.
    int64 principal = amount / increment * increment;
    if (principal == 0)
        principal = increment;
    if (principal > mnBondLimit || VQMAddMoney(mnTotalBorrowed, principal) > GetCurrentBorrowingLimit())
        return false;

    int32 month = 1, year = 0;
    CurrentDate(month, year);
    Bond bond;
    bond.dueYear = year + int32(mnLoanTimeInMonths / 12);
    bond.dueMonth = month + int32(mnLoanTimeInMonths % 12);
    // A term of 27 months from month 10 adds 2 years and 3 months; month 13 then becomes month 1
    // of one year later.
    if (bond.dueMonth > 12)
    {
        bond.dueMonth -= 12;
        bond.dueYear += 1;
    }
    bond.principal = principal;
    bond.fullCost = GetFullCostOfLoan(principal);
    bond.costRemaining = bond.fullCost;
    bond.monthlyPayment = GetMonthlyPaymentForLoan(principal);
    bond.balance = principal;
    ++mnBondCount;
    mBonds.push_back(bond);
    Post(kMsgBondIssued, true);
    mnTotalBorrowed = VQMAddMoney(mnTotalBorrowed, principal);
    DepositFunds(principal);
    return true;
}

void cVQMBudgetSimulator::GetAllLoans(std::vector<LoanInfo>& loans)
{
    loans.clear();
    int32 month = 1, year = 0;
    CurrentDate(month, year);
    for (const Bond& bond : mBonds)
    {
        LoanInfo loan;
        RemainingTime(bond, month, year, loan.monthsRemaining, loan.yearsRemaining);
        loan.principal = bond.principal;
        loan.balance = bond.balance;
        loan.monthlyPayment = bond.monthlyPayment;
        loans.push_back(loan);
    }
}

// Returns the sum due but takes nothing from the treasury; DoMonthlySimulation subtracts it with
// the other expenses.
int64 cVQMBudgetSimulator::ServiceBonds()
{
    int32 month = 1, year = 0;
    CurrentDate(month, year);
    const float monthlyRate = mfBondInterestRate / 12.0f;
    int64 paid = 0;
    for (auto bond = mBonds.begin(); bond != mBonds.end();)
    {
        const int64 payment = bond->monthlyPayment;
        mnYTDBondPayments = VQMAddMoney(mnYTDBondPayments, payment);
        bond->costRemaining = VQMSubtractMoney(bond->costRemaining, payment);
        bond->paidSoFar = VQMAddMoney(bond->paidSoFar, payment);
        paid = VQMAddMoney(paid, payment);
        int32 months = 0, years = 0;
        // Checked after this month's payment is booked, so a remaining time of zero means that
        // payment was the last.
        RemainingTime(*bond, month, year, months, years);
        // A bond loaded past its due date is settled as one due now.
        if (years < 0 || (years == 0 && months == 0))
        {
            // The borrowed total falls only here, by the whole principal. Until then a partly
            // repaid bond uses up as much of the borrowing limit as on its first day.
            mnTotalBorrowed = VQMSubtractMoney(mnTotalBorrowed, bond->principal);
            bond = mBonds.erase(bond);
            --mnBondCount;
            Post(kMsgBondPaidOff, true);
            continue;
        }
        const int64 interest = VQMTruncateToInt64(double(monthlyRate * float(bond->balance)));
        // At 1% a month, a balance of 1000 with a payment of 88 gains 10 and falls to 922.
        bond->balance = VQMSubtractMoney(VQMAddMoney(bond->balance, interest), payment);
        // The last payment settles whatever is left.
        if (years == 0 && months == 1)
            bond->monthlyPayment = bond->balance;
        ++bond;
    }
    return paid;
}
