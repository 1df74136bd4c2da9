#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMLot;
class cIVQMOccupant;

// The wall along the edges of a levelled lot where the ground outside stands
// higher than the lot. Edges are numbered 0 to 3 (minimum z, maximum x,
// maximum z, minimum x), with the masks 1 << edge.
class cIVQMLotRetainingWallOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x295D1162;

    virtual cIVQMOccupant* AsOccupant() = 0;
    // Width of the lot (x), wall height (y) and depth of the lot (z) in metres.
    virtual void SetSize(const float size[3]) = 0;
    // No reference added.
    virtual cIVQMLot* GetLot() = 0;
    // Holds a reference to the lot.
    virtual void SetLot(cIVQMLot* lot) = 0;
    // Bit e: edge e carries, or is to carry, a wall model.
    virtual int GetEdgeFlags() = 0;
    virtual void SetEdgeFlags(int flags) = 0;
    // Per edge, 0 when the edge needs no wall.
    virtual void GetEdgeHashArray(int hashes[4]) = 0;
    virtual void SetEdgeHashArray(const int hashes[4]) = 0;
    // The retaining-wall ID from the lot configuration; 0 for none.
    virtual uint32 GetRetainingWallType() = 0;
    virtual void SetRetainingWallType(uint32 type) = 0;

protected:
    ~cIVQMLotRetainingWallOccupant() override = default;
};
