#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// Asks object for the interface iid; the result is null when it does not
// answer. The typed null pointer only names the target interface.
template <class Target, class Source>
cJXAutoRefCount<Target> ZADID_Interface(Source* object, uint32 iid, Target* /*typeTag*/)
{
    cJXAutoRefCount<Target> result;
    object->QueryInterface(iid, result.AsPPVoidParam());
    return result;
}
