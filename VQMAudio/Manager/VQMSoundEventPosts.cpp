/*
 * Packs a game object's starts, stops and positions into the data words of posted sound events.
 * PostStart posts two events, so its instance ID must be non-zero: for 0 the sound manager picks
 * an ID that the position event cannot name.
 */
#include "VQMAudio/Manager/VQMSoundEventPosts.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

namespace nVQMSoundEventPosts
{
cQ3DVector3 OccupantPosition(cIVQMOccupant* occupant)
{
    float position[3] = {};
    if (occupant)
        occupant->GetPosition(position);
    return {position[0], position[1], position[2]};
}

void PostPosition(cIHBSndSys& sounds, uint32 instanceID, const cQ3DVector3& position)
{
    // Negative metres travel as their two's-complement bits: -3.7 becomes -3, sent as 0xFFFFFFFD.
    sounds.PostEvent(
        nVQMSoundEvent::kSetSoundPosition, instanceID, uint32(nHBDrawCoordinates::ToInt32(position.x)),
        uint32(nHBDrawCoordinates::ToInt32(position.y)), uint32(nHBDrawCoordinates::ToInt32(position.z)));
}

void PostStart(cIHBSndSys& sounds, uint32 soundID, uint32 instanceID, uint32 flags,
               const cQ3DVector3& position)
{
    sounds.PostEvent(nVQMSoundEvent::kStartSound, soundID, instanceID, flags, 0);
    PostPosition(sounds, instanceID, position);
}

void PostStop(cIHBSndSys& sounds, uint32 instanceID)
{
    sounds.PostEvent(nVQMSoundEvent::kStopSound, instanceID, 0, 0, 0);
}
} // namespace nVQMSoundEventPosts
