#include "HBFrame/Jaxell/cJXExceptionNotification.h"

#include "HBFrame/Jaxell/JXRefCountRules.h"

bool cJXExceptionNotification::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBExceptionNotification::kIID)
        return false;
    *out = static_cast<cIHBExceptionNotification*>(this);
    AddRef();
    return true;
}

uint32 cJXExceptionNotification::AddRef()
{
    return ++mRefCount;
}

uint32 cJXExceptionNotification::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

bool cJXExceptionNotification::Notify(const char*, int)
{
    return true;
}
