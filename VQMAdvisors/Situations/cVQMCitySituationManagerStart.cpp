#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMLib/Windows/WLAccessors.h"

// Waits for: starting situations, targets, coverage and checks (`cVQMViewInputControlCitySituations`)
bool cVQMCitySituationManager::InitiateSituationByGuid(uint32, bool, uint32)
{
    return false;
}

bool cVQMCitySituationManager::InitiateSituationForOccupant(cIVQMOccupant*, cIVQMCitySituationAdvice*)
{
    return false;
}

bool cVQMCitySituationManager::InitiateSituationByAutomataGroup(uint32, bool, bool)
{
    return false;
}

void cVQMCitySituationManager::StartJoyride(cIVQMAutomaton*, bool, cIHBMessageTarget2*) {}

void cVQMCitySituationManager::TreatAutomatonAsGroup(cIVQMAutomaton*, uint32) {}

void cVQMCitySituationManager::InitiatePlayerDriveMode(bool) {}

bool cVQMCitySituationManager::InitiateSituation(cIVQMCitySituationAdvice*, cIVQMAutomaton*, bool)
{
    return false;
}

void cVQMCitySituationManager::ActivateSituation() {}

void cVQMCitySituationManager::DeactivateSituation() {}

void cVQMCitySituationManager::EndSituation() {}

void cVQMCitySituationManager::SetActiveAutomaton(cIVQMAutomaton*) {}

void cVQMCitySituationManager::FreeCoverageCells() {}

cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::HandleTargetRemoved()
{
    return mStatus;
}

bool cVQMCitySituationManager::ChooseNextTarget()
{
    return false;
}

cIVQMAutomaton* cVQMCitySituationManager::GetTargetAsAutomaton()
{
    return nullptr;
}

void cVQMCitySituationManager::SetTarget(cIVQMOccupant*) {}

cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckEvadeList(float)
{
    return mStatus;
}

cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckCellCoverage(float)
{
    return kResultInProgress;
}

cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckEscapeCity(float)
{
    return kResultInProgress;
}

cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckReachTarget(float)
{
    return kResultInProgress;
}

// Waits for: the mission dialogs and the situations advisor (`cVQMAdvisorCitySituations`)
void cVQMCitySituationManager::ShowSituationPopup(cIVQMCitySituationAdvice* advice, cIVQMAutomaton*)
{
    using tLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;
    cIVQMAdvice* shown = advice ? advice->AsAdvice() : nullptr;
    if (tLogPtr log; log)
        log->Output("Situations", "Situation popup for advice 0x%08X\n",
                    shown ? uint32(shown->GetGUID()) : 0u);
}

void cVQMCitySituationManager::EndDialog() {}

void cVQMCitySituationManager::HideMissionStatusPanel()
{
    if (cIVQMView3DWin* view = WL::spView3D)
        view->HideMissionStatusPanel();
}
