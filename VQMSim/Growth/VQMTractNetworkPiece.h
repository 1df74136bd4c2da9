#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIVQMNetworkOccupant;

// Road, rail, street, avenue, one-way road and dirt road.
inline constexpr uint32 kTractBorderNetworks = 0x0C4B;

// The piece of one of those networks on the cell, built or still under
// construction, as the traffic network map finds it; null without a map.
cJXAutoRefCount<cIVQMNetworkOccupant> FindTractNetworkPiece(int x, int z);
