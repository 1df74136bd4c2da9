/*
 * Defines the shared allocator, whose Release only lowers the count: a static object is never
 * deleted.
 */
#include "HBFrame/Jaxell/cHBStandardSTLAllocator.h"

#include "HBFrame/Jaxell/JXRefCountRules.h"

cHBStandardSTLAllocator::cProcessAllocator cHBStandardSTLAllocator::mAllocator;

uint32 cHBStandardSTLAllocator::cProcessAllocator::Release()
{
    return nJXRefCount::RemoveRef(mRefCount);
}
