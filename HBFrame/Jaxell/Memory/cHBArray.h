/*
 * Wraps a standard vector but steers its growth from Append. Iteration is by plain pointers, so
 * range-based for works on it.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The framework's growable array of plain values: insertion order kept, room
// for 8 elements at first, doubling when full.
template <class T> class cHBArray
{
public:
    static constexpr uint32 kInitialCapacity = 8;

    cHBArray() { mElements.reserve(kInitialCapacity); }

    uint32 Count() const { return static_cast<uint32>(mElements.size()); }
    bool IsEmpty() const { return mElements.empty(); }
    void Append(const T& element)
    {
        // Reserving first makes the steps 8, 16, 32 rather than the library's choice; it moves the
        // elements, so earlier pointers to them are then invalid.
        if (mElements.size() == mElements.capacity())
            mElements.reserve(mElements.capacity() * 2);
        mElements.push_back(element);
    }
    // Keeps the capacity, so a refill to the same count allocates nothing.
    void Clear() { mElements.clear(); }
    // Unchecked: the index must be below Count().
    T& operator[](uint32 index) { return mElements[index]; }
    const T& operator[](uint32 index) const { return mElements[index]; }
    T* begin() { return mElements.data(); }
    T* end() { return mElements.data() + mElements.size(); }
    const T* begin() const { return mElements.data(); }
    const T* end() const { return mElements.data() + mElements.size(); }

private:
    std::vector<T> mElements;
};
