#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMEffects/Records/cVQMParticlesDescription.h"

// What the lines of a "particles" block build together: the block's name,
// the description they edit and the clock that lays tractor points out in
// time.
struct cVQMParticleBlockState
{
    // Empty outside a block.
    cJXString mName;
    cVQMParticlesDescription mDescription;
    float mTractorTime = 0.0f;
    float mTractorTimeScale = 1.0f;
};
