#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

class cIVQMNetworkOccupant;

// The traffic paths of a network piece, a resource of type 0x296678F7;
// automata follow them across the piece's cell. A path key holds the exit
// edge in bits 0 to 7, the entry edge in bits 8 to 15 and the path type in
// bits 24 to 27.
class cIVQMPathInfo : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9667793;
    static constexpr uint32 kResourceType = 0x296678F7;
    // 1 road vehicles, 2 pedestrians, 3 trains, 4 subway trains, 5 a second
    // road-vehicle type, 6 and 7 further train kinds.
    using tPathType = uint32;
    using Points = std::vector<cQ3DVector3>;

    // The points of the path of exactly that key, or null; the length too
    // when asked for.
    virtual const Points* GetPath(uint32 key, float* length) = 0;
    // The keys of the paths of the type whose last point lies within the
    // radius of the position, nearest first; an edge of 255 matches any.
    virtual std::vector<uint32> GetPathsNearEndPoint(tPathType type, const cQ3DVector3& position,
                                                     uint8 entryEdge, uint8 exitEdge, float radius) = 0;
    // Clears the keys, then lists every path of exactly the type entering
    // through the edge; answers their number.
    virtual uint32 GetPathsFromEntryEdge(tPathType type, uint8 edge, std::vector<uint32>& keys) = 0;
    // The paths of one tunnel mouth that leave toward the other mouth run
    // on to the other mouth's matching paths.
    virtual void MakeTunnelPaths(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* otherEnd) = 0;
};
