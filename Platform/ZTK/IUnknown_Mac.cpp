/*
 * Counts references and deletes the object with the last one.
 */
#include "Platform/ZTK/IUnknown_Mac.h"

// Returns the count after the increment.
ULONG IUnknown_Mac::AddRef()
{
    return ++mRefCount;
}

ULONG IUnknown_Mac::Release()
{
    if (--mRefCount == 0)
    {
        // Returning the literal 0 matters: mRefCount is gone once the object is deleted.
        delete this;
        return 0;
    }
    return mRefCount;
}
