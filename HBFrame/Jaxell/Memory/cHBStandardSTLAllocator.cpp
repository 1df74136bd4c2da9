/*
 * Defines the process-wide allocator object, whose Release lowers the count without deleting it.
 */
#include "HBFrame/Jaxell/Memory/cHBStandardSTLAllocator.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"

cHBStandardSTLAllocator::cProcessAllocator cHBStandardSTLAllocator::mAllocator;

uint32 cHBStandardSTLAllocator::cProcessAllocator::Release()
{
    return nJXRefCount::RemoveRef(mRefCount);
}
