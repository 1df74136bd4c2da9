#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Components/cIVQMComponentEffect.h"

// A component made from a copy of the description, which the component
// keeps alive for as long as it lives.
template <class tDescription>
cJXAutoRefCount<cIVQMComponentEffect> Instantiated(const tDescription& description)
{
    cJXAutoRefCount<tDescription> copy(new tDescription(description));
    cIVQMComponentEffect* made = copy->Instantiate();
    cJXAutoRefCount<cIVQMComponentEffect> component(made);
    if (made)
        made->Release();
    return component;
}
