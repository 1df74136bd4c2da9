#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's prop developer.
class cIVQMPropDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE9A1F4B6;
};
