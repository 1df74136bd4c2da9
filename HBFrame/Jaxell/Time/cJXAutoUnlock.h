#pragma once
#include "HBFrame/Jaxell/Time/cIHBCriticalSection.h"

// Gives up one hold of a held critical section for one scope and takes it
// again on leaving, for calls that must run outside the lock.
class cJXAutoUnlock
{
public:
    explicit cJXAutoUnlock(cIHBCriticalSection& lock) : mLock(lock) { mLock.Unlock(); }
    ~cJXAutoUnlock() { mLock.Lock(); }
    cJXAutoUnlock(const cJXAutoUnlock&) = delete;
    cJXAutoUnlock& operator=(const cJXAutoUnlock&) = delete;

private:
    cIHBCriticalSection& mLock;
};
