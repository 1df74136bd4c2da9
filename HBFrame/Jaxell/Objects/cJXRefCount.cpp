/*
 * Release deletes the object once the shared count rule returns 0, so the object must come from
 * new; RemoveRef does not delete.
 */
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"

uint32 cJXRefCount::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

uint32 cJXRefCount::AddRef()
{
    return ++mRefCount;
}

uint32 cJXRefCount::RemoveRef()
{
    return nJXRefCount::RemoveRef(mRefCount);
}

uint32 cJXRefCount::RefCount() const
{
    return mRefCount;
}
