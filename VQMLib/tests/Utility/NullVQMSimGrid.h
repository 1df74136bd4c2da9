/*
 * Gives every cell, tract and average query the same stored value, so a test can fix what a
 * consumer reads without building a map. A write to a tract replaces that one value whatever the
 * coordinates, so the last write decides all later reads. The geometry is constant: one tract of
 * one cell, 16 units wide, with its centre at 8.
 */
#pragma once
#include "VQM000App/City/cIVQMSimGrid.h"

// A grid of one tract covering every cell, whose value a test sets; it owns
// no storage, so its data pointers are null.
template <class T> class cNullVQMSimGrid : public cIVQMSimGrid<T>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetInstanceID() const override { return 0; }
    void SetInstanceID(uint32) override {}
    T GetCellValue(int, int) const override { return mValue; }
    T GetAverageValueInCellRect(int, int, int, int) const override { return mValue; }
    void SetTractSize(int) override {}
    int32 GetTractSize() const override { return 1; }
    int32 GetTractShift() const override { return 0; }
    int32 GetTractCountX() const override { return 1; }
    int32 GetTractCountZ() const override { return 1; }
    float GetTractWidthX() const override { return 16.0f; }
    float GetTractWidthZ() const override { return 16.0f; }
    float GetOneOverTractWidthX() const override { return 1.0f / 16.0f; }
    float GetOneOverTractWidthZ() const override { return 1.0f / 16.0f; }
    // Stricter than the value getters, which ignore coordinates: tract (1, 0) is out of bounds
    // here, yet GetTractValue(1, 0) still returns the value.
    bool TractIsInBounds(int x, int z) const override { return x == 0 && z == 0; }
    void PositionToTract(float, float, int& x, int& z) const override { x = z = 0; }
    void TractCornerToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    void TractCenterToPosition(int, int, float& x, float& z) const override { x = z = 8.0f; }
    T GetTractValue(int, int) const override { return mValue; }
    T GetAverageValueInTractRect(int, int, int, int) const override { return mValue; }
    const T* const* GetGridData() const override { return nullptr; }
    void SetTractValue(int, int, T value) override { mValue = value; }
    void SetTractValues(T value) override { mValue = value; }
    T** GetGridData() override { return nullptr; }

    // Tests may set this directly or through the setters; T must accept 0 as an initial value.
    T mValue = 0;
};
