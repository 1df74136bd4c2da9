#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"

// The identity of cJXCountedInterface with the count guarded by the object's
// recursive lock, for objects shared between threads; the release that finds
// fewer than two references runs FinalRelease outside the lock.
template <class tInterface> class cHBPersistLockedUnknown : public cJXCountedInterface<tInterface>
{
public:
    uint32 AddRef() override
    {
        cJXAutoLock guard(mLock);
        return ++this->mRefCount;
    }
    uint32 Release() override
    {
        uint32 remaining;
        {
            cJXAutoLock guard(mLock);
            remaining = nJXRefCount::Release(this->mRefCount);
        }
        if (remaining == 0)
            FinalRelease();
        return remaining;
    }

    ~cHBPersistLockedUnknown() override = default;
    // Destroys the object; classes that must close first do it here.
    virtual void FinalRelease() { delete this; }

protected:
    cJXCriticalSection mLock;
};
