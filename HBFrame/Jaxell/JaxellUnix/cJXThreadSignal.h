#pragma once
#include "HBFrame/Jaxell/Time/cIHBThreadSignal.h"

#include <memory>

// A condition variable that remembers one wake-up given while nobody waits,
// so a Signal just before the wait is not lost. Waits are timed on the
// monotonic clock.
class cJXThreadSignal : public cIHBThreadSignal
{
public:
    explicit cJXThreadSignal(int unused = 0);
    ~cJXThreadSignal() override;
    cJXThreadSignal(const cJXThreadSignal&) = delete;
    cJXThreadSignal& operator=(const cJXThreadSignal&) = delete;

    uint32 Release() override;
    bool Signal() override;
    bool Broadcast() override;
    uint32 TimedWait(uint32 milliseconds) override;
    bool IsValid() override { return true; }
    bool Unsignal() override { return true; }
    // Writes the address of the pthread_cond_t through handleOut (a void**).
    bool GetEventHandle(void* handleOut) override;

private:
    struct SignalPlatformData;
    bool Wake(bool everyone);

    std::unique_ptr<SignalPlatformData> mData;
};
