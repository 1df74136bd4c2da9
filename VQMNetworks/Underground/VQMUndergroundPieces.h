#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cVQMUndergroundOccupant;

// Finding underground pieces and connections by city cell, by the kind
// interface ID of the pieces (pipe or subway).
namespace VQMUndergroundPieces
{
// The underground piece of the kind in the cell, with a reference; null when
// there is none or the cell is outside the city.
cJXAutoRefCount<cVQMUndergroundOccupant> FindPiece(int x, int z, uint32 kindIID);
// The interface ID of the connection pieces that serve a kind of piece; 0
// for anything else.
uint32 ConnectionIIDOfKind(uint32 kindIID);
// True when a building's connection piece of the kind stands in the cell.
bool HasConnection(int x, int z, uint32 kindIID);
} // namespace VQMUndergroundPieces
