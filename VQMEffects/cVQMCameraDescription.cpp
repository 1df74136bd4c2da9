/*
 * Makes a camera effect on this description, adding the caller's reference.
 */
#include "VQMEffects/cVQMCameraDescription.h"

#include "VQMEffects/cVQMCameraEffect.h"

cIVQMComponentEffect* cVQMCameraDescription::Instantiate()
{
    cVQMCameraEffect* effect = new cVQMCameraEffect(this);
    effect->AddRef();
    return effect;
}
