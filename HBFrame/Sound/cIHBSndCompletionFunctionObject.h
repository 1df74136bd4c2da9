#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSnd;

// Called when a sound it was set on finishes playing.
class cIHBSndCompletionFunctionObject : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1B3637C6;

    virtual void DoCompletionFunction(cIHBSnd* sound) = 0;
};
