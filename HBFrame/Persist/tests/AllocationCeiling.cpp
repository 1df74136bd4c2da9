#include "HBFrame/Persist/tests/AllocationCeiling.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
thread_local std::size_t tCeiling = SIZE_MAX;
thread_local std::size_t tLargest = 0;
} // namespace

AllocationCeiling::AllocationCeiling(std::size_t ceiling)
{
    tCeiling = ceiling;
    tLargest = 0;
}

AllocationCeiling::~AllocationCeiling()
{
    tCeiling = SIZE_MAX;
}

std::size_t AllocationCeiling::Largest() const
{
    return tLargest;
}

// The test executable's own operator new; the sanitizers still see every
// block through malloc and free.
void* operator new(std::size_t size)
{
    if (size > tLargest && tCeiling != SIZE_MAX)
        tLargest = size;
    if (size > tCeiling)
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

// This pair is the replacement of new and delete, so malloc and free do
// match; GCC judges the pair as if the global operators were still its own.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
