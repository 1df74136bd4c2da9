#pragma once
#include "HBFrame/Jaxell/cJXRefCount.h"
#include "VQM000App/City/cIVQMSimGrid.h"

#include <vector>

// A grid of tracts of 16 m cells over a city of the given cells.
template <class T> class cTestTractGrid : public cIVQMSimGrid<T>, public cJXRefCount
{
public:
    cTestTractGrid(int cellsX, int cellsZ, int tractSize)
        : mShift(tractSize == 2 ? 1 : 0), mCountX((cellsX + tractSize - 1) / tractSize),
          mCountZ((cellsZ + tractSize - 1) / tractSize),
          mValues(size_t(mCountX), std::vector<T>(size_t(mCountZ)))
    {
        for (std::vector<T>& column : mValues)
            mColumns.push_back(column.data());
    }
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetInstanceID() const override { return 0; }
    void SetInstanceID(uint32) override {}
    T GetCellValue(int x, int z) const override { return mValues[size_t(x >> mShift)][size_t(z >> mShift)]; }
    T GetAverageValueInCellRect(int x, int z, int, int) const override { return GetCellValue(x, z); }
    void SetTractSize(int) override {}
    int32 GetTractSize() const override { return 1 << mShift; }
    int32 GetTractShift() const override { return mShift; }
    int32 GetTractCountX() const override { return mCountX; }
    int32 GetTractCountZ() const override { return mCountZ; }
    float GetTractWidthX() const override { return 16.0f * float(GetTractSize()); }
    float GetTractWidthZ() const override { return GetTractWidthX(); }
    float GetOneOverTractWidthX() const override { return 1.0f / GetTractWidthX(); }
    float GetOneOverTractWidthZ() const override { return GetOneOverTractWidthX(); }
    bool TractIsInBounds(int x, int z) const override
    {
        return x >= 0 && z >= 0 && x < mCountX && z < mCountZ;
    }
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
    void SetTractValues(T value) override
    {
        for (std::vector<T>& column : mValues)
            std::fill(column.begin(), column.end(), value);
    }
    T** GetGridData() override { return mColumns.data(); }

    std::vector<std::vector<T>> Values() const { return mValues; }

private:
    int mShift;
    int mCountX;
    int mCountZ;
    std::vector<std::vector<T>> mValues;
    std::vector<T*> mColumns;
};
