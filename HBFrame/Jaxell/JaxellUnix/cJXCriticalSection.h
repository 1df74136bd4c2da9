#pragma once
#include "HBFrame/Jaxell/Time/cIHBCriticalSection.h"

#include <atomic>
#include <memory>
#include <thread>

// A recursive lock with a nesting count, on a POSIX recursive mutex.
class cJXCriticalSection : public cIHBCriticalSection
{
public:
    cJXCriticalSection();
    ~cJXCriticalSection() override;
    cJXCriticalSection(const cJXCriticalSection&) = delete;
    cJXCriticalSection& operator=(const cJXCriticalSection&) = delete;

    uint32 Release() override;
    uint32 Lock() override;
    uint32 Unlock() override;
    // 0 when another thread holds the lock.
    uint32 TryLock() override;
    bool IsValid() override { return true; }
    uint32 IsLocked() override;
    // Writes the address of the pthread_mutex_t through handleOut (a void**).
    bool GetCriticalSectionHandle(void* handleOut) override;

private:
    struct Platform;
    uint32 Acquired();

    std::unique_ptr<Platform> mPlatform;
};
