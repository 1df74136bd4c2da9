#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

// The city's weather simulator.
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

    // The month the weather follows, 1 to 12.
    virtual int32 GetCurrentSeasonMonth() const = 0;

    // Recomputes the moisture of a rectangle in metres, for the surface
    // cover that reads it next.
    virtual void UpdateMoisture(const VQMRect<int>& rect) = 0;
    // The moisture type at a position in metres, 0 to 15.
    virtual int32 GetMoistureType(float x, float z) const = 0;
};
