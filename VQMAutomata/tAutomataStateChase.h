/*
 * Holds the followed automaton by counted reference, so the object stays alive while the state
 * points at it.
 */
#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMAutomata/cIVQMAutomaton.h"
#include "VQMAutomata/tAutomataState.h"

// Following another automaton.
struct tAutomataStateChase : tAutomataState
{
    cJXAutoRefCount<cIVQMAutomaton> target;
};
