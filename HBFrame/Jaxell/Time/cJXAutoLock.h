/*
 * Locks on construction and unlocks on destruction, so early returns and exceptions also give up
 * the hold.
 */
#pragma once
#include "HBFrame/Jaxell/Time/cIHBCriticalSection.h"

// Holds a critical section for one scope.
class cJXAutoLock
{
public:
    explicit cJXAutoLock(cIHBCriticalSection& lock) : mLock(lock) { mLock.Lock(); }
    ~cJXAutoLock() { mLock.Unlock(); }
    cJXAutoLock(const cJXAutoLock&) = delete;
    cJXAutoLock& operator=(const cJXAutoLock&) = delete;

private:
    cIHBCriticalSection& mLock;
};
