#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The automata module's director: registers the automata classes that the
// rest of the game creates by class ID (managers, automaton kinds,
// controllers). The game's main director adds it as a child when modules
// register, so the class registry reaches these creators.
class cVQMAutomataCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xA9791441;

    cVQMAutomataCOMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cJXCOMDllDirector* VQMAutomataGetCOMDirector();
