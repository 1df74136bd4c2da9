#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A small-buffer allocator for one scope: the first request is served from
// the inline buffer when it fits (strictly fewer than N elements), later
// requests always come from the heap and belong to the caller.
template <class T, unsigned int N, int kUnused> class cJXStackAllocator
{
public:
    cJXStackAllocator() = default;
    cJXStackAllocator(const cJXStackAllocator&) = delete;
    cJXStackAllocator& operator=(const cJXStackAllocator&) = delete;
    ~cJXStackAllocator() { delete[] mpFirstHeapBlock; }

    T* New(unsigned int count)
    {
        if (mFirstSize != -1)
            return new T[count];
        mFirstSize = static_cast<int32>(count);
        if (count < N)
            return mBuffer;
        mpFirstHeapBlock = new T[count];
        return mpFirstHeapBlock;
    }

private:
    int32 mFirstSize = -1;
    T* mpFirstHeapBlock = nullptr;
    T mBuffer[N];
};
