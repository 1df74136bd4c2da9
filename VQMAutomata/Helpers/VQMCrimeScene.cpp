#include "VQMAutomata/Helpers/VQMCrimeScene.h"

#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"

namespace VQMCrimeScene
{
int ResolveCrimeProps(const cQ3DVector3& at)
{
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    int resolved = 0;
    // A resolved prop is no longer found, so each query finds the next.
    for (; crime && resolved < kMostProps; ++resolved)
    {
        cIVQMPropOccupant* prop = crime->GetNearestCrimeProp(at, kRadius);
        if (!prop)
            break;
        prop->SetState(kResolvedPropState);
    }
    return resolved;
}

cIVQMAutomaton* FadeNearestCriminal(const cQ3DVector3& at)
{
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    cIVQMAutomaton* criminal = crime ? crime->GetNearestCrimeSim(at, kRadius) : nullptr;
    if (criminal)
        criminal->SetOpacity(0.0f, kCriminalFadeSeconds);
    return criminal;
}
} // namespace VQMCrimeScene
