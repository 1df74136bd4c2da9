/*
 * Drops the effect along with the state, so a repeated shutdown stops nothing twice.
 */
#include "VQMAutomata/States/tAutomataStateCollide.h"

void tAutomataStateCollide::Shutdown(cIVQMAutomaton* automaton)
{
    if (effect)
    {
        effect->Stop(cIVQMVisualEffect::kTransitionHard);
        effect = nullptr;
    }
    tAutomataState::Shutdown(automaton);
}
