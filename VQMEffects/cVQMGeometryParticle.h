#pragma once
#include "VQMEffects/cVQMEffectsParticle.h"

// A piece of a model that bursts: its user word is the pool of its
// material, and it names the corners it was cut with.
struct cVQMGeometryParticle : public cVQMEffectsParticle
{
    uint32 mQuadTriIndex = 0;
};
