/*
 * Holds the library's recursive mutex behind an atomic pointer, which each call loads once and
 * tests for null.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace
{
std::atomic<std::recursive_mutex*> sLibraryLock{nullptr};
} // namespace

void SNDI_createlock()
{
    if (sLibraryLock.load() == nullptr)
        sLibraryLock = new std::recursive_mutex;
}

void SNDI_freelock(int32 heldLevels)
{
    // The pointer is cleared first, so later calls find no lock.
    std::recursive_mutex* lock = sLibraryLock.exchange(nullptr);
    if (lock == nullptr)
        return;
    // A mutex must be unowned when deleted, and only its owner may unlock it, so heldLevels counts
    // the calling thread's own levels.
    for (int32 level = 0; level < heldLevels; ++level)
        lock->unlock();
    delete lock;
}

void SNDI_lock()
{
    if (std::recursive_mutex* lock = sLibraryLock.load())
        lock->lock();
}

bool SNDI_lockwithin(int32 milliseconds)
{
    std::recursive_mutex* lock = sLibraryLock.load();
    if (lock == nullptr)
        return true;
    // Polled: a timed wait on the lock is invisible to the race checker.
    for (int32 waited = 0; waited < milliseconds; ++waited)
    {
        if (lock->try_lock())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last try, so a wait of 0 still makes an attempt.
    return lock->try_lock();
}

void SNDI_unlock()
{
    if (std::recursive_mutex* lock = sLibraryLock.load())
        lock->unlock();
}
