#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <atomic>

// The reference count of an object that threads share: sounds, their
// listener and the renderer are held by the game's thread, the sound
// system's and the fade timers' at once.
class cSndRefCount
{
public:
    uint32 Add() { return ++mCount; }
    // The references left; 0 when the one going was the last (or there was
    // none), and the owner deletes itself.
    uint32 Drop()
    {
        uint32 count = mCount.load();
        while (count > 1)
            if (mCount.compare_exchange_weak(count, count - 1))
                return count - 1;
        return 0;
    }
    // Writes the face and counts the reference handed out; false for none.
    bool Hand(void* face, void** out)
    {
        if (!face)
            return false;
        *out = face;
        Add();
        return true;
    }

private:
    std::atomic<uint32> mCount{0};
};
