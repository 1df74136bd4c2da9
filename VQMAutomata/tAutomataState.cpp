#include "VQMAutomata/tAutomataState.h"

#include "VQMAutomata/cIVQMAutomaton.h"

void tAutomataState::Shutdown(cIVQMAutomaton* automaton)
{
    controller = nullptr;
    if (sfx != 0 && automaton)
        automaton->StopSFX(sfx);
}

// The saved form comes with the automaton's record.
bool tAutomataState::Write(cIHBOStream&) const
{
    return true;
}

bool tAutomataState::Read(cIHBIStream&)
{
    return true;
}
