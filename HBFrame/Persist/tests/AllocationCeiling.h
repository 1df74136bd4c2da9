#pragma once
#include <cstddef>

// While alive, allocations through operator new on the creating thread that
// ask for more than the ceiling throw std::bad_alloc instead of taking the
// memory, and the largest request is remembered. Lets a test show that a
// size claimed by a file is never allocated, without allocating it.
class AllocationCeiling
{
public:
    explicit AllocationCeiling(std::size_t ceiling);
    ~AllocationCeiling();
    AllocationCeiling(const AllocationCeiling&) = delete;
    AllocationCeiling& operator=(const AllocationCeiling&) = delete;

    std::size_t Largest() const;
};
