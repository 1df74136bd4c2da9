#pragma once
#include "HBFrame/Jaxell/Memory/cHBDefaultAllocator.h"

// Holds the process's one default allocator object.
class cHBStandardSTLAllocator
{
public:
    // A static object: its last Release must not delete it.
    class cProcessAllocator : public cHBDefaultAllocator
    {
    public:
        uint32 Release() override;
    };

    static cProcessAllocator mAllocator;
};
