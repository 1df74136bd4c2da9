#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's automata controllers.
class cIVQMAutomataControllerManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA14C9FC;
};
