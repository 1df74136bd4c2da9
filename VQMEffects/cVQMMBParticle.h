#pragma once
#include "VQMEffects/cVQMEffectsParticle.h"

class cIVQMVisualEffect;

// A particle drawn as a model: the effect riding on it, where its model's
// animation stands and how it is turned.
struct cVQMMBParticle : public cVQMEffectsParticle
{
    // Not yet known: taken from the first motion it aligns to.
    static constexpr float kUnknownHeading = -999.0f;

    // One reference, or null.
    cIVQMVisualEffect* mpSlaveEffect = nullptr;
    // In frames.
    float mAnimFrame = 0.0f;
    // Radians.
    float mBankAngle = 0.0f;
    // Turns.
    float mHeading = 0.0f;
};
