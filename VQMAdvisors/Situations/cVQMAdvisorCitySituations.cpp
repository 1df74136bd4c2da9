/*
 * Keeps the set of current mission advices in step with the selected resident's triggers.
 * UpdateMyZellAdvices walks the advices, tests those flagged as resident missions and moves them
 * into or out of mCurrentAdvices, which maps an advice to its index in mAdvices. RetireAdvice uses
 * the same map to find the index that the deactivation needs.
 */
#include "VQMAdvisors/Situations/cVQMAdvisorCitySituations.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
bool IsResidentMission(cIVQMAdvice& advice)
{
    cJXAutoRefCount<cIVQMCitySituationAdvice> situation;
    return advice.QueryInterface(cIVQMCitySituationAdvice::kIID, situation.AsPPVoidParam()) && situation &&
           situation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagMyZellMission);
}

cIVQMMyZell* SelectedResident()
{
    cIVQMCity* city = WL::spCity;
    cIVQMMyZellAgentSimulator* residents = city ? city->GetMyZellAgentSimulator() : nullptr;
    int32 index = 0;
    return residents ? residents->GetActiveUIPanelZell(index) : nullptr;
}
} // namespace

cVQMAdvisorCitySituations::~cVQMAdvisorCitySituations() = default;

uint32 cVQMAdvisorCitySituations::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMAdvisorCitySituations::UpdateMyZellAdvices()
{
    cIVQMMyZell* resident = SelectedResident();
    if (!resident)
        return;
    // Has to come before the loop, so that the triggers are evaluated in this resident's Lua
    // context.
    resident->ActivateLuaContext();
    for (size_t i = 0; i < mAdvices.size(); ++i)
    {
        // The local reference keeps the advice alive while its trigger and the activation run.
        const cJXAutoRefCount<cIVQMAdvice> advice = mAdvices[i].advice;
        if (!advice || !IsResidentMission(*advice))
            continue;
        const int32 index = int32(i);
        if (advice->GetTrigger())
        {
            // Runs again at each update while the trigger holds, also for an advice that is
            // already current.
            mCurrentAdvices[advice] = index;
            on_advice_activation(index);
        }
        else if (mCurrentAdvices.erase(advice) > 0)
            on_advice_deactivation(index);
    }
}

bool cVQMAdvisorCitySituations::RetireAdvice(cIVQMAdvice* advice)
{
    if (!advice || !advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive))
        return false;
    const auto found = mCurrentAdvices.find(cJXAutoRefCount<cIVQMAdvice>(advice));
    // An active advice that is not current counts as retired, with nothing to deactivate.
    if (found == mCurrentAdvices.end())
        return true;
    // Copied first, because the erase below invalidates the iterator.
    const int32 index = found->second;
    if (index >= 0 && size_t(index) < mAdvices.size())
    {
        mCurrentAdvices.erase(found);
        on_advice_deactivation(index);
    }
    return true;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorCitySituations()
{
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisorCitySituations);
}
