/*
 * Runs an advice link inside the Lua context of the resident it belongs to. DoLink finds the
 * advisor by the advice's advisor ID and activates the context if that advisor answers as a
 * resident; cVQMAdvice::DoLink runs in either case.
 */
#include "VQMAdvisors/Residents/cVQMMyZellAdvice.h"

#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Windows/WLAccessors.h"

bool cVQMMyZellAdvice::DoLink(const cIHBString& body)
{
    cIVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    cJXAutoRefCount<cIVQMMyZell> resident;
    if (cIVQMAdvisor* advisor = system ? system->GetAdvisor(GetAdvisorID()) : nullptr)
        if (advisor->QueryInterface(cIVQMMyZell::kIID, resident.AsPPVoidParam()) && resident)
            resident->ActivateLuaContext();
    return cVQMAdvice::DoLink(body);
}

uint32 cVQMMyZellAdvice::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMMyZellAdvice()
{
    return static_cast<cIVQMAdvice*>(new cVQMMyZellAdvice);
}

uint32 ZADID_cVQMMyZellAdviceCLSID()
{
    return cVQMMyZellAdvice::kCLSID;
}
