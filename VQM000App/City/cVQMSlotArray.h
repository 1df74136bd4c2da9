#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// A growable array of records whose indices stay valid while in use. Each
// record starts with an int32 link, mLink: -1 while the slot is in use, and
// in a free slot the index of the next free one (0 in the last). Freed slots
// are reused oldest first; the array never shrinks, and a freed record keeps
// what it holds until its slot is reused or the array is cleared.
template <class T> class cVQMSlotArray
{
public:
    static constexpr int32 kInUse = -1;

    // The record's index.
    uint32 AddSlot(const T& record)
    {
        uint32 index;
        if (mFirstFree < 0)
        {
            index = uint32(mRecords.size());
            mRecords.push_back(record);
        }
        else
        {
            index = uint32(mFirstFree);
            if (mFirstFree == mLastFree)
                mFirstFree = mLastFree = -1;
            else
                mFirstFree = mRecords[index].mLink;
            mRecords[index] = record;
        }
        mRecords[index].mLink = kInUse;
        return index;
    }

    // False, changing nothing, for an index out of range or a free slot.
    bool FreeSlot(uint32 index)
    {
        if (!IsInUse(index))
            return false;
        mRecords[index].mLink = 0;
        if (mLastFree < 0)
            mFirstFree = int32(index);
        else
            mRecords[size_t(mLastFree)].mLink = int32(index);
        mLastFree = int32(index);
        return true;
    }

    bool IsInUse(uint32 index) const { return index < mRecords.size() && mRecords[index].mLink == kInUse; }
    // Every slot, in use or free.
    uint32 Size() const { return uint32(mRecords.size()); }
    T& operator[](uint32 index) { return mRecords[index]; }
    const T& operator[](uint32 index) const { return mRecords[index]; }
    // Releases every record and empties the free list.
    void Clear()
    {
        mRecords.clear();
        mFirstFree = mLastFree = -1;
    }

private:
    std::vector<T> mRecords;
    int32 mFirstFree = -1;
    int32 mLastFree = -1;
};
