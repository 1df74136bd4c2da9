#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's seaport developer.
class cIVQMSeaportDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA22FE3E;
};
