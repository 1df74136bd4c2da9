#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city renderer's lighting.
class cIVQMLightingManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681BD52A;

    // For count vertices of row z from column x: reads each vertex's normal
    // (three floats) and writes its two lit colours (lit red, green, blue,
    // then the untextured red, green, blue); strides are in bytes.
    virtual void GetTerrainVertexColors(int z, int x, int count, const float* firstNormal, int normalStride,
                                        uint8* firstColor, int colorStride) = 0;
};
