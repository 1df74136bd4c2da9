/*
 * Makes a brush component, giving it this description before the caller gets its reference.
 */
#include "VQMEffects/Records/cVQMBrushDescription.h"

#include "VQMEffects/Components/cVQMBrushEffect.h"

cIVQMComponentEffect* cVQMBrushDescription::Instantiate()
{
    cVQMBrushEffect* made = new cVQMBrushEffect;
    made->SetDescription(*this);
    made->AddRef();
    return made;
}
