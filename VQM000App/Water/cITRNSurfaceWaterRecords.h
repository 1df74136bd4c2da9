#pragma once
#include "VQM000App/Terrain/tBrushContext.h"
#include "VQMLib/Utility/VQMRect.h"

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

    // The brushes' water: rain at a vertex returns the brush function to run
    // over the footprint, or none, with the vertices it changed; a spring
    // at a vertex; the end of a brush stroke.
    virtual tBrushFunction Rain(int vertex, tBrushContext& context, VQMRect<int>& changed, float amount) = 0;
    virtual void CreateSpring(int vertex) = 0;
    virtual void EndBrushScrub(uint32 brushID, uint32 mode) = 0;

protected:
    ~cITRNSurfaceWaterRecords() = default;
};
