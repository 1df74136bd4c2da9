#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's airport developer.
class cIVQMAirportDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEA20548D;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
