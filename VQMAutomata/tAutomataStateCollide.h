#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMAutomata/tAutomataState.h"
#include "VQMEffects/cIVQMVisualEffect.h"

// The automaton gave way to its collision effect.
struct tAutomataStateCollide : tAutomataState
{
    // Stops the effect at once before the base shutdown.
    void Shutdown(cIVQMAutomaton* automaton) override;

    cJXAutoRefCount<cIVQMVisualEffect> effect;
};
