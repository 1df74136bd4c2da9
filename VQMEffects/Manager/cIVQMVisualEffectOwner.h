#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cVQMVisualEffect;

// What a visual effect asks of the manager that made it: the events of its
// description at start and stop. The owner outlives its effects.
class cIVQMVisualEffectOwner
{
public:
    // The description's shakes, flashes and tints start.
    virtual void StartAncilliary(cVQMVisualEffect& effect) = 0;
    // They stop, and the description's chain effect follows.
    virtual void StopAncilliary(cVQMVisualEffect& effect) = 0;

protected:
    virtual ~cIVQMVisualEffectOwner() = default;
};
