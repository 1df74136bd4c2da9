#pragma once
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <cmath>

// A city of the given cells, 16 m wide, open for as long as it lives, so
// that grids size themselves to it.
class cSizedCity : public cFakeCity
{
public:
    cSizedCity(int32 cellsX, int32 cellsZ) : mCellsX(cellsX), mCellsZ(cellsZ)
    {
        // No simulation clock: components that join it would call a
        // stand-in address.
        mpSimulator = nullptr;
        WL::OnCityCreate(this);
    }
    ~cSizedCity() { WL::OnCityDestroy(this); }
    cSizedCity(const cSizedCity&) = delete;
    cSizedCity& operator=(const cSizedCity&) = delete;

    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    int32 CellCountX() const override { return mCellsX; }
    int32 CellCountZ() const override { return mCellsZ; }
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = (float(cellX) + 0.5f) * CellWidthX();
        z = (float(cellZ) + 0.5f) * CellWidthZ();
    }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(std::floor(x / CellWidthX()));
        cellZ = int(std::floor(z / CellWidthZ()));
    }

private:
    int32 mCellsX;
    int32 mCellsZ;
};
