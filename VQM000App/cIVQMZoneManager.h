#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's zone manager.
class cIVQMZoneManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67652433;
};
