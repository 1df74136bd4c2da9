#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's airport developer.
class cIVQMAirportDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEA20548D;
};
