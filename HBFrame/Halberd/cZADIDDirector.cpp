/*
 * Supplies the single root director, built on first use, and reaches the class registry through
 * it. The constructor asks the framework for the registry only if the base class has not already
 * set one.
 */
#include "HBFrame/Halberd/cZADIDDirector.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

cZADIDDirector::cZADIDDirector()
{
    if (!mpCOM)
    {
        if (cIHBFrameWork* framework = JXGetFramework())
            mpCOM = framework->GetCOMObject();
    }
}

uint32 cZADIDDirector::GetDirectorID() const
{
    return kDirectorID;
}

bool cZADIDDirector::InitializeFrameWork()
{
    mpFrameWork = JXGetFramework();
    return mpFrameWork != nullptr;
}

cJXCOMDllDirector* JXGetCOMDllDirector()
{
    static cZADIDDirector sDirector;
    return &sDirector;
}

cIHBCOM* ZADID()
{
    return JXGetCOMDllDirector()->ZADID();
}
