/*
 * Adds up the current monthly amounts of the ordinances that are on, walking the IDs of the
 * available ones and sorting each amount by its sign into income or expense.
 */
#include "VQMLib/Utility/VQMEnactedOrdinanceAmounts.h"

#include "VQMLib/Utility/VQMMoney.h"
#include "VQMSim/Ordinances/cIVQMOrdinance.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"

#include <algorithm>
#include <vector>

tVQMEnactedOrdinanceAmounts VQMEnactedOrdinanceAmounts(cIVQMOrdinanceSimulator* ordinances)
{
    tVQMEnactedOrdinanceAmounts amounts;
    if (!ordinances)
        return amounts;
    // Only an available ordinance can be on.
    std::vector<uint32> ids(ordinances->GetOrdinanceAvailableCount());
    uint32 count = uint32(ids.size());
    if (count)
        ordinances->GetOrdinanceAvailableArray(ids.data(), count);
    // The call may change count; taking the smaller value keeps the loop to IDs that the buffer
    // really holds.
    ids.resize(std::min<size_t>(count, ids.size()));
    for (const uint32 id : ids)
    {
        cIVQMOrdinance* ordinance =
            ordinances->IsOrdinanceOn(id) ? ordinances->GetOrdinanceByID(id) : nullptr;
        if (!ordinance)
            continue;
        const int64 amount = ordinance->GetCurrentMonthlyIncome();
        // Amounts of 200 and -50 end as income 200 and expense 50; subtracting the negative amount
        // makes the cost positive.
        if (amount >= 0)
            amounts.income = VQMAddMoney(amounts.income, amount);
        else
            amounts.expense = VQMSubtractMoney(amounts.expense, amount);
    }
    return amounts;
}
