#pragma once
#include "HBFrame/Jaxell/Time/cIHBMutex.h"

#include <memory>

class cIHBString;

// A named, non-recursive mutex. The name is only text: the mutex is local to
// the process. Taking it twice on one thread fails instead of deadlocking.
class cJXMutex : public cIHBMutex
{
public:
    explicit cJXMutex(const cIHBString& name);
    ~cJXMutex() override;
    cJXMutex(const cJXMutex&) = delete;
    cJXMutex& operator=(const cJXMutex&) = delete;

    uint32 Release() override;
    bool Lock() override;
    bool Unlock() override;
    bool TryLock() override;
    bool IsValid() override;
    // Writes the address of the pthread_mutex_t through handleOut (a void**).
    bool GetMutexHandle(void* handleOut) override;

    const cIHBString& GetName() const;

private:
    struct Platform;
    std::unique_ptr<Platform> mPlatform;
};
