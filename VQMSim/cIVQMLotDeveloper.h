#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's lot developer.
class cIVQMLotDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4818E5D2;
};
