#pragma once
#include "VQMSim/Ordinances/cVQMBudgetOrdinance.h"
#include "VQMSim/Ordinances/tVQMOrdinanceKind.h"

// Tourist promotion: the monthly amount follows what the civic department
// spends, the constant added after the share is made whole.
class cVQMOrdinanceTouristPromotion final : public tVQMOrdinanceKind<0x62F6E7CF, cVQMBudgetOrdinance>
{
public:
    static constexpr uint32 kCivicDepartment = 0x8A416368;

    int64 GetCurrentMonthlyIncome() override;
};
