#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <vector>

// A grid the data views make for one painting: rows of values along city
// x, each row running along z, with the row pointers the painters take.
template <class T> class cVQMDataViewGrid
{
public:
    cVQMDataViewGrid() = default;
    cVQMDataViewGrid(int32 rows, int32 length) { Resize(rows, length); }
    cVQMDataViewGrid(const cVQMDataViewGrid&) = delete;
    cVQMDataViewGrid& operator=(const cVQMDataViewGrid&) = delete;

    // Every value 0.
    void Resize(int32 rows, int32 length)
    {
        mRowCount = std::max(rows, 0);
        mRowLength = std::max(length, 0);
        mValues.assign(size_t(mRowCount) * size_t(mRowLength), T{});
        mRows.clear();
        for (int32 x = 0; x < mRowCount; ++x)
            mRows.push_back(mValues.data() + size_t(x) * size_t(mRowLength));
    }
    bool Contains(int64 x, int64 z) const { return x >= 0 && z >= 0 && x < mRowCount && z < mRowLength; }
    T& At(int32 x, int32 z) { return mRows[size_t(x)][z]; }
    T At(int32 x, int32 z) const { return mRows[size_t(x)][z]; }
    const T* const* Rows() const { return mRows.data(); }
    int32 RowCount() const { return mRowCount; }
    int32 RowLength() const { return mRowLength; }

private:
    int32 mRowCount = 0;
    int32 mRowLength = 0;
    std::vector<T> mValues;
    std::vector<T*> mRows;
};
