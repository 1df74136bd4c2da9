/*
 * Lets tests create the advisors' classes by class ID, as the running game would. A director lists
 * each class ID with the function that makes its objects, and the first call adds that director to
 * the process's own director.
 */
#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Advice/cVQMRewardAdvice.h"
#include "VQMAdvisors/Departments/cVQMAdviceNeghborDeal.h"
#include "VQMAdvisors/Departments/cVQMAdvisorCityPlanning.h"
#include "VQMAdvisors/Departments/cVQMAdvisorFinance.h"
#include "VQMAdvisors/Departments/cVQMAdvisorHQ.h"
#include "VQMAdvisors/Departments/cVQMAdvisorSafety.h"
#include "VQMAdvisors/Departments/cVQMAdvisorTraffic.h"
#include "VQMAdvisors/Departments/cVQMAdvisorUtility.h"
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"
#include "VQMAdvisors/System/cVQMAdvisorBase.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialSystem.h"

// Makes the advisors' classes known to the process's class registry once.
inline void RegisterAdvisorClasses()
{
    // Local to the function, so that the director can be made nowhere else.
    class cAdvisorClassesDirector : public cJXCOMDllDirector
    {
    public:
        cAdvisorClassesDirector()
        {
            // Each ID must stand beside the creator of its own class; a wrong pair would still
            // compile and hand out another kind of object.
            AddCls(cVQMAdvisor::kCLSID, &ZADID_CreatecVQMAdvisor);
            AddCls(cVQMAdvisorBase::kCLSID, &ZADID_CreatecVQMAdvisorBase);
            AddCls(cVQMAdvice::kCLSID, &ZADID_CreatecVQMAdvice);
            AddCls(cVQMRewardAdvice::kCLSID, &ZADID_CreatecVQMRewardAdvice);
            AddCls(cIVQMAdviceSubject::kCLSID, &ZADID_CreatecVQMAdviceSubject);
            AddCls(cIVQMAdvisorSystem::kCLSID, &ZADID_CreatecVQMAdvisorSystem);
            AddCls(cIVQMTutorialSystem::kCLSID, &ZADID_CreatecVQMTutorialSystem);
            AddCls(cVQMAdvisorCityPlanning::kCLSID, &ZADID_CreatecVQMAdvisorCityPlanning);
            AddCls(cVQMAdvisorFinance::kCLSID, &ZADID_CreatecVQMAdvisorFinance);
            AddCls(cVQMAdvisorHQ::kCLSID, &ZADID_CreatecVQMAdvisorHQ);
            AddCls(cVQMAdvisorSafety::kCLSID, &ZADID_CreatecVQMAdvisorSafety);
            AddCls(cVQMAdvisorTraffic::kCLSID, &ZADID_CreatecVQMAdvisorTraffic);
            AddCls(cVQMAdvisorUtility::kCLSID, &ZADID_CreatecVQMAdvisorUtility);
            AddCls(cVQMAdviceNeghborDeal::kCLSID, &ZADID_CreatecVQMAdviceNeghborDeal);
            AddCls(cVQMCitySituationAdvice::kCLSID, &ZADID_CreatecVQMCitySituationAdvice);
        }
        uint32 GetDirectorID() const override { return 0x7E5AD000; }
    };
    // A function's static is initialized once, so later calls skip the lambda and add no second
    // director. Because the function is inline, the static is shared by all sources that include
    // it.
    static cAdvisorClassesDirector* director = []
    {
        auto* made = new cAdvisorClassesDirector;
        // The process's director keeps using this object after the call, so it is not deleted
        // here.
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}
