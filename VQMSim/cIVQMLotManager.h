#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/VQMRect.h"

#include <list>

class cIVQMLot;

// The city's lots; answered by the zone developer. Edge masks name a lot's
// sides: 1 minimum z, 2 maximum x, 4 maximum z, 8 minimum x.
class cIVQMLotManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681905BD;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The lot covering the city cell, or null; no reference is added.
    virtual cIVQMLot* GetLot(int x, int z, bool) = 0;
    // Makes a lot on the cells (x, z) to (x + width - 1, z + depth - 1)
    // facing 0 to 3 and keeps it; null when it cannot. No reference added.
    virtual cIVQMLot* CreateLot(int x, int z, int width, int depth, int facing) = 0;

    // The strip of cells just beyond the first edge of the mask, along the
    // rectangle; false when the strip would leave the city or the mask names
    // no edge.
    virtual bool GetNeighborCellsAtEdgeOfLot(const VQMRect<int>& cells, int edgeMask,
                                             VQMRect<int>& out) const = 0;
    // The line of terrain vertices along the first edge of the mask; out is
    // left alone when the mask names no edge.
    virtual void GetVerticesAtEdgeOfLot(const VQMRect<int>& cells, int edgeMask, VQMRect<int>& out) const = 0;
    // Appends the lots touching the lot on the sides of the mask, once per
    // side they touch.
    virtual bool GetLotsSurroundingLot(cIVQMLot* lot, std::list<cJXAutoRefCount<cIVQMLot>>& lots,
                                       int edgeMask) = 0;
};
