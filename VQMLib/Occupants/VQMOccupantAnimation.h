#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

class cIHBMessage2;
class cIQ3DModelInstanceAnimated;
class cIVQMOccupant;

// What occupants that the animation tick manager ticks share: the tick's
// elapsed time and their animated models.

// The animation tick message, which carries the elapsed milliseconds.
inline constexpr uint32 kVQMMsgAnimationTick = 0x86AD10EE;

// True for an animation tick, with its elapsed milliseconds.
bool VQMAnimationTickMilliseconds(cIHBMessage2* message, float& milliseconds);
// Calls action on every animated model of the occupant's renderer link.
void VQMForEachAnimatedModel(cIVQMOccupant& occupant,
                             const std::function<void(cIQ3DModelInstanceAnimated&)>& action);
// Moves the occupant's animated models on by the elapsed time, dilated as
// the simulation clock says.
void VQMAdvanceOccupantAnimations(cIVQMOccupant& occupant, float elapsedMilliseconds);
