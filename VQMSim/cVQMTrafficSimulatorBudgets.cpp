/*
 * Creates no budget departments and answers a request for one with a null pointer, which a caller
 * must expect.
 */
#include "VQMSim/cVQMTrafficSimulator.h"

#include "VQMSim/cIVQMDepartmentBudget.h"

void cVQMTrafficSimulator::CreateBudgetDepartments() {}

cIVQMDepartmentBudget* cVQMTrafficSimulator::MakeOrCompleteDepartment(const DepartmentSpec&,
                                                                      const VQMPercentage&)
{
    return nullptr;
}
