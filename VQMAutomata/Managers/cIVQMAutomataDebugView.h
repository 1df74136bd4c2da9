#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cVQMAutomaton;

// The automata debug tool as the automata managers see it: it is told of
// every removed automaton so that its overlay never holds one, and the
// managers' static shutdown shuts it down.
class cIVQMAutomataDebugView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5A7D0B1E;

    virtual bool Shutdown() = 0;
    virtual void AutomatonRemoved(cVQMAutomaton* automaton) = 0;
};
