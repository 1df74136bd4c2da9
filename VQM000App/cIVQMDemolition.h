#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's demolition utility.
class cIVQMDemolition : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26DDE2EA;
};
