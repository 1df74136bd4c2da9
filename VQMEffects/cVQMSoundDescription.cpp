/*
 * Creates the sound effect for this description, returned with one reference already counted.
 */
#include "VQMEffects/cVQMSoundDescription.h"

#include "VQMEffects/cVQMSoundEffect.h"

cIVQMComponentEffect* cVQMSoundDescription::Instantiate()
{
    cVQMSoundEffect* effect = new cVQMSoundEffect(this);
    effect->AddRef();
    return effect;
}
