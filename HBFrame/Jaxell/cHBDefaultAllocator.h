/*
 * Declares a reference-counted allocator that must be created with new, because its final Release
 * deletes it.
 */
#pragma once
#include "HBFrame/Jaxell/cIHBAllocator.h"

// A plain allocator object over the C heap.
class cHBDefaultAllocator : public cIHBAllocator
{
public:
    cHBDefaultAllocator() = default;
    cHBDefaultAllocator(const cHBDefaultAllocator&) = delete;
    cHBDefaultAllocator& operator=(const cHBDefaultAllocator&) = delete;
    ~cHBDefaultAllocator() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void* Allocate(unsigned int size) override;
    void Deallocate(void* block) override;
    void* Reallocate(void* block, unsigned int size) override;

protected:
    // Starts at 0, so the creator holds no reference until it calls AddRef or QueryInterface.
    uint32 mRefCount = 0;
};
