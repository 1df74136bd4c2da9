#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// A scripted agent attached to an occupant or placed at a point, steering
// the automata that come near it or that it makes. Only what its users call
// so far is declared; the automata core adds the rest in slot order.
class cIVQMAutomataController : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A1857F8;

    // Switches the controller on or off.
    virtual void Activate(bool active) = 0;

protected:
    ~cIVQMAutomataController() override = default;
};
