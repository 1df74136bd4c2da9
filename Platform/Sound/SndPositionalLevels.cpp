/*
 * Computes the two ear levels by clamping the distance, attenuating by it and projecting the
 * direction onto the listener's side axis.
 */
#include "Platform/Sound/SndPositionalLevels.h"

#include <algorithm>

namespace
{
// Closer than this the sound is at the listener's ears.
constexpr float kNear = 0.1f;
constexpr float kNearLevel = 0.8125f;

float ClampedDistance(float length, float minimum, float maximum)
{
    if (length == 0.0f)
        return 0.0f;
    if (length < minimum)
        return minimum;
    return std::min(length, maximum);
}

float Level(float attenuation, float side)
{
    // With attenuation 1, side 1 gives 1, side 0 gives 0.625 and side -1 gives 0.25, so the far
    // ear still gets a share.
    return std::clamp(attenuation * (0.375f * side + 0.375f + 0.25f), 0.0f, 1.0f);
}
} // namespace

SndPositionalLevels::tLevels SndPositionalLevels::Compute(const tInputs& inputs)
{
    const float distance =
        ClampedDistance(inputs.relative.GetLength(), inputs.minimumDistance, inputs.maximumDistance);
    if (distance <= kNear)
    {
        const float level = std::clamp(static_cast<float>(inputs.masterVolume) * kNearLevel, 0.0f, 1.0f);
        return {level, level};
    }
    const float reference = std::max(inputs.minimumDistance, 1.0f);
    const float attenuation = std::min(reference / distance, 1.0f);
    // The distance exceeds kNear here, so this never divides by zero. It is the clamped distance:
    // a sound 5 away with a minimum of 10 gets a direction of length 0.5 and so a weaker pan.
    const cQ3DVector3 direction = inputs.relative * (1.0f / distance);
    const float side = inputs.top.cross(inputs.front).dot(direction);
    return {Level(attenuation, side), Level(attenuation, -side)};
}
