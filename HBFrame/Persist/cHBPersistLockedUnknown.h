#pragma once
#include "HBFrame/Jaxell/JXRefCountRules.h"
#include "HBFrame/Jaxell/cIHBUnknown.h"

#include <mutex>

// Identity and a count guarded by the object's recursive lock, for objects
// shared between threads: answers 1 and the interface's own ID; the release
// that finds fewer than two references runs FinalRelease outside the lock.
template <class tInterface> class cHBPersistLockedUnknown : public tInterface
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID && iid != tInterface::kIID)
            return false;
        *out = static_cast<tInterface*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override
    {
        std::lock_guard guard(mLock);
        return ++mRefCount;
    }
    uint32 Release() override
    {
        uint32 remaining;
        {
            std::lock_guard guard(mLock);
            remaining = nJXRefCount::Release(mRefCount);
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
    uint32 mRefCount = 0;
};
