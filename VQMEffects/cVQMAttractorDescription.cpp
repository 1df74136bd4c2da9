/*
 * Makes the running effect from an attractor description, adding one reference for the caller.
 */
#include "VQMEffects/cVQMAttractorDescription.h"

#include "VQMEffects/cVQMAttractorEffect.h"

cIVQMComponentEffect* cVQMAttractorDescription::Instantiate()
{
    cIVQMComponentEffect* made = new cVQMAttractorEffect(*this);
    made->AddRef();
    return made;
}
