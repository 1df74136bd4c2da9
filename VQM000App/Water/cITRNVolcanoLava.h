#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The lava of an erupting volcano, as the volcano drives it.
class cITRNVolcanoLava : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A4BC8EE;
    // The class the volcano makes through the class registry.
    static constexpr uint32 kCLSID = 0x8A4BC8EF;

    // False without an open city's terrain.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Metres of lava per microsecond.
    virtual void SetLavaProductionRate(float rate) = 0;
    virtual void SetSolidificationRate(float rate) = 0;
    // x and z in metres; the orifice is the vertex square of the radius
    // around the vertex there.
    virtual void StartLavaFlow(float x, float z, float radius, bool animate) = 0;
    // 0 off the grid or before Init.
    virtual float GetLavaHeightByCityCell(int x, int z) const = 0;
};
