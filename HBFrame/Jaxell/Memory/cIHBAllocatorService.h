#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The allocator system service that game code allocates through. Failures
// are a null pointer, never a throw.
class cIHBAllocatorService : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AE4BEAB;

    virtual void* Allocate(unsigned int size) = 0;
    virtual void Deallocate(void* block) = 0;
    virtual void* Reallocate(void* block, unsigned int size) = 0;
};
