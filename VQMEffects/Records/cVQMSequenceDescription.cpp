/*
 * Instantiate builds a cVQMSequenceEffect from this description and returns it with one reference
 * added.
 */
#include "VQMEffects/Records/cVQMSequenceDescription.h"

#include "VQMEffects/Components/cVQMSequenceEffect.h"

cIVQMComponentEffect* cVQMSequenceDescription::Instantiate()
{
    cIVQMComponentEffect* made = new cVQMSequenceEffect(*this);
    made->AddRef();
    return made;
}
