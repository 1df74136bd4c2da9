/*
 * Recycles the storage of large byte vectors through one shared, locked pool. Give adds a buffer
 * and Take removes one, so a buffer belongs either to the pool or to a caller, never both. mBytes
 * tracks the summed capacities of mBuffers, and both change under mLock.
 */
#include "HBFrame/Persist/cHBDBKeptBuffers.h"

#include <algorithm>

cHBDBKeptBuffers& cHBDBKeptBuffers::Shared()
{
    static cHBDBKeptBuffers sShared;
    return sShared;
}

std::vector<uint8> cHBDBKeptBuffers::Take(size_t minimum)
{
    std::lock_guard<std::mutex> guard(mLock);
    auto best = mBuffers.end();
    for (auto buffer = mBuffers.begin(); buffer != mBuffers.end(); ++buffer)
        if (buffer->capacity() >= minimum &&
            (best == mBuffers.end() || buffer->capacity() < best->capacity()))
            best = buffer;
    if (best == mBuffers.end())
        return {};
    std::vector<uint8> taken = std::move(*best);
    mBuffers.erase(best);
    // Uses the taken vector's capacity, because the pool's element was emptied by the move.
    mBytes -= taken.capacity();
    return taken;
}

void cHBDBKeptBuffers::Give(std::vector<uint8>&& buffer)
{
    // Taking ownership first means a rejected buffer is freed on return. Being declared before the
    // guard, it is destroyed after the lock is released.
    std::vector<uint8> given = std::move(buffer);
    const size_t capacity = given.capacity();
    if (capacity < kSmallest || capacity > kMostBytes)
        return;
    given.clear();
    std::lock_guard<std::mutex> guard(mLock);
    if (!MakeRoomFor(capacity))
        return;
    mBuffers.push_back(std::move(given));
    mBytes += capacity;
}

// The caller must hold mLock.
bool cHBDBKeptBuffers::MakeRoomFor(size_t capacity)
{
    while (mBytes + capacity > kMostBytes)
    {
        const auto smallest =
            std::min_element(mBuffers.begin(), mBuffers.end(),
                             [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
        if (smallest == mBuffers.end() || smallest->capacity() >= capacity)
            return false;
        mBytes -= smallest->capacity();
        mBuffers.erase(smallest);
    }
    return true;
}

void cHBDBKeptBuffers::FreeAll()
{
    // Declared outside the locked block, so the storage is released after other threads can
    // proceed.
    std::vector<std::vector<uint8>> freed;
    {
        std::lock_guard<std::mutex> guard(mLock);
        freed.swap(mBuffers);
        mBytes = 0;
    }
}

size_t cHBDBKeptBuffers::KeptBytes() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mBytes;
}
