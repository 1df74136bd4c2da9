/*
 * Moisture and wind are zero, and moisture updates are dropped. A few answers are not zero: cells
 * are 16 wide, the month is 1 and humidity is one half.
 */
#pragma once
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

// Weather that keeps nothing, for stand-ins that answer the weather
// simulator's interface but watch only a few of its calls.
class cNullVQMWeatherSimulator : public cIVQMWeatherSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void DoPostCityInit() override {}
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    // With counts of 0, width times count gives an extent of 0 despite the 16-wide cells, and
    // loops over the cells do not run.
    int CellCountX() const override { return 0; }
    int CellCountZ() const override { return 0; }
    // Ignores the cell width: position (40, 40) gives cell (0, 0), not (2, 2).
    void PositionToCell(float, float, int& cellX, int& cellZ) const override { cellX = cellZ = 0; }
    void CellToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    // Passes the cell through unchanged, so this and its inverse below undo each other.
    void CellToStandardCityCell(int cellX, int cellZ, int& x, int& z) const override
    {
        x = cellX;
        z = cellZ;
    }
    void StandardCityCellToCell(int x, int z, int& cellX, int& cellZ) const override
    {
        cellX = x;
        cellZ = z;
    }
    int32 GetCurrentSeason() const override { return 0; }
    int32 GetCurrentSeasonMonth() const override { return 1; }
    void UpdateMoisture(const VQMRect<int>&) override {}
    int32 GetMoistureValue(float, float) const override { return 0; }
    void GetMoistureValueMapPtr(std::vector<std::vector<uint8>>*& map) override { map = nullptr; }
    int32 GetMoistureType(float, float) const override { return 0; }
    void SetManualMoistureAddition(float, float, float, float, float) override {}
    float GetHumidity(float, float) const override { return 0.5f; }
    // The wind pointer is not written here or in GetWindAtCell, so only the returned 0 may be
    // used.
    float GetAmbientWind(float*) const override { return 0.0f; }
    float GetWindAtCell(int, int, float*) const override { return 0.0f; }
};
