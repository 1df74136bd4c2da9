/*
 * Plays a resident's home sounds and starts its ghost effect. The arrival and night entries pick a
 * sound by sex and hand it to PlayHomeSound, which asks RequestToPlaySound first and then replaces
 * the one prop held in mHomeSound. The ghost effect stays outside that path and its time limit,
 * and shares only the home position with it.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

// The resident's home sounds are props at its home whose exemplars carry
// the sound, so the game audio plays them like any other occupant's.
namespace nsMyZellSounds
{
constexpr uint32 kExemplarType = 0x6534284A;
constexpr uint32 kHomeSoundGroup = 0xC977C536;
constexpr uint32 kArrivalMale = 0x2A5F9CDC;
constexpr uint32 kArrivalFemale = 0x6A5FB141;
constexpr uint32 kNightMale = 0x6A5FC4F2;
constexpr uint32 kNightFemale = 0x4A5FC52A;
// A resident makes at most one sound in this many seconds.
constexpr int64 kSoundGapSeconds = 5;
constexpr const char* kGhostEffect = "MyZellGhost";
} // namespace nsMyZellSounds

bool cVQMMyZell::RequestToPlaySound()
{
    if (mRecord.state == kNotInCity)
        return false;
    const int32 now = int32(mSoundTimer.GetElapsedTime());
    // The difference is taken in 64 bits, so two int32 seconds cannot overflow it.
    if (int64(now) - mLastSoundSecond < nsMyZellSounds::kSoundGapSeconds)
        return false;
    // The gap starts here, before a prop exists, so a sound whose prop cannot be made still uses
    // it up.
    mLastSoundSecond = now;
    return true;
}

void cVQMMyZell::PlayHomeSound(uint32 soundID)
{
    if (!RequestToPlaySound())
        return;
    // The old prop goes only after the request is granted; a refused one leaves the current sound
    // in place.
    RemoveHomeSound();
    cIVQMPropManager* props = WL::spPropManager;
    cHBPersistResourceKey key(nsMyZellSounds::kExemplarType, nsMyZellSounds::kHomeSoundGroup, soundID);
    cIVQMPropOccupant* made = nullptr;
    if (!props || !props->CreateGenericProp(key, made) || !made)
        return;
    mHomeSound = made;
    // The member has its own reference by now, so the one from creation is given back. Releasing
    // before the assignment could destroy the prop.
    made->Release();
    cIVQMOccupant* occupant = mHomeSound->AsOccupant();
    occupant->SetPosition(mRecord.homePosition);
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        occupants->InsertOccupant(occupant, 0);
}

void cVQMMyZell::RemoveHomeSound()
{
    if (!mHomeSound)
        return;
    cIVQMOccupant* occupant = mHomeSound->AsOccupant();
    cIVQMPropManager* props = WL::spPropManager;
    if (props && occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        props->RemovePropA(occupant);
    mHomeSound = nullptr;
}

void cVQMMyZell::play_arrival_sound()
{
    PlayHomeSound(mRecord.male ? nsMyZellSounds::kArrivalMale : nsMyZellSounds::kArrivalFemale);
}

void cVQMMyZell::PlayNightSound()
{
    if (mRecord.state == kAtHome)
        PlayHomeSound(mRecord.male ? nsMyZellSounds::kNightMale : nsMyZellSounds::kNightFemale);
}

void cVQMMyZell::StartGhostEffect()
{
    // Dropping the old effect first means that a failed creation leaves none behind.
    mGhostEffect = nullptr;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMVisualEffect* made = nullptr;
    if (!effects || !effects->CreateVisualEffect(nsMyZellSounds::kGhostEffect, &made) || !made)
        return;
    mGhostEffect = made;
    made->Release();
    cQ3DTransform transform;
    transform.rotation = cQ3DMatrix3::Identity();
    transform.scale = 1.0f;
    transform.translation.SetValues(mRecord.homePosition[0], mRecord.homePosition[1],
                                    mRecord.homePosition[2]);
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kScale | cQ3DTransform::kRotation;
    mGhostEffect->SetEffectTransform(transform);
    mGhostEffect->Start(cIVQMVisualEffect::kTransitionSoft);
}
