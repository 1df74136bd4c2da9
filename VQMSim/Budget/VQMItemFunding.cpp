/*
 * Finds the holder's budget item for a purpose and asks its department for the percentage that
 * applies to it.
 */
#include "VQMSim/Budget/VQMItemFunding.h"

#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"

bool VQMGetItemFunding(cIVQMBudgetSimulator* budget, cIKZPropertyHolder* holder, uint32 purpose,
                       VQMPercentage& funding)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!holder || !budget || !budget->GetBudgetItemForPurpose(holder, purpose, item))
        return false;
    cIVQMDepartmentBudget* department = budget->GetDepartmentBudget(item.departmentID);
    // The result is true although funding was not written, so callers should give it a sensible
    // value beforehand.
    if (!department)
        return true;
    funding = department->IsLocallyFundedObjectInDepartment(holder, purpose)
                  ? department->GetLocalFundingPercent(holder, purpose)
                  : department->GetFundingPercentage();
    return true;
}
