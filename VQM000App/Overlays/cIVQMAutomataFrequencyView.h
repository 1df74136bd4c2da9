#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The automata frequency overlay as the vehicle manager that owns it sees
// it: the manager shuts it down as it shuts down.
class cIVQMAutomataFrequencyView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3A5D1C08;

    virtual bool Shutdown() = 0;
};
