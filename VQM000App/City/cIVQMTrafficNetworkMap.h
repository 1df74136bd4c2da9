#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMNetworkOccupant;
struct cQ3DVector3;
// The map's record of one cell's network pieces, defined with the map.
struct tVQMTrafficTileInfo;

// The city's traffic network map.
class cIVQMTrafficNetworkMap : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA0F81B9;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The first network piece on cell (x, z) carrying a network of the mask
    // (bit n for network type n), or null; no reference added. With
    // searchAll the pieces kept apart from the cell records count too.
    virtual cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 networkMask, bool searchAll) = 0;
    // Brings the map's record of the piece's intersection up to date after
    // the props on its cell changed.
    virtual void UpdateIntersection(cIVQMNetworkOccupant* piece) = 0;
    // The cell's tile, or null outside the map or where no network lies.
    virtual tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) = 0;
    // The height of the road surface at the point, metres.
    virtual float GetRoadAltitude(float x, float z) = 0;
    // Pulls the end of a move from `from` back onto the tiles of the
    // networks in the mask; false when it had to be changed.
    virtual bool ConstrainVectorToNetworkTile(const cQ3DVector3& from, cQ3DVector3& to,
                                              uint32 networkMask) = 0;
};
