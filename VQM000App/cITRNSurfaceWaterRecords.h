#pragma once
#include "VQMLib/VQMRect.h"

// What the terrain reads and writes of the surface water's per-vertex
// records, by vertex index: the terrain moves water with the ground. Reached
// from the city's surface water by dynamic_cast; the caller keeps indices
// inside the grid.
class cITRNSurfaceWaterRecords
{
public:
    virtual float GetDepth(int index) const = 0;
    virtual void SetDepth(int index, float depth) = 0;
    virtual float GetSediment(int index) const = 0;
    // Every vertex of r (vertices, inclusive) gets the depth sea level -
    // altitude, negative on ground above the sea.
    virtual void ResetWaterToSeaLevel(const VQMRect<int>& r) = 0;

protected:
    ~cITRNSurfaceWaterRecords() = default;
};
