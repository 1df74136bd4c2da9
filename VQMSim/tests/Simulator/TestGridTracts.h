/*
 * Stores one value per tract in columns, indexed by x and then z, and answers the grid interface
 * from them. A deriving grid calls Layout first, which sets the size, shift and counts and builds
 * the storage; until then there are no tracts to read or write. Cell queries shift down to a tract
 * and end in the same lookup as tract queries. The raw grid pointers lead into that same storage,
 * so writes by either way are seen by both.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQM000App/City/cIVQMSimGrid.h"

#include <bit>
#include <vector>

// The tracts and values of a test grid of 16 m cells, laid out by the grid
// that derives from it; it answers no interface of its own.
template <class T> class cTestGridTracts : public cIVQMSimGrid<T>, public cJXRefCount
{
public:
    // Both bases declare the counting methods, so these overrides send calls made through the grid
    // interface to the one shared count.
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetInstanceID() const override { return mInstance; }
    void SetInstanceID(uint32 id) override { mInstance = id; }
    // With tracts of 2 cells the shift is 1, so cell 5 falls in tract 2. Nothing checks bounds
    // here or in the tract lookup.
    T GetCellValue(int x, int z) const override { return GetTractValue(x >> mShift, z >> mShift); }
    // The extent is ignored: the answer is the value at the given cell, not a mean.
    T GetAverageValueInCellRect(int x, int z, int, int) const override { return GetCellValue(x, z); }
    int32 GetTractSize() const override { return mSize; }
    int32 GetTractShift() const override { return mShift; }
    int32 GetTractCountX() const override { return mCountX; }
    int32 GetTractCountZ() const override { return mCountZ; }
    float GetTractWidthX() const override { return 16.0f * float(mSize); }
    float GetTractWidthZ() const override { return GetTractWidthX(); }
    float GetOneOverTractWidthX() const override { return 1.0f / GetTractWidthX(); }
    float GetOneOverTractWidthZ() const override { return GetOneOverTractWidthX(); }
    bool TractIsInBounds(int x, int z) const override
    {
        return x >= 0 && z >= 0 && x < mCountX && z < mCountZ;
    }
    // The cast drops the fraction: with tracts of 2 cells, 32 m wide, x = 70 gives 2.19 and so
    // tract 2.
    void PositionToTract(float x, float z, int& tractX, int& tractZ) const override
    {
        tractX = int(x / GetTractWidthX());
        tractZ = int(z / GetTractWidthZ());
    }
    void TractCornerToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    void TractCenterToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    T GetTractValue(int x, int z) const override { return mValues[size_t(x)][size_t(z)]; }
    T GetAverageValueInTractRect(int x, int z, int, int) const override { return GetTractValue(x, z); }
    const T* const* GetGridData() const override { return mColumns.data(); }
    void SetTractValue(int x, int z, T value) override { mValues[size_t(x)][size_t(z)] = value; }
    // Each column is refilled at its present size, so its buffer stays put and the pointers in
    // mColumns remain valid.
    void SetTractValues(T value) override
    {
        for (std::vector<T>& column : mValues)
            column.assign(column.size(), value);
    }
    T** GetGridData() override { return mColumns.data(); }

protected:
    // Tracts of size cells a side, countX by countZ of them, all zero.
    void Layout(int32 size, int32 countX, int32 countZ)
    {
        mSize = size;
        // Counting trailing zero bits gives the shift only for a power of two: 1 gives 0, 2 gives
        // 1, 4 gives 2.
        mShift = std::countr_zero(uint32(size));
        mCountX = countX;
        mCountZ = countZ;
        mValues.assign(size_t(countX), std::vector<T>(size_t(countZ)));
        // The columns were just replaced, so the old pointers are dropped and taken again.
        mColumns.clear();
        for (std::vector<T>& column : mValues)
            mColumns.push_back(column.data());
    }

    uint32 mInstance = 0;
    int32 mSize = 1;
    int32 mShift = 0;
    int32 mCountX = 0;
    int32 mCountZ = 0;
    std::vector<std::vector<T>> mValues;
    // Points into the buffers of mValues, one per column; any change to a column's size must
    // rebuild it.
    std::vector<T*> mColumns;
};
