#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The looks of the generated network pieces, painted texel by texel: a
// roadway's asphalt with kerbs where it ends, a centre line where it meets
// its other carriageway and lane marks along a straight run; a railway's
// ballast, sleepers and rails along its tracks. The texture of a piece is
// drawn unturned: its x runs from the cell's edge 0 to edge 2, its y from
// edge 1 to edge 3.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint16 kPieceTextureSide = 64;

// The colours (BGRA) of a roadway.
struct tRoadwayLook
{
    uint32 asphaltBGRA;
    uint32 kerbBGRA;
    uint32 laneBGRA;
    uint32 centreLineBGRA;
};

// The roadway of a piece whose edges are the edge word's bytes: a straight
// connection (2), the edge to the other carriageway of a two-cell road (4)
// or none (0).
bool WriteRoadwayTexture(cPackageWriter& package, uint32 instance, uint32 edgeWord, const tRoadwayLook& look);
// The railway of a piece whose tracks join the masked edges (bit e for edge
// e): straight across, curving between neighbouring edges, ending at a
// buffer stop when one edge alone is joined.
bool WriteTrackTexture(cPackageWriter& package, uint32 instance, uint8 edges);
} // namespace GameDataFolder
