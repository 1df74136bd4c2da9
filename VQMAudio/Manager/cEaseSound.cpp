/*
 * Setters store a target, and each Update moves the current value toward it by speed times elapsed
 * time, without passing it. Until the first Update has run, the setters also write the current
 * value.
 */
#include "VQMAudio/Manager/cEaseSound.h"

#include <algorithm>
#include <cmath>

void cEaseSound::SetPosition(const cQ3DVector3& position, bool atOnce)
{
    mTargetPosition = position;
    if (atOnce || !mbUpdated)
        mPosition = position;
}

void cEaseSound::SetVolume(int32 volume, bool atOnce)
{
    mTargetVolume = volume;
    if (atOnce || !mbUpdated)
        mVolume = volume;
}

void cEaseSound::SetDelta(float positionSpeed, float volumeSpeed)
{
    mPositionSpeed = positionSpeed / 1000.0f;
    mVolumeSpeed = volumeSpeed / 1000.0f;
}

// A volume step below 1 is lost to the truncation, so a slow fade needs
// updates long enough to make a whole unit.
void cEaseSound::Update(float elapsedMs)
{
    const cQ3DVector3 offset = mTargetPosition - mPosition;
    const float distance = offset.GetLength();
    if (distance != 0.0f)
    {
        // Capped at the distance so that it does not overshoot: at 4 units per second, 500 ms
        // covers 2 of 10 units, a fifth of the offset.
        const float step = std::min(distance, mPositionSpeed * elapsedMs);
        mPosition = mPosition + offset * (step / distance);
    }
    const int64 difference = int64(mTargetVolume) - mVolume;
    if (difference != 0)
    {
        const double step = std::min(double(std::llabs(difference)), double(mVolumeSpeed) * elapsedMs);
        const int64 change = step > 0.0 ? int64(step) : 0;
        mVolume = int32(mVolume + (difference > 0 ? change : -change));
    }
    mbUpdated = true;
}
