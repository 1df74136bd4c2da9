#pragma once

// The C heap behind every allocator of the system, in one place.
namespace nJXHeap
{
void* Allocate(unsigned int size);
void Deallocate(void* block);
void* Reallocate(void* block, unsigned int size);
} // namespace nJXHeap

// No heap statistics or checks exist on this platform.
unsigned int JXGetHeapAllocatedSize();
bool JXCheckHeap();
