/*
 * Creates the scrubber effect for this description, with one reference already counted for the
 * caller.
 */
#include "VQMEffects/cVQMScrubberDescription.h"

#include "VQMEffects/cVQMScrubberEffect.h"

cIVQMComponentEffect* cVQMScrubberDescription::Instantiate()
{
    cVQMScrubberEffect* effect = new cVQMScrubberEffect(this);
    effect->AddRef();
    return effect;
}
