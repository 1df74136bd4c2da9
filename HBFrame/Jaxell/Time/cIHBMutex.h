#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A named, non-recursive lock local to the process. Release deletes it.
class cIHBMutex
{
public:
    virtual uint32 Release() = 0;
    virtual bool Lock() = 0;
    virtual bool Unlock() = 0;
    virtual bool TryLock() = 0;
    virtual bool IsValid() = 0;
    virtual ~cIHBMutex() = default;
    virtual bool GetMutexHandle(void* handleOut) = 0;
};
