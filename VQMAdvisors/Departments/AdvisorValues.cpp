/*
 * Publishes the advisors' figures through the current advisor system and makes the subjects that
 * go with them. The helpers test for the service they need, so without it nothing is published,
 * the subject comes back empty or the figure is 0.
 */
#include "VQMAdvisors/Departments/AdvisorValues.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"

namespace nsAdvisorValues
{
namespace
{
cJXAutoRefCount<cIVQMAdviceSubject> NewSubject()
{
    cJXAutoRefCount<cIVQMAdviceSubject> subject;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cIVQMAdviceSubject::kCLSID, cIVQMAdviceSubject::kIID,
                                 subject.AsPPVoidParam());
    return subject;
}
} // namespace

cIVQMAdvisorSystem* System()
{
    return cVQMAdvisorSystem::spInstance;
}

void Global(const char* name, double value)
{
    if (cIVQMAdvisorSystem* system = System())
        system->SetGlobalValue(name, value);
}

void Local(const char* name, double value, cIVQMAdviceSubject* subject)
{
    if (cIVQMAdvisorSystem* system = System())
        system->SetLocalValue(name, value, subject);
}

cJXAutoRefCount<cIVQMAdviceSubject> SubjectAt(float x, float z)
{
    cJXAutoRefCount<cIVQMAdviceSubject> subject = NewSubject();
    if (subject)
        subject->SetLocation(x, z);
    return subject;
}

cJXAutoRefCount<cIVQMAdviceSubject> SubjectOf(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMAdviceSubject> subject = NewSubject();
    if (subject)
        subject->SetObject(object);
    return subject;
}

// With a manager the whole list goes back through it. Without one, each occupant is released here,
// null entries are skipped, and the list is then cleared so that no pointer whose reference was
// given up can be used or released a second time.
void ReleaseOccupants(ilist<cIVQMOccupant*>& occupants)
{
    if (cIVQMOccupantManager* manager = WL::spOccupantManager)
    {
        manager->ReleaseOccupantList(occupants);
        return;
    }
    for (cIVQMOccupant* occupant : occupants)
        if (occupant)
            occupant->Release();
    occupants.clear();
}

double DepartmentPercent(uint32 departmentID)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    cIVQMDepartmentBudget* department = budget ? budget->GetDepartmentBudget(departmentID) : nullptr;
    // Half funding, a fraction of 0.5, comes out as 50. A missing simulator and a missing
    // department both give 0, which scripts cannot tell from a department with no funding.
    return department ? Percent(department->GetFundingPercentage().GetFraction()) : 0.0;
}
} // namespace nsAdvisorValues
