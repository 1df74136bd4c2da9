#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Components/cVQMCountedComponentEffect.h"

class cVQMSoundDescription;

// Plays one game sound at its effect, moves the sound with the effect and
// stops it after the description's length.
class cVQMSoundEffect : public cVQMCountedComponentEffect
{
public:
    // The game audio's sound events.
    static constexpr uint32 kEventStartSound = 0xEA451903;
    static constexpr uint32 kEventSetSoundPosition = 0xCA45190F;
    static constexpr uint32 kEventStopSound = 0x6A451908;

    explicit cVQMSoundEffect(cVQMSoundDescription* description);
    cVQMSoundEffect(const cVQMSoundEffect&) = delete;
    cVQMSoundEffect& operator=(const cVQMSoundEffect&) = delete;

    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override { return mbStarted; }
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    void ApplyEffect(float seconds) override;

    // The sound instance of the last start.
    uint32 InstanceID() const { return mInstanceID; }

private:
    void SendPosition();

    cJXAutoRefCount<cVQMSoundDescription> mpDescription;
    cQ3DVector3 mPosition;
    bool mbStarted = false;
    uint32 mInstanceID = 0;
    float mElapsed = 0.0f;
    float mNextUpdate = 0.0f;
    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
};
