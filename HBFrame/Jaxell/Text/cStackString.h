/*
 * Collects elements in an array inside the object and moves to a heap block once that is full.
 * Three pointers mark begin, end and capacity of whichever storage is in use, so appending works
 * the same for both. Growing moves the elements, so pointers taken from Data() before it must be
 * fetched again.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// A growable buffer that keeps its first InlineSize elements inside the
// object, so short texts are built without touching the heap. Elements are
// copied bytewise, hence trivially copyable types only.
template <typename T, size_t InlineSize> class cStackString
{
    // A capacity of 0 would stay 0 when doubled, so Append could never make room.
    static_assert(std::is_trivially_copyable_v<T> && InlineSize > 0);

public:
    cStackString() = default;
    ~cStackString() { delete[] mHeap; }
    // A bytewise copy would point into the other object's inline array or delete the same heap
    // block twice.
    cStackString(const cStackString&) = delete;
    cStackString& operator=(const cStackString&) = delete;

    T* Data() { return mBegin; }
    const T* Data() const { return mBegin; }
    size_t Size() const { return static_cast<size_t>(mEnd - mBegin); }
    size_t Capacity() const { return static_cast<size_t>(mCapacityEnd - mBegin); }
    bool IsInline() const { return mHeap == nullptr; }

    // The element is passed by value, so one taken from this buffer survives the move to a new
    // block.
    void Append(T value)
    {
        if (mEnd == mCapacityEnd)
            Grow(2 * Capacity());
        *mEnd++ = value;
    }

    void Append(size_t count, T value)
    {
        MakeRoomFor(count);
        std::fill_n(mEnd, count, value);
        mEnd += count;
    }

    void Append(const T* values, size_t count)
    {
        MakeRoomFor(count);
        if (count != 0)
            std::memcpy(mEnd, values, count * sizeof(T));
        mEnd += count;
    }

    // Makes room for capacity elements in all; never shrinks.
    void Reserve(size_t capacity)
    {
        if (capacity > Capacity())
            Grow(capacity);
    }

private:
    void MakeRoomFor(size_t count)
    {
        // At least doubling keeps repeated small appends cheap: with 16 of 16 used, 3 more give
        // 32, while 40 more give 56.
        const size_t needed = Size() + count;
        if (needed > Capacity())
            Grow(std::max(2 * Capacity(), needed));
    }

    void Grow(size_t capacity)
    {
        T* block = new T[capacity];
        const size_t size = Size();
        if (size != 0)
            std::memcpy(block, mBegin, size * sizeof(T));
        // Null on the first growth, when the elements still sit in mInline and nothing is freed.
        delete[] mHeap;
        mHeap = block;
        mBegin = block;
        mEnd = block + size;
        mCapacityEnd = block + capacity;
    }

    T* mBegin = mInline;
    T* mEnd = mInline;
    T* mCapacityEnd = mInline + InlineSize;
    T* mHeap = nullptr;
    T mInline[InlineSize];
};
