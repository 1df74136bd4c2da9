#include "VQMEffects/Components/cVQMSoundEffect.h"

#include "VQMEffects/Records/cVQMSoundDescription.h"
#include "VQMEffects/Text/VQMComponentPlacement.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Every start gets a sound instance of its own, so that two live effects
// never move or stop each other's sound. Effects run on the main thread.
uint32 NextInstanceID()
{
    static uint32 sLastInstanceID = 0;
    if (++sLastInstanceID == 0)
        ++sLastInstanceID;
    return sLastInstanceID;
}

// Truncated toward zero, as a signed word; a position past what the word
// holds (or NaN) is sent as 0 rather than as an undefined conversion.
uint32 WholeMetres(float metres)
{
    constexpr float kLimit = 2147483520.0f;
    return metres > -kLimit && metres < kLimit ? uint32(int32(metres)) : 0;
}
} // namespace

cVQMSoundEffect::cVQMSoundEffect(cVQMSoundDescription* description) : mpDescription(description) {}

void cVQMSoundEffect::Start(tTransitionType)
{
    if (mbStarted)
        return;
    mpSoundSystem = WL::spSS;
    mElapsed = 0.0f;
    mNextUpdate = 0.0f;
    mInstanceID = NextInstanceID();
    if (mpSoundSystem)
        mpSoundSystem->PostEvent(kEventStartSound, mpDescription->mSoundID, mInstanceID, 0, 0);
    mbStarted = true;
}

void cVQMSoundEffect::Stop(tTransitionType)
{
    if (!mbStarted)
        return;
    mbStarted = false;
    if (!mpSoundSystem)
        return;
    mpSoundSystem->PostEvent(kEventStopSound, mInstanceID, 0, 0, 0);
    mpSoundSystem = nullptr;
}

void cVQMSoundEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    mPosition = VQMComponentPosition(source, effect);
}

// The first tick with time in it after a start sends the position at once.
void cVQMSoundEffect::ApplyEffect(float seconds)
{
    const cVQMSoundDescription& description = *mpDescription;
    mElapsed += seconds;
    if (description.mUpdateInterval > 0.0f && mElapsed > mNextUpdate)
    {
        mNextUpdate = mElapsed + description.mUpdateInterval;
        SendPosition();
    }
    if (description.mLength > 0.0f && mElapsed > description.mLength)
        Stop(cIVQMVisualEffect::kTransitionHard);
}

void cVQMSoundEffect::SendPosition()
{
    if (mpSoundSystem)
        mpSoundSystem->PostEvent(kEventSetSoundPosition, mInstanceID, WholeMetres(mPosition.x),
                                 WholeMetres(mPosition.y), WholeMetres(mPosition.z));
}
