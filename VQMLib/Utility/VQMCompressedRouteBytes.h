#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The compact route's record bytes: the head's first byte and every record's
// first byte carry a travel type in their low six bits; a run record sets
// bit 6, a flagged jump record bit 7.
inline constexpr uint8 kRouteTravelTypeBits = 0x3F;
inline constexpr uint8 kRouteRunRecord = 0x40;
inline constexpr uint8 kRouteFlaggedJump = 0x80;
