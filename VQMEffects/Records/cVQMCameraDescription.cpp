/*
 * Makes a camera component from this description, with one reference for the caller.
 */
#include "VQMEffects/Records/cVQMCameraDescription.h"

#include "VQMEffects/Components/cVQMCameraEffect.h"

cIVQMComponentEffect* cVQMCameraDescription::Instantiate()
{
    cVQMCameraEffect* effect = new cVQMCameraEffect(this);
    effect->AddRef();
    return effect;
}
