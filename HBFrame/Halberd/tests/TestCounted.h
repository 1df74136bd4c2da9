#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A test double's reference counting: it lives on the test's stack, so the
// count only tells whether every reference handed out came back.
template <class Interface> class cTestCounted : public Interface
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }

    uint32 mRefCount = 1;
};
