#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

// The left and right levels of a positional sound. Only direction is heard:
// the distance's attenuation scales both levels alike, so it cancels in the
// pan, and a sound at the listener takes the master volume on both sides.
namespace SndPositionalLevels
{
struct tLevels
{
    float left;
    float right;
};

struct tInputs
{
    // From the listener to the sound, in the panning axes.
    cQ3DVector3 relative;
    float minimumDistance;
    float maximumDistance;
    cQ3DVector3 front;
    cQ3DVector3 top;
    int32 masterVolume;
};

// Each level within 0 to 1.
tLevels Compute(const tInputs& inputs);
} // namespace SndPositionalLevels
