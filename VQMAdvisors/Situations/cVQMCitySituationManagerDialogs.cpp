#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMLib/Windows/WLAccessors.h"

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
