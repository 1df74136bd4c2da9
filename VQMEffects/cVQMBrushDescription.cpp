/*
 * Makes a brush effect, hands it this description, then adds the caller's reference.
 */
#include "VQMEffects/cVQMBrushDescription.h"

#include "VQMEffects/cVQMBrushEffect.h"

cIVQMComponentEffect* cVQMBrushDescription::Instantiate()
{
    cVQMBrushEffect* made = new cVQMBrushEffect;
    made->SetDescription(*this);
    made->AddRef();
    return made;
}
