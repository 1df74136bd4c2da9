#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"

// Holds a critical section for the lifetime of a scope.
class cJXLock
{
public:
    explicit cJXLock(cJXCriticalSection& section) : mSection(section) { mSection.Lock(); }
    ~cJXLock() { mSection.Unlock(); }
    cJXLock(const cJXLock&) = delete;
    cJXLock& operator=(const cJXLock&) = delete;

private:
    cJXCriticalSection& mSection;
};
