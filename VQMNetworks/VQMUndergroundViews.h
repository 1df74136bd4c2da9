#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMNetworks/cIVQMNetworkOccupant.h"

class cIHBUnknown;
class cIKZPropertyHolder;
class cIVQMOccupant;

// What the underground views and their filters ask of an occupant.
namespace nVQMUndergroundViews
{
// Whether the object answers the interface; no reference is kept.
bool AnswersInterface(cIHBUnknown* object, uint32 iid);
// The occupant as a network piece of a surface transport network, with a
// reference; null for anything else.
cJXAutoRefCount<cIVQMNetworkOccupant> AsSurfaceNetworkPiece(cIVQMOccupant* occupant);
// The holder has the property, a list of bytes (or one byte), holding value.
bool PropertyListHolds(const cIKZPropertyHolder* holder, uint32 id, uint8 value);
// The holder's boolean property is present and true.
bool PropertyIsTrue(const cIKZPropertyHolder* holder, uint32 id);
} // namespace nVQMUndergroundViews
