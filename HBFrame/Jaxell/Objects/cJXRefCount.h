#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A reference-counted base that is not an interface.
class cJXRefCount
{
public:
    cJXRefCount() = default;
    // A copy is a new object: it starts with no references.
    cJXRefCount(const cJXRefCount&) {}
    cJXRefCount& operator=(const cJXRefCount&) { return *this; }
    virtual ~cJXRefCount() = default;

    virtual uint32 Release();
    virtual uint32 AddRef();
    virtual uint32 RemoveRef();
    virtual uint32 RefCount() const;

protected:
    uint32 mRefCount = 0;
};
