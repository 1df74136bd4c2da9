#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// How the particle density follows the number of particles drawn: down in
// proportion when the last frame drew more than the target, back up towards
// the base density when it drew fewer, with damping (0 to 1) holding back
// each change.
struct cVQMDensityLimits
{
    float mTarget = 10000.0f;
    float mDamping = 0.0f;
    float mBaseDensity = 1.0f;
};

// The density for the next frame, after drawn particles at density.
float VQMAdaptedParticleDensity(const cVQMDensityLimits& limits, uint32 drawn, float density);
