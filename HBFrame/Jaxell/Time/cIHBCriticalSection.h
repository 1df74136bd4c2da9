#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A recursive lock. Not reference counted: Release deletes it.
class cIHBCriticalSection
{
public:
    virtual uint32 Release() = 0;
    virtual uint32 Lock() = 0;
    virtual uint32 Unlock() = 0;
    virtual uint32 TryLock() = 0;
    virtual bool IsValid() = 0;
    virtual uint32 IsLocked() = 0;
    virtual ~cIHBCriticalSection() = default;
    virtual bool GetCriticalSectionHandle(void* handleOut) = 0;
};
