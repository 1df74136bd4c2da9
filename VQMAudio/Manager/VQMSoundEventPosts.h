#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

class cIHBSndSys;
class cIVQMOccupant;

// The sound events a game object posts about its own sounds, positions in
// whole metres truncated toward zero (saturating; NaN gives 0).
namespace nVQMSoundEventPosts
{
// The origin for no occupant.
cQ3DVector3 OccupantPosition(cIVQMOccupant* occupant);
void PostPosition(cIHBSndSys& sounds, uint32 instanceID, const cQ3DVector3& position);
// A start is followed at once by the instance's position.
void PostStart(cIHBSndSys& sounds, uint32 soundID, uint32 instanceID, uint32 flags,
               const cQ3DVector3& position);
// The instance ends in its own time.
void PostStop(cIHBSndSys& sounds, uint32 instanceID);
} // namespace nVQMSoundEventPosts
