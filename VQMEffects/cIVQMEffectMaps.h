#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/VQMRect.h"

// The effect height maps: how high above the terrain the buildings reach,
// vertex by vertex of the terrain grid, for particles that fly over them and
// aircraft that clear them. Reads of any map give the combined height of the
// terrain and the stored layer; only map 1 is written.
class cIVQMEffectMaps : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0A5EAA1A;

    virtual uint32 MapCount() const = 0;
    virtual uint32 MapVertsX() const = 0;
    virtual uint32 MapVertsZ() const = 0;
    // Bilinear over the grid at a world position.
    virtual float MapLerpedHeight(uint32 map, float x, float z) const = 0;
    virtual float MapVertexHeight(uint32 map, uint32 i, uint32 j) const = 0;
    // The unit normal of the combined height at a world position.
    virtual cQ3DVector3 MapLerpedNormal(uint32 map, float x, float z) const = 0;
    // Raises the vertices of the rectangle of map 1 by amount, and rings
    // more rings round it by a step less each; other maps change nothing.
    virtual void AddRectToMap(uint32 map, const VQMRect<int>& rect, float amount, uint32 rings) = 0;
    // Lifts the rectangle of map 1 to at least value, and rings more rings
    // round it to a falling share of it, never lowering a vertex.
    virtual void SetValueAboveTerrain(uint32 map, const VQMRect<int>& rect, float value, uint32 rings) = 0;
    // Map 1 back to the bare terrain over the rectangle.
    virtual void ResetValueToTerrain(uint32 map, const VQMRect<int>& rect) = 0;
};
