#pragma once
#include "HBFrame/Jaxell/cJXCountedInterface.h"

#include <mutex>

// The identity of cJXCountedInterface with the count guarded by the object's
// recursive lock, for objects shared between threads; the release that finds
// fewer than two references runs FinalRelease outside the lock.
template <class tInterface> class cHBPersistLockedUnknown : public cJXCountedInterface<tInterface>
{
public:
    uint32 AddRef() override
    {
        std::lock_guard guard(mLock);
        return ++this->mRefCount;
    }
    uint32 Release() override
    {
        uint32 remaining;
        {
            std::lock_guard guard(mLock);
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
    std::recursive_mutex mLock;
};
