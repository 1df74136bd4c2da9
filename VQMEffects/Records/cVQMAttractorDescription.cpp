/*
 * Makes a component from the description and hands the caller one counted reference.
 */
#include "VQMEffects/Records/cVQMAttractorDescription.h"

#include "VQMEffects/Components/cVQMAttractorEffect.h"

cIVQMComponentEffect* cVQMAttractorDescription::Instantiate()
{
    cIVQMComponentEffect* made = new cVQMAttractorEffect(*this);
    made->AddRef();
    return made;
}
