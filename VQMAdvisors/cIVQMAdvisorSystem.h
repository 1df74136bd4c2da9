#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's advisors.
class cIVQMAdvisorSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A0DD617;
};
