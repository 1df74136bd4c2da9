#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// One automaton of the city's automata managers: a car, a pedestrian, a
// worker.
class cIVQMAutomaton : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9B40F05;

    // Flag 2 keeps the automaton moving on its own.
    virtual void SetAutomataFlag(uint32 flag, bool on) = 0;
    // A direction vector of three floats.
    virtual void SetOrientation(const float* direction) = 0;

protected:
    ~cIVQMAutomaton() override = default;
};
