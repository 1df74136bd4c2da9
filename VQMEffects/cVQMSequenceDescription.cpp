/*
 * Builds the sequence effect from this description and counts one reference before returning it.
 */
#include "VQMEffects/cVQMSequenceDescription.h"

#include "VQMEffects/cVQMSequenceEffect.h"

cIVQMComponentEffect* cVQMSequenceDescription::Instantiate()
{
    cIVQMComponentEffect* made = new cVQMSequenceEffect(*this);
    made->AddRef();
    return made;
}
