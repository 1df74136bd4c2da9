#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's tract developer.
class cIVQMTractDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA818ED1B;
};
