#pragma once
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Implements one interface's identity and a plain count for a class that
// answers only that interface and the base one; the release that finds
// fewer than two references destroys the object.
template <class tInterface> class cJXCountedInterface : public tInterface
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
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        const uint32 remaining = nJXRefCount::Release(mRefCount);
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    uint32 mRefCount = 0;
};
