#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"

// One available situation and the vehicle that carries its indicator.
struct tSituationTrack
{
    tSituationTrack() = default;
    explicit tSituationTrack(cIVQMCitySituationAdvice* situation) : advice(situation) {}

    // By the advices' priorities; a track without an advice ranks lowest.
    bool operator<(const tSituationTrack& other) const;

    cJXAutoRefCount<cIVQMCitySituationAdvice> advice;
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    // The dispatch vehicle view's handle; 0 for none.
    uint32 indicator = 0;
};
