#pragma once
#include "HBFrame/Jaxell/JXRefCountRules.h"
#include "HBFrame/Jaxell/cIHBUnknown.h"

// Identity and a plain, unlocked count for an object behind one interface
// that one thread uses at a time: answers 1 and the interface's own ID; a
// release that finds fewer than two references destroys the object.
template <class tInterface> class cJXUnknownImpl : public tInterface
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

    ~cJXUnknownImpl() override = default;

protected:
    uint32 mRefCount = 0;
};
