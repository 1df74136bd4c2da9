#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndCompletionFunctionObject.h"

// A completion that does nothing, for a caller that must pass one.
class cCompletionObj
    : public cJXCountedObject<cCompletionObj, eJXLastRelease::kDelete, cIHBSndCompletionFunctionObject>
{
public:
    void DoCompletionFunction(cIHBSnd*) override {}
};

// The program's one instance, alive until the process ends.
cIHBSndCompletionFunctionObject* HBSndProgramCompletion();
