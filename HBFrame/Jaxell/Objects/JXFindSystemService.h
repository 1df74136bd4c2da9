#pragma once
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"

// Finds a system service and answers it without a reference: the reference
// the lookup takes is dropped before returning, which is safe because the
// framework keeps every registered service alive. Null when there is no
// framework or no such service.
template <class I, uint32 kInterfaceID, uint32 kServiceID> I* JXFindSystemService()
{
    cJXSysServPtr<I, kInterfaceID, kServiceID> service;
    return service;
}
