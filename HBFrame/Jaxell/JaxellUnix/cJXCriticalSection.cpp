/*
 * Pairs a recursive pthread mutex with a nesting count and the holder's thread ID. Lock and
 * TryLock take the mutex and then record the new depth through Acquired; Unlock takes one level
 * back. Two locks in a row answer 1 and 2, the matching unlocks 1 and 0.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"

#include <pthread.h>

struct cJXCriticalSection::Platform
{
    pthread_mutex_t mutex;
    std::atomic<int32> count{0};
    // The holder, so that an Unlock from any other thread is refused
    // instead of corrupting the count.
    std::atomic<std::thread::id> owner{};
};

cJXCriticalSection::cJXCriticalSection() : mPlatform(std::make_unique<Platform>())
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mPlatform->mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

cJXCriticalSection::~cJXCriticalSection()
{
    pthread_mutex_destroy(&mPlatform->mutex);
}

uint32 cJXCriticalSection::Release()
{
    // No references are counted here: the first call deletes, so the object must come from new and
    // be unlocked by then.
    delete this;
    return 0;
}

uint32 cJXCriticalSection::Acquired()
{
    mPlatform->owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    // Only the holder writes the count, so no atomic read-modify-write is needed.
    const int32 count = mPlatform->count.load(std::memory_order_relaxed) + 1;
    mPlatform->count.store(count, std::memory_order_relaxed);
    return static_cast<uint32>(count);
}

uint32 cJXCriticalSection::Lock()
{
    if (pthread_mutex_lock(&mPlatform->mutex) != 0)
        return 0;
    return Acquired();
}

uint32 cJXCriticalSection::TryLock()
{
    if (pthread_mutex_trylock(&mPlatform->mutex) != 0)
        return 0;
    return Acquired();
}

uint32 cJXCriticalSection::Unlock()
{
    // Relaxed order is enough, since a thread can find its own ID here only if it stored it
    // itself. A refusal answers 0, just as the final unlock does.
    if (mPlatform->owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        return 0;
    const int32 count = mPlatform->count.load(std::memory_order_relaxed) - 1;
    // Count and owner are written while the mutex is still held; afterwards they could overwrite
    // what the next holder has stored.
    mPlatform->count.store(count, std::memory_order_relaxed);
    if (count == 0)
        mPlatform->owner.store(std::thread::id(), std::memory_order_relaxed);
    pthread_mutex_unlock(&mPlatform->mutex);
    return static_cast<uint32>(count);
}

uint32 cJXCriticalSection::IsLocked()
{
    // For a thread other than the holder this is a snapshot that may be outdated on return.
    return static_cast<uint32>(mPlatform->count.load(std::memory_order_relaxed));
}

bool cJXCriticalSection::GetCriticalSectionHandle(void* handleOut)
{
    *static_cast<void**>(handleOut) = &mPlatform->mutex;
    return true;
}
