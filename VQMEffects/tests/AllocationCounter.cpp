/*
 * Replaces the program's global operator new and delete, so that allocations can be counted per
 * thread between a counter's construction and its destruction.
 */
#include "VQMEffects/tests/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool tCounting = false;
thread_local uint64_t tAllocations = 0;

void* Allocated(std::size_t size)
{
    if (tCounting)
        ++tAllocations;
    // malloc(0) may return null, which would be taken for exhaustion and throw, so a size of 0
    // asks for 1 byte.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
} // namespace

cAllocationCounter::cAllocationCounter()
{
    // Starts from zero, so an earlier counter's total doesn't carry over.
    tAllocations = 0;
    tCounting = true;
}

cAllocationCounter::~cAllocationCounter()
{
    tCounting = false;
}

uint64_t cAllocationCounter::Count() const
{
    return tAllocations;
}

void* operator new(std::size_t size)
{
    return Allocated(size);
}

void* operator new[](std::size_t size)
{
    return Allocated(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
