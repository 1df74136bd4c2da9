#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// A new object of the class from the class registry, as the interface, or
// null when the class cannot be made: the spy leaves that part out.
template <class I> cJXAutoRefCount<I> HBWinSpyMake(uint32 classID)
{
    cJXAutoRefCount<I> made;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(classID, I::kIID, made.AsPPVoidParam());
    return made;
}
