#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The reference count of a test's fake object: deleted at the last Release.
// It answers no interface of its own.
template <class Interface> class cCountedTestObject : public Interface
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        if (--mRefCount != 0)
            return mRefCount;
        delete this;
        return 0;
    }

private:
    uint32 mRefCount = 0;
};
