/*
 * Instantiate builds a cVQMSoundEffect on this description and returns it with one reference
 * added.
 */
#include "VQMEffects/Records/cVQMSoundDescription.h"

#include "VQMEffects/Components/cVQMSoundEffect.h"

cIVQMComponentEffect* cVQMSoundDescription::Instantiate()
{
    cVQMSoundEffect* effect = new cVQMSoundEffect(this);
    effect->AddRef();
    return effect;
}
