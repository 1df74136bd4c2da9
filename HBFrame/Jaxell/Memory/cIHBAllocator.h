#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A plain memory allocator object. Failures are a null pointer, never a throw.
class cIHBAllocator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AE4BEAA;

    virtual void* Allocate(unsigned int size) = 0;
    virtual void Deallocate(void* block) = 0;
    virtual void* Reallocate(void* block, unsigned int size) = 0;
};
