#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace
{
std::atomic<std::recursive_timed_mutex*> sLibraryLock{nullptr};
} // namespace

void SNDI_createlock()
{
    if (sLibraryLock.load() == nullptr)
        sLibraryLock = new std::recursive_timed_mutex;
}

void SNDI_freelock(int32 heldLevels)
{
    std::recursive_timed_mutex* lock = sLibraryLock.exchange(nullptr);
    if (lock == nullptr)
        return;
    for (int32 level = 0; level < heldLevels; ++level)
        lock->unlock();
    delete lock;
}

void SNDI_lock()
{
    if (std::recursive_timed_mutex* lock = sLibraryLock.load())
        lock->lock();
}

bool SNDI_lockwithin(int32 milliseconds)
{
    std::recursive_timed_mutex* lock = sLibraryLock.load();
    return lock == nullptr || lock->try_lock_for(std::chrono::milliseconds(milliseconds));
}

void SNDI_unlock()
{
    if (std::recursive_timed_mutex* lock = sLibraryLock.load())
        lock->unlock();
}
