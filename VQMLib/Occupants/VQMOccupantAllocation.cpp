/*
 * Raises small requests to the family's size: with mObjectSize 64, asking for 40 takes 64 bytes
 * from malloc.
 */
#include "VQMLib/Occupants/VQMOccupantAllocation.h"

#include <algorithm>
#include <cstdlib>
#include <new>

void* VQMOccupantAllocation::Allocate(std::size_t asked) const
{
    void* memory = std::malloc(std::max(asked, mObjectSize));
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void VQMOccupantAllocation::Free(void* memory)
{
    std::free(memory);
}
