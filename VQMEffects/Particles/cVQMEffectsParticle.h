#pragma once
#include "VQMEffects/Particles/cKZParticle.h"

// A particle of the particles effect: its motion in the effect frame and the
// factors it was born with, which scale the description's curves.
struct cVQMEffectsParticle : public cKZParticle
{
    // Metres per second.
    cQ3DVector3 mVelocity;
    float mSizeScale = 0.0f;
    float mAspectScale = 0.0f;
    // A factor or an offset, in turns.
    float mRotation = 0.0f;
    float mAlphaScale = 0.0f;
    cQ3DVector3 mColorScale;
};
