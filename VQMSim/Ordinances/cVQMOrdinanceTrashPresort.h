#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMSim/Ordinances/cVQMBudgetOrdinance.h"
#include "VQMSim/Ordinances/tVQMOrdinanceKind.h"

#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"

// Trash presort: available only while recycling centres have an effect;
// the monthly amount follows what the sanitation department spends, the
// constant added after the share is made whole.
class cVQMOrdinanceTrashPresort final : public tVQMOrdinanceKind<0x42BF1E18, cVQMBudgetOrdinance>
{
public:
    static constexpr uint32 kSanitationDepartment = 0x6A42A8F5;

    bool Shutdown() override;
    int64 GetCurrentMonthlyIncome() override;
    bool CheckConditions() override;

private:
    cJXAutoRefCount<cIVQMPollutionSimulator> mpPollutionSimulator;
};
