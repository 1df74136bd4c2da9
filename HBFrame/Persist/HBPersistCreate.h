#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// An object of the class ID made through the class registry, or made here as
// tClass when there is no registry; null when the registry refuses.
template <class tInterface, class tClass> cJXAutoRefCount<tInterface> HBPersistCreate(uint32 classID)
{
    cJXAutoRefCount<tInterface> made;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(classID, tInterface::kIID, made.AsPPVoidParam());
    else
        made = static_cast<tInterface*>(new tClass());
    return made;
}
