#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

// An occupant family's allocation record: its objects come from the C
// allocator in blocks of at least mObjectSize bytes.
struct VQMOccupantAllocation
{
    std::size_t mObjectSize;

    // Never less than asked, so that a class derived from the family still
    // fits. Throws std::bad_alloc when the memory is not there.
    void* Allocate(std::size_t asked) const;
    // Null is ignored.
    static void Free(void* memory);
};
