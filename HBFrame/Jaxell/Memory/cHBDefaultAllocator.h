/*
 * Declares an allocator object that takes its reference counting from its base and adds only the
 * three memory calls.
 */
#pragma once
#include "HBFrame/Jaxell/Memory/cIHBAllocator.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

// A plain allocator object over the C heap.
class cHBDefaultAllocator : public cJXCountedInterface<cIHBAllocator>
{
public:
    cHBDefaultAllocator() = default;
    // A copy would duplicate a reference count that belongs to one object.
    cHBDefaultAllocator(const cHBDefaultAllocator&) = delete;
    cHBDefaultAllocator& operator=(const cHBDefaultAllocator&) = delete;
    ~cHBDefaultAllocator() override = default;

    void* Allocate(unsigned int size) override;
    void Deallocate(void* block) override;
    void* Reallocate(void* block, unsigned int size) override;
};
