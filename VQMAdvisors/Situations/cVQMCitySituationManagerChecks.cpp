#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <cmath>

// Waits for: the coverage cells and the success checks (`cVQMViewInputControlCitySituations`)
bool cVQMCitySituationManager::InitCoverageCells()
{
    return false;
}

void cVQMCitySituationManager::FreeCoverageCells() {}

float cVQMCitySituationManager::GetDistanceToTarget(bool)
{
    if (!mpActiveAutomaton || !mpCurrentTarget)
        return 0.0f;
    float from[3];
    float to[3];
    mpActiveAutomaton->AsOccupant()->GetPosition(from);
    mpCurrentTarget->GetPosition(to);
    return std::hypot(to[0] - from[0], to[2] - from[2]);
}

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
