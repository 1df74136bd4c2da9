/*
 * Passes the civic department's ID to the inherited share-of-spending calculation.
 */
#include "VQMSim/Ordinances/cVQMOrdinanceTouristPromotion.h"

int64 cVQMOrdinanceTouristPromotion::GetCurrentMonthlyIncome()
{
    return ConstantPlusShareOfSpending(kCivicDepartment);
}
