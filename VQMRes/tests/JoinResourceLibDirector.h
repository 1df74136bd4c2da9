#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMRes/Exemplars/cVQMResourceLibCOMDirector.h"

// Adds the exemplar library's director to the framework's director, once
// for the whole test program, so that its classes are made by class ID.
inline void JoinResourceLibDirector()
{
    static const bool sJoined = (JXGetCOMDllDirector()->AddDirector(GetVQMResourceLibCOMDirector()), true);
    (void)sJoined;
}
