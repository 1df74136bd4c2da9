#pragma once
#include <cstdint>

// Counts the allocations of the global operator new made on this thread
// while it lives. The test program's operator new does the counting.
class cAllocationCounter
{
public:
    cAllocationCounter();
    ~cAllocationCounter();
    cAllocationCounter(const cAllocationCounter&) = delete;
    cAllocationCounter& operator=(const cAllocationCounter&) = delete;

    uint64_t Count() const;
};
