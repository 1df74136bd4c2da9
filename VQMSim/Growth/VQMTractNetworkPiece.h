#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

class cIVQMNetworkOccupant;

// Road, rail, street, avenue, one-way road and dirt road.
inline constexpr uint32 kTractBorderNetworks = 0x0C4B;

// The piece of one of those networks on the cell, or null: asked of the
// traffic network map, or of the occupant manager while the city has none.
cJXAutoRefCount<cIVQMNetworkOccupant> FindTractNetworkPiece(int x, int z);
