#pragma once
#include "HBFrame/Jaxell/Memory/cIHBAllocatorService.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

// The allocator system service: the C heap behind a service, registered
// before any other service starts.
class cHBAllocatorService : public cIHBAllocatorService, public cJXSystemService
{
public:
    static constexpr uint32 kServiceID = 0x3AE4BEA3;
    static constexpr int32 kPriority = 9000000;

    cHBAllocatorService();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void* Allocate(unsigned int size) override;
    void Deallocate(void* block) override;
    void* Reallocate(void* block, unsigned int size) override;
};
