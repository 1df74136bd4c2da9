#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

// The city's weather simulator: seasons, ambient wind, and per-cell
// temperature and ground moisture. A weather cell is a city cell.
class cIVQMWeatherSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC6C66245;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // After the city's initialisation, before the terrain's surface cover
    // reads the moisture.
    virtual void DoPostCityInit() = 0;

    // Metres per weather cell and weather cells per side.
    virtual float CellWidthX() const = 0;
    virtual float CellWidthZ() const = 0;
    virtual int CellCountX() const = 0;
    virtual int CellCountZ() const = 0;
    // Truncated toward zero, unclamped.
    virtual void PositionToCell(float x, float z, int& cellX, int& cellZ) const = 0;
    // The cell's low corner in metres.
    virtual void CellToPosition(int cellX, int cellZ, float& x, float& z) const = 0;
    virtual void CellToStandardCityCell(int cellX, int cellZ, int& x, int& z) const = 0;
    virtual void StandardCityCellToCell(int x, int z, int& cellX, int& cellZ) const = 0;

    // 0 to 3, three season months each.
    virtual int32 GetCurrentSeason() const = 0;
    // The month the weather follows, 1 to 12.
    virtual int32 GetCurrentSeasonMonth() const = 0;

    // Recomputes the moisture of a rectangle in metres, for the surface
    // cover that reads it next.
    virtual void UpdateMoisture(const VQMRect<int>& rect) = 0;
    // The moisture at a position in metres, 0 to 255.
    virtual int32 GetMoistureValue(float x, float z) const = 0;
    // The moisture map itself, [x][z]; the next moisture step overwrites it.
    virtual void GetMoistureValueMapPtr(std::vector<std::vector<uint8>>*& map) = 0;
    // The moisture type at a position in metres, 0 to 15.
    virtual int32 GetMoistureType(float x, float z) const = 0;
    // Raises the fixed base moisture over a rectangle in metres.
    virtual void SetManualMoistureAddition(float x1, float z1, float x2, float z2, float value) = 0;
    // 0 to 1.
    virtual float GetHumidity(float x, float z) const = 0;
    // The wind's speed; v, when given, receives its x and z components.
    virtual float GetAmbientWind(float* v) const = 0;
    virtual float GetWindAtCell(int x, int z, float* v) const = 0;
};
