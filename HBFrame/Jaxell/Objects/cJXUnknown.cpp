/*
 * Answers cIHBUnknown alone and keeps a non-atomic count that starts at 0, so a creator takes its
 * own reference with AddRef. Release may delete the object; RemoveRef changes the count without
 * deleting.
 */
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"

bool cJXUnknown::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIHBUnknown*>(this);
    AddRef();
    return true;
}

uint32 cJXUnknown::AddRef()
{
    return ++mRefCount;
}

uint32 cJXUnknown::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

uint32 cJXUnknown::RemoveRef()
{
    return nJXRefCount::RemoveRef(mRefCount);
}

uint32 cJXUnknown::RefCount() const
{
    return mRefCount;
}
