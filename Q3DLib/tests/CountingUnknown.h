#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// An owner whose count the test reads; never destroyed through Release.
class CountingUnknown : public cIHBUnknown
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    ~CountingUnknown() override = default;

    uint32 mRefCount = 0;
};
