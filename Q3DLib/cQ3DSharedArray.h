#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstdlib>
#include <new>

// The base of the arrays that meshes, frames and instances share: a 16-bit
// count of holders, and malloc'd storage. The last release frees the array.
template <class tArray> class cQ3DSharedArray
{
public:
    cQ3DSharedArray() = default;
    cQ3DSharedArray(const cQ3DSharedArray&) = delete;
    cQ3DSharedArray& operator=(const cQ3DSharedArray&) = delete;

    uint16 AddRef() { return ++mRefCount; }
    uint16 Release()
    {
        if (mRefCount < 2)
        {
            delete static_cast<tArray*>(this);
            return 0;
        }
        return --mRefCount;
    }
    uint16 RefCount() const { return mRefCount; }

    static void* operator new(size_t size)
    {
        if (void* memory = std::malloc(size))
            return memory;
        throw std::bad_alloc();
    }
    static void operator delete(void* memory) { std::free(memory); }

protected:
    ~cQ3DSharedArray() = default;

private:
    uint16 mRefCount = 0;
};
