#include "HBFrame/Jaxell/JaxellUnix/cJXMutex.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <atomic>
#include <pthread.h>
#include <thread>

struct cJXMutex::Platform
{
    pthread_mutex_t mutex;
    uint32 valid = 0;
    cJXString name;
    // The holder: a second Lock on the holding thread or an Unlock by any
    // other thread reports false rather than hanging or corrupting.
    std::atomic<std::thread::id> owner{};

    bool HeldByCaller() const { return owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
    bool Took(int error)
    {
        if (error != 0)
            return false;
        owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        return true;
    }
};

cJXMutex::cJXMutex(const cIHBString& name) : mPlatform(std::make_unique<Platform>())
{
    mPlatform->name = name;
    mPlatform->valid = pthread_mutex_init(&mPlatform->mutex, nullptr) == 0;
}

cJXMutex::~cJXMutex()
{
    if (mPlatform->valid)
        pthread_mutex_destroy(&mPlatform->mutex);
}

uint32 cJXMutex::Release()
{
    delete this;
    return 0;
}

bool cJXMutex::Lock()
{
    if (!mPlatform->valid || mPlatform->HeldByCaller())
        return false;
    return mPlatform->Took(pthread_mutex_lock(&mPlatform->mutex));
}

bool cJXMutex::Unlock()
{
    if (!mPlatform->valid || !mPlatform->HeldByCaller())
        return false;
    mPlatform->owner.store(std::thread::id(), std::memory_order_relaxed);
    return pthread_mutex_unlock(&mPlatform->mutex) == 0;
}

bool cJXMutex::TryLock()
{
    if (!mPlatform->valid || mPlatform->HeldByCaller())
        return false;
    return mPlatform->Took(pthread_mutex_trylock(&mPlatform->mutex));
}

bool cJXMutex::IsValid()
{
    return mPlatform->valid != 0;
}

bool cJXMutex::GetMutexHandle(void* handleOut)
{
    *static_cast<void**>(handleOut) = &mPlatform->mutex;
    return true;
}

const cIHBString& cJXMutex::GetName() const
{
    return mPlatform->name;
}
