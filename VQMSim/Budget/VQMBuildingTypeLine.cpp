/*
 * Settles where a building's budget item books by finding its department, then a line ID, then the
 * line itself, and writes a newly chosen ID back to the budget as well as to the caller's item.
 */
#include "VQMSim/Budget/VQMBuildingTypeLine.h"

#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"

bool VQMBuildingTypeLine(cIVQMBudgetSimulator& budget, cIKZPropertyHolder* holder, uint32 buildingType,
                         cIVQMBudgetSimulator::BudgetItem& item, cIVQMLineItem*& line)
{
    line = nullptr;
    cIVQMDepartmentBudget* department = budget.GetDepartmentBudget(item.departmentID);
    if (!department)
        return false;
    if (item.lineItemID == 0)
    {
        item.lineItemID = buildingType;
        budget.ChangeBudgetItemLine(holder, item.index, item.lineItemID);
    }
    // Still zero when the building type is itself 0.
    if (item.lineItemID == 0)
        return false;
    line = department->GetLineItem(item.lineItemID);
    if (!line && (line = department->CreateLineItemForBuildingType(item.lineItemID, false)))
        line->SetDisplayFlag(2, true);
    return true;
}
