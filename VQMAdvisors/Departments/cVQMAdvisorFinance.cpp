/*
 * Publishes the city's money figures as named advisor variables through Global. update_variables
 * reads the budget and neighbour simulators through the WL accessors on each call and keeps
 * nothing between calls; a missing simulator turns its figures into 0 instead of leaving them out.
 * Init marks an update as needed, and DoMessage only hands messages to the base class.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorFinance.h"

#include "VQMAdvisors/Departments/AdvisorValues.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <utility>

using namespace nsAdvisorValues;

namespace
{
using tMoney = std::pair<const char*, int64 (cIVQMBudgetSimulator::*)()>;

// The twelve taxed groups, in the budget's tax-rate order.
constexpr const char* kTaxRateNames[] = {
    "g_tax_rate_r_low",      "g_tax_rate_r_med",   "g_tax_rate_r_high",          "g_tax_rate_cs_low",
    "g_tax_rate_cs_med",     "g_tax_rate_cs_high", "g_tax_rate_co_med",          "g_tax_rate_co_high",
    "g_tax_rate_i_resource", "g_tax_rate_i_dirty", "g_tax_rate_i_manufacturing", "g_tax_rate_i_hightech"};

// Calls each listed cIVQMBudgetSimulator getter through its member pointer. The int64 amount
// becomes a double, which is exact up to 2^53.
void PublishMoney(cIVQMBudgetSimulator* budget, std::initializer_list<tMoney> figures)
{
    for (const auto& [name, figure] : figures)
        Global(name, budget ? double((budget->*figure)()) : 0.0);
}
} // namespace

bool cVQMAdvisorFinance::Init(int32 tableIndex)
{
    mbUpdateNeeded = true;
    return cVQMAdvisorBase::Init(tableIndex);
}

bool cVQMAdvisorFinance::DoMessage(cIHBMessage2* message)
{
    // The base's own result is dropped: the answer is true whatever it returns.
    cVQMAdvisorBase::DoMessage(message);
    return true;
}

void cVQMAdvisorFinance::update_variables()
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    PublishMoney(budget, {{"g_funds", &cIVQMBudgetSimulator::GetTotalFunds},
                          {"g_income_monthly", &cIVQMBudgetSimulator::GetTotalMonthlyIncome},
                          {"g_expense_monthly", &cIVQMBudgetSimulator::GetTotalMonthlyExpense}});
    // The index serves both as tax type and as position in kTaxRateNames, so the bound, the
    // table's length and its order must change together: type 3 goes out as g_tax_rate_cs_low.
    for (int taxType = 0; taxType < 12; ++taxType)
        Global(kTaxRateNames[taxType], budget ? budget->GetTaxRate(taxType) : 0.0f);
    PublishMoney(budget, {{"g_tax_income", &cIVQMBudgetSimulator::GetTaxIncome},
                          {"g_borrowed", &cIVQMBudgetSimulator::GetTotalBorrowed},
                          {"g_borrowing_limit", &cIVQMBudgetSimulator::GetCurrentBorrowingLimit},
                          {"g_bond_payments_monthly", &cIVQMBudgetSimulator::GetTotalMonthlyBondPayments}});
    cIVQMNeighborsSimulator* neighbours = WL::spNeighborsSim;
    Global("g_nd_income", neighbours ? double(neighbours->GetTotalMonthlyNeighborDealIncome()) : 0.0);
    Global("g_nd_expense", neighbours ? double(neighbours->GetTotalMonthlyNeighborDealExpense()) : 0.0);
}

uint32 cVQMAdvisorFinance::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorFinance()
{
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisorFinance);
}
