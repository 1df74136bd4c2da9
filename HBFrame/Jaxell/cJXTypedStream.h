#pragma once
#include "HBFrame/Jaxell/JXRefCountRules.h"
#include "HBFrame/Jaxell/cIHBVariant.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

// What the input and output bases share: identity, the reference count, the
// byte-order flag (true: little-endian) and the user data, of which one
// reference is held.
template <class tInterface> class cJXTypedStream : public tInterface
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

    void SetUserData(cIHBVariant* data) override { mpUserData = data; }
    cIHBVariant* GetUserData() override { return mpUserData; }

    ~cJXTypedStream() override = default;
    virtual bool Init(bool byteOrder)
    {
        mByteOrder = byteOrder;
        return true;
    }
    virtual bool Shutdown() { return true; }

protected:
    uint32 mRefCount = 0;
    bool mByteOrder = false;
    cJXAutoRefCount<cIHBVariant> mpUserData;
};
