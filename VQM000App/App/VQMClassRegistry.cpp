/*
 * Fetches the registry through the framework on every call, so no pointer is cached here.
 */
#include "VQM000App/App/VQMClassRegistry.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

cIHBCOM* VQMClassRegistry()
{
    cIHBFrameWork* framework = JXGetFramework();
    return framework ? framework->GetCOMObject() : nullptr;
}
