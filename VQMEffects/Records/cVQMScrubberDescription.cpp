/*
 * Instantiate builds a cVQMScrubberEffect on this description and returns it with one reference
 * added.
 */
#include "VQMEffects/Records/cVQMScrubberDescription.h"

#include "VQMEffects/Components/cVQMScrubberEffect.h"

cIVQMComponentEffect* cVQMScrubberDescription::Instantiate()
{
    cVQMScrubberEffect* effect = new cVQMScrubberEffect(this);
    effect->AddRef();
    return effect;
}
