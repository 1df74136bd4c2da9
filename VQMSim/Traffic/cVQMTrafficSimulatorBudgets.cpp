#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"

void cVQMTrafficSimulator::CreateBudgetDepartments()
{
    mpRoadsBudget = MakeOrCompleteDepartment(kRoadsDepartmentSpec, mTuning.mRoadsMaxFunding);
    mpMassTransitBudget =
        MakeOrCompleteDepartment(kMassTransitDepartmentSpec, mTuning.mMassTransitMaxFunding);
}

cIVQMDepartmentBudget* cVQMTrafficSimulator::MakeOrCompleteDepartment(const DepartmentSpec& spec,
                                                                      const VQMPercentage& maxFunding)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!budget)
        return nullptr;
    const bool isNew = budget->GetDepartmentBudget(spec.id) == nullptr;
    cIVQMDepartmentBudget* department = budget->CreateDepartmentBudget(spec.id, kBudgetGroup);
    if (!department)
        return nullptr;
    department->SetDepartmentName(kBudgetStringGroup, spec.nameInstance);
    department->SetMaxAllowedFundingPercentage(maxFunding);
    // A new department starts with the first items; one from an older city
    // gains the later ones it lacks.
    for (uint32 id = isNew ? 1 : kLineItemsOfNewDepartment + 1; id <= spec.lineItems.size(); ++id)
    {
        if (department->GetLineItem(id))
            continue;
        const LineItemSpec& item = spec.lineItems[id - 1];
        cIVQMLineItem* line = department->CreateLineItem(id, false);
        line->SetName(kBudgetStringGroup, item.nameInstance);
        if (item.type != 0)
            line->SetType(cIVQMLineItem::LineItemType(item.type));
    }
    return department;
}
