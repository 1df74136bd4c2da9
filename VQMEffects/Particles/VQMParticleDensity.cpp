/*
 * Corrects the particle density for the next frame from the count just drawn.
 */
#include "VQMEffects/Particles/VQMParticleDensity.h"

float VQMAdaptedParticleDensity(const cVQMDensityLimits& limits, uint32 drawn, float density)
{
    const float target = limits.mTarget;
    const float damping = limits.mDamping;
    const float count = float(drawn);
    if (count > target)
        return ((1.0f - damping) * target / count + damping) * density;
    if (!(limits.mBaseDensity > density))
        return density;
    const float candidate = ((1.0f - damping) * target + damping * count) * density;
    // Comparing before dividing lets a count of 0 yield the base; 5000 drawn at density 0.25, with
    // target 10000, base 1 and no damping, give 0.5.
    return limits.mBaseDensity * count > candidate ? candidate / count : limits.mBaseDensity;
}
