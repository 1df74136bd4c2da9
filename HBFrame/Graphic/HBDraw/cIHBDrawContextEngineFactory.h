#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBDrawContextEngine;

// Makes draw-context engines for the targets it can draw into.
class cIHBDrawContextEngineFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6B2EA76C;

    // True with a new engine (one reference for the caller, not yet
    // initialised) when this factory can draw into the target; false and
    // nothing created otherwise.
    virtual bool CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine) = 0;
};
