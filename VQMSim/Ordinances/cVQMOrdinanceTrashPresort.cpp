/*
 * Ties the ordinance to the pollution simulator, fetched at the first condition check and held
 * until Shutdown, and to what sanitation spends.
 */
#include "VQMSim/Ordinances/cVQMOrdinanceTrashPresort.h"

#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"

bool cVQMOrdinanceTrashPresort::Shutdown()
{
    mpPollutionSimulator = nullptr;
    return cVQMBudgetOrdinance::Shutdown();
}

int64 cVQMOrdinanceTrashPresort::GetCurrentMonthlyIncome()
{
    return ConstantPlusShareOfSpending(kSanitationDepartment);
}

bool cVQMOrdinanceTrashPresort::CheckConditions()
{
    if (!mpPollutionSimulator)
        mpPollutionSimulator = WL::spPollutionSim;
    // Without a simulator the ordinance is unavailable; the base's own conditions are asked last.
    return mpPollutionSimulator &&
           mpPollutionSimulator->GetRecyclingCenterEffect().GetFraction() * 100.0f > 0.0f &&
           cVQMBudgetOrdinance::CheckConditions();
}
