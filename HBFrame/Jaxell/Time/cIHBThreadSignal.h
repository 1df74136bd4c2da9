#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A wake-up signal between threads. Release deletes it.
class cIHBThreadSignal
{
public:
    static constexpr uint32 kWaitForever = 0xFFFFFFFF;
    // TimedWait answers the wait's error number plus one, in the numbering
    // the callers know: woken, or the deadline passed.
    static constexpr uint32 kWoken = 1;
    static constexpr uint32 kTimedOut = 61;

    virtual uint32 Release() = 0;
    virtual bool Signal() = 0;
    virtual bool Broadcast() = 0;
    virtual uint32 TimedWait(uint32 milliseconds) = 0;
    virtual bool IsValid() = 0;
    virtual ~cIHBThreadSignal() = default;
    virtual bool Unsignal() = 0;
    virtual bool GetEventHandle(void* handleOut) = 0;
};
