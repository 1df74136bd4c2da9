#include "HBFrame/Sound/cCompletionObj.h"

cIHBSndCompletionFunctionObject* HBSndProgramCompletion()
{
    // Held for good, so that no caller's release can end it.
    static cIHBSndCompletionFunctionObject* const sInstance = []
    {
        auto* instance = new cCompletionObj;
        instance->AddRef();
        return instance;
    }();
    return sInstance;
}
