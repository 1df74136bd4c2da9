#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMAutomaton;

// The street resident: a resident without home or job that rides along
// with whatever automaton the player points at in the streets.
class cIVQMMyStreetZell : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0BF61276;

    // Follows the automaton, letting go of any other first; a null
    // automaton only lets go. Always true.
    virtual bool AttachAutomaton(cIVQMAutomaton* automaton) = 0;
    // Always true.
    virtual bool DetachAutomaton() = 0;
    // Puts the street tool on the city view as its only tool.
    virtual bool CreateMyStreetZellTool() = 0;
};
