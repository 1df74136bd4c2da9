#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMOccupant;

// What marks an occupant as belonging under the ground: the interfaces of
// the network's underground pieces, the occupant groups of underground
// objects and the exemplar properties that put game data below the surface.
namespace VQMUnderground
{
inline constexpr uint32 kIIDUndergroundPiece = 0x4A10AFC2;
inline constexpr uint32 kIIDUndergroundConnection = 0x8A139184;
inline constexpr uint32 kIIDWaterPipePiece = 0x49C05B9F;
inline constexpr uint32 kIIDPipeConnection = 0xEA0A5ACF;
inline constexpr uint32 kIIDSubwayPiece = 0xCA16374F;
inline constexpr uint32 kIIDSubwayConnection = 0xCA15ED6B;

inline constexpr uint32 kPlumbingLevelProperty = 0x49512A09;
inline constexpr uint32 kSubwayLevelProperty = 0x8A15F1BD;
// Three bools: the object is underground, and then whether at subway level
// or at plumbing level.
inline constexpr uint32 kUndergroundProperty = 0xCAA45670;
inline constexpr uint32 kUndergroundSubwayProperty = 0xCAA45671;
inline constexpr uint32 kUndergroundPlumbingProperty = 0xCAA45672;

// True when the occupant is in one of the underground occupant groups.
bool IsInUndergroundGroup(const cIVQMOccupant* occupant);
} // namespace VQMUnderground
