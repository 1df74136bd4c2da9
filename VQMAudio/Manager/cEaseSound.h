#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

// A sound's position and volume that follow their targets at set speeds,
// so that an ambient sound glides rather than jumps. The first value set
// takes effect at once.
class cEaseSound
{
public:
    void SetPosition(const cQ3DVector3& position, bool atOnce);
    void GetPosition(cQ3DVector3& position) const { position = mPosition; }
    void SetVolume(int32 volume, bool atOnce);
    int32 GetVolume() const { return mVolume; }
    // Units per second.
    void SetDelta(float positionSpeed, float volumeSpeed);
    void Update(float elapsedMs);

private:
    cQ3DVector3 mTargetPosition;
    cQ3DVector3 mPosition;
    int32 mTargetVolume = 0;
    int32 mVolume = 0;
    float mPositionSpeed = 0.0f;
    float mVolumeSpeed = 0.0f;
    bool mbUpdated = false;
};
